/*
 * Gives the carton column's header two faces in one layout, the abbreviations at rest and the
 * unit's name while hovered or while the unit menu is open, and lets refresh() choose which is
 * visible. The menu's entries write the app-wide weight unit into the settings; the header watches
 * that setting, so a new unit reaches it through refresh() and not straight from the menu. The
 * menu deletes itself on closing, and m_menu, a guarded pointer, empties with it.
 */
#include "product_carton_weights_picker_header_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/shared/pop_up_tile.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The unit menu: one entry per unit, a check mark on the unit in use.
class CartonUnitMenu final : public QWidget {
public:
    explicit CartonUnitMenu(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    {
        // Closing has to delete the menu: the header learns that it is gone from the destroyed
        // signal and the emptied m_menu.
        setAttribute(Qt::WA_DeleteOnClose);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 8, 8, 8);
        column->setSpacing(0);
        const ProductWeightEntity current = SettingsController::instance().productWeightType();
        const AppColors &colors = styles().colors();
        for (const ProductWeightEntity &unit : SettingsController::productWeightTypeList()) {
            PopUpTile::Options options;
            options.title = unit.name;
            options.trailing = unit.label;
            options.fontSize = AppTypeScale::bodyLarge;
            options.textColor = colors.textColor;
            options.hoverColor = colors.accentTintColor;
            if (unit == current)
                options.iconGlyph = styles().icons().tickCircle.glyph();
            options.iconSlotWidth = 20;
            options.value = unit.name;
            column->addWidget(new PopUpTile(
                [this, unit](const QVariant &) {
                    // The deletion that close() causes waits for the event loop, so the menu and
                    // the captured unit are still alive for the next call.
                    close();
                    SettingsController::instance().setProductWeightType(unit);
                },
                options, this));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), styles().colors().backgroundColor);
        painter.setPen(AppColors::withOpacity(styles().colors().mutedTextColor, 0.4));
        // A one-pixel outline reaches one pixel past its rectangle on the right and at the bottom,
        // so both are pulled in: a menu of 200 by 100 draws a rectangle of 199 by 99.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

ProductCartonWeightsPickerHeaderWidget::ProductCartonWeightsPickerHeaderWidget(AppTextStyle textStyle, QWidget *parent)
    : QWidget(parent), m_style(textStyle)
{
    m_hover = new VDHoverFlag(this, [this](bool) { refresh(); });
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *stack = new QHBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_rest = new QWidget(this);
    auto *row = VDLayoutItems::tight(new QHBoxLayout(m_rest));
    row->addStretch();
    const auto label = [&](const QString &text, const QString &tip) {
        auto *l = PlainLabel::make(text, m_rest);
        l->setFont(m_style.font());
        l->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(m_style.color)));
        l->setToolTip(PlainLabel::toolTip(tip));
        l->setToolTipDuration(-1);
        row->addWidget(l);
        return l;
    };
    label(QStringLiteral("PW"), Tr::constantProductWeight());
    label(QStringLiteral(" / "), {});
    label(QStringLiteral("CQ"), Tr::constantCartonQuantity());
    label(QStringLiteral(" / "), {});
    label(QStringLiteral("CW"), Tr::constantCartonWeight());
    row->addSpacing(6);
    m_unit = label(QString(), {});
    row->addStretch();
    stack->addWidget(m_rest);
    m_panel = PlainLabel::make(this);
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->setFont(m_style.font());
    m_panel->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(m_style.color)));
    stack->addWidget(m_panel);
    // Comes after the labels because refresh() writes to m_unit, m_rest and m_panel, which have to
    // exist when a change arrives.
    Reactive::watch<ProductWeightEntity>(
        this, [] { return SettingsController::instance().productWeightType(); },
        [this](const ProductWeightEntity &) { refresh(); });
}

// The menu is a child, so the QWidget base would delete it too, but after this class's own members
// are gone.
ProductCartonWeightsPickerHeaderWidget::~ProductCartonWeightsPickerHeaderWidget()
{
    // An open menu goes with the header, without telling the half-destroyed header it went.
    if (m_menu) {
        disconnect(m_menu, nullptr, this, nullptr);
        delete m_menu;
    }
}

// Builds the text in one piece for callers, while the screen shows separate labels made in the
// constructor; a change of wording belongs in both.
QString ProductCartonWeightsPickerHeaderWidget::restText() const
{
    const ProductWeightEntity unit = SettingsController::instance().productWeightType();
    return QStringLiteral("PW / CQ / CW (") + unit.label + QLatin1Char(')');
}

QString ProductCartonWeightsPickerHeaderWidget::panelText() const
{
    const ProductWeightEntity unit = SettingsController::instance().productWeightType();
    return unit.name + QStringLiteral(" (") + unit.label + QStringLiteral(") \u25BE");
}

void ProductCartonWeightsPickerHeaderWidget::refresh()
{
    const ProductWeightEntity unit = SettingsController::instance().productWeightType();
    m_unit->setText(QLatin1Char('(') + unit.label + QLatin1Char(')'));
    m_panel->setText(panelText());
    // An open menu counts as well as the pointer, so the panel stays while the pointer is down in
    // the popup.
    const bool panel = isPanelShown();
    m_rest->setVisible(!panel);
    m_panel->setVisible(panel);
}

void ProductCartonWeightsPickerHeaderWidget::showMenu()
{
    if (m_menu)
        return;
    auto *menu = new CartonUnitMenu(this);
    m_menu = menu;
    // Guarded pointers are emptied before destroyed is sent, so the menu no longer counts here and
    // the abbreviations return unless the pointer is still over the header.
    connect(menu, &QObject::destroyed, this, [this] { refresh(); });
    // The size has to be settled first, because the corner is worked out from the menu's width.
    menu->adjustSize();
    // Under the cell's end edge: its right one, in a right-to-left header its left one.
    const bool rtl = isRightToLeft();
    // Left to right, a header 150 wide with a menu 200 wide gives x = 150 - 200 = -50: the right
    // edges meet and the menu reaches out to the left.
    const QPoint corner =
        rtl ? mapToGlobal(QPoint(0, height())) : mapToGlobal(QPoint(width() - menu->width(), height()));
    menu->move(corner);
    menu->show();
    refresh();
}

void ProductCartonWeightsPickerHeaderWidget::hideMenu()
{
    if (m_menu)
        m_menu->close();
}

void ProductCartonWeightsPickerHeaderWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_menu)
            hideMenu();
        showMenu();
    }
}

void ProductCartonWeightsPickerHeaderWidget::paintEvent(QPaintEvent *) {}
