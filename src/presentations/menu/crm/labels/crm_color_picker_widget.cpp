/*
 * Shows the current colour as a dot on a button and, on a press, opens a grid of colours to pick
 * from. The grid sits in a barrier widget laid over the whole window, which lets eventFilter
 * notice presses outside it. Picking a colour closes the grid, repaints the dot and then calls the
 * owner's callback; colours set through setInputs do not call it. m_barrier marks whether the grid
 * is open, and hidePalette clears it together with m_palette.
 */
#include "crm_color_picker_widget.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "presentations/menu/crm/labels/crm_labels_style.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "presentations/menu/crm/labels/crm_label_dot.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// Fixed ten-decimal text, so that channels are compared at a set precision: 0.5 becomes
// 0.5000000000.
QString crmColorFraction(float value)
{
    return QString::number(double(value), 'f', 10);
}

} // namespace

CrmColorPickerWidget::CrmColorPickerWidget(bool enabled, QColor color, QList<QColor> colors,
                                           std::function<void(const QColor &)> onChanged, QWidget *parent)
    : QWidget(parent), m_enabled(enabled), m_color(color), m_given(color), m_colors(std::move(colors)),
      m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("CrmColorPickerWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_trigger = new VDTertiaryTextButton(QString(), this);
    m_trigger->setObjectName(QStringLiteral("crmColorTrigger"));
    m_trigger->setIconSize(AppSpacing::pagePadding);
    m_trigger->setOnPressed([this] {
        if (m_enabled)
            showPalette();
    });
    row->addWidget(m_trigger);
    paintTrigger();
}

// The barrier is a child of the window, so it would stay behind and go on covering the window if
// it were not removed here.
CrmColorPickerWidget::~CrmColorPickerWidget()
{
    hidePalette();
}

// Compares with the last colour given, not the one now shown, so repeating the same input does not
// undo the user's pick. Given red, then blue picked, a second call with red returns early and blue
// stays.
void CrmColorPickerWidget::setInputs(bool enabled, const QColor &color)
{
    if (enabled == m_enabled && color == m_given)
        return;
    m_enabled = enabled;
    m_given = color;
    m_color = color;
    paintTrigger();
}

// Compares the RGB and alpha values only, whereas QColor's own == also compares the colour model.
// Colours that differ just in alpha are different.
bool CrmColorPickerWidget::sameColor(const QColor &a, const QColor &b)
{
    return crmColorFraction(a.redF()) == crmColorFraction(b.redF())
           && crmColorFraction(a.blueF()) == crmColorFraction(b.blueF())
           && crmColorFraction(a.greenF()) == crmColorFraction(b.greenF())
           && crmColorFraction(a.alphaF()) == crmColorFraction(b.alphaF());
}

void CrmColorPickerWidget::paintTrigger()
{
    m_trigger->setIcon(crmLabelDot(m_color, AppSpacing::pagePadding, 0.5));
    m_trigger->setEnabled(m_enabled);
}

void CrmColorPickerWidget::showPalette()
{
    if (m_palette)
        return;
    QWidget *top = window();
    // A transparent barrier over the window: a press on it, outside the palette, closes the palette.
    m_barrier = new QWidget(top);
    m_barrier->setObjectName(QStringLiteral("crmColorBarrier"));
    m_barrier->setGeometry(top->rect());
    m_barrier->installEventFilter(this);
    m_barrier->show();
    m_barrier->raise();
    // As a child of the barrier, the palette is hidden and deleted with it. The barrier starts at
    // the window's origin, so window coordinates can be used to place the palette.
    m_palette = new QFrame(m_barrier);
    m_palette->setObjectName(QStringLiteral("crmColorPalette"));
    const AppColors &colors = styles().colors();
    m_palette->setStyleSheet(
        QStringLiteral("QFrame#crmColorPalette { background: %1; border: %3px solid %2; border-radius: %4px; }")
            .arg(AppColors::toCss(colors.backgroundColor),
                 AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.2)),
                 QString::number(CRMLabelsStyle::defaults().line),
                 QString::number(CRMLabelsStyle::defaults().paletteRadius)));
    m_palette->setFixedWidth(CRMLabelsStyle::defaults().paletteWidth);
    auto *grid = new QGridLayout(m_palette);
    grid->setContentsMargins(AppSpacing::groupGap, AppSpacing::groupGap, AppSpacing::groupGap, AppSpacing::groupGap);
    grid->setSpacing(AppSpacing::controlPadding);
    for (qsizetype i = 0; i < m_colors.size(); ++i) {
        const QColor color = m_colors.at(i);
        auto *entry = new QToolButton(m_palette);
        entry->setObjectName(QStringLiteral("crmColorEntry"));
        entry->setAutoRaise(true);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setIconSize(QSize(AppSpacing::panelPadding, AppSpacing::panelPadding));
        const bool ticked = sameColor(color, m_color);
        entry->setIcon(crmLabelDot(color, AppSpacing::panelPadding, 0.5, ticked));
        entry->setProperty("ticked", ticked);
        // The colour is captured by value, as the loop's variable is gone by the time of the
        // click.
        connect(entry, &QToolButton::clicked, this, [this, color] { choose(color); });
        // Five colours to a row, filled from the left in left-to-right layouts: index 7 goes to
        // row 7 / 5 = 1, column 7 % 5 = 2.
        grid->addWidget(entry, int(i / 5), int(i % 5), Qt::AlignCenter);
    }
    m_palette->adjustSize();
    const QPoint below = m_trigger->mapTo(top, QPoint(m_trigger->width() / 2, m_trigger->height()));
    int x = below.x() - m_palette->width() / 2;
    // Keeps the palette inside the window's width. With a palette of 200 under a trigger centred
    // at 550 in a window of 600, x is 450 and becomes 400. The inner max keeps the bounds in order
    // when the window is the narrower one.
    x = std::clamp(x, 0, std::max(0, top->width() - m_palette->width()));
    m_palette->move(x, below.y() + AppSpacing::inlineGap);
    m_palette->show();
}

void CrmColorPickerWidget::hidePalette()
{
    if (!m_barrier)
        return;
    // Deletion is delayed because this runs inside the barrier's event filter or an entry's click.
    // The filter comes off at once, so the dying barrier sends no more events here.
    m_barrier->removeEventFilter(this);
    VDLayoutItems::hideThenDeleteLater(m_barrier);
    m_barrier = nullptr;
    m_palette = nullptr;
}

void CrmColorPickerWidget::choose(const QColor &color)
{
    // `color` refers to the copy held by the clicked entry's connection. It stays readable after
    // this call only because the entry is deleted later, not immediately.
    hidePalette();
    m_color = color;
    paintTrigger();
    if (m_onChanged)
        m_onChanged(color);
}

bool CrmColorPickerWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the window outside the palette closes it.
    if (m_barrier && watched == m_barrier && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // Presses that the palette does not handle, such as in the gaps between entries, travel up
        // to the barrier. Both positions are in the barrier's coordinates, so this test keeps the
        // palette open for them.
        if (!m_palette->geometry().contains(press->position().toPoint()))
            hidePalette();
    }
    return QWidget::eventFilter(watched, event);
}
