/*
 * Lets the user pick a reminder range from a drop-down and hands the pick to the CRM controller.
 * The controller holds the chosen range and the widget keeps no copy: choose() writes it there,
 * the watch on the bindable range then runs rebuild(), and that renews the button and the menu
 * entries from currentRange(). The arrow is a separate child of the button, so an event filter
 * puts it back in place when the button is resized or changes its layout direction.
 */
#include "crm_reminder_status_selector_widget.h"

#include "presentations/menu/crm/home/crm_home_style.h"

#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/crm/crm_controller.h"
#include "core/coalesced_change_watch.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

namespace {

// A box of a fixed size: a dot of the colour filling it, an icon glyph in its middle (drawn at
// `glyphSize`), or nothing.
class CrmRangeMark final : public QWidget {
public:
    CrmRangeMark(int size, QColor dot, QString glyph, int glyphSize, QWidget *parent)
        : QWidget(parent), m_size(size), m_dot(std::move(dot)), m_glyph(std::move(glyph)), m_glyphSize(glyphSize)
    {
        setFixedSize(size, size);
        // Clicks pass through to the widget beneath, so a press on the arrow still presses the
        // button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    [[nodiscard]] QSize sizeHint() const override { return {m_size, m_size}; }
    [[nodiscard]] const QString &glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!m_glyph.isEmpty()) {
            painter.setFont(AppFonts::iconFont(m_glyphSize));
            painter.setPen(styles().colors().textColor);
            // Grows the text rectangle to at least the glyph's size, rounded up and still centred:
            // a 19 px glyph in a 16 px box gives (19 - 16 + 1) / 2 = 2, a rectangle 20 px wide.
            const int grow = (m_glyphSize - m_size + 1) / 2;
            painter.drawText(rect().adjusted(-grow, -grow, grow, grow), Qt::AlignCenter, m_glyph);
            return;
        }
        // Qt::transparent has alpha 0, so a tick box without a glyph paints nothing yet keeps its
        // size.
        if (m_dot.alpha() == 0)
            return;
        VDKitPainters::fillEllipse(painter, rect(), m_dot);
    }

private:
    int m_size;
    QColor m_dot;
    QString m_glyph;
    int m_glyphSize;
};

// Draws the dot at twice the pixels for sharp edges on dense screens. With the device pixel ratio
// at 2 the painter works in logical units: a rangeDot of 10 gives a 20 by 20 pixel pixmap whose
// ellipse is still drawn as 10 by 10. A fully transparent colour gives an empty icon of the same
// size.
QIcon crmRangeDotIcon(const QColor &color)
{
    QPixmap dot(CRMHomeStyle::defaults().rangeDot * 2, CRMHomeStyle::defaults().rangeDot * 2);
    dot.setDevicePixelRatio(2);
    // A new QPixmap holds uninitialised pixels, so it must be cleared before the dot is drawn.
    dot.fill(Qt::transparent);
    if (color.alpha() > 0) {
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        VDKitPainters::fillEllipse(
            painter, QRectF(0, 0, CRMHomeStyle::defaults().rangeDot, CRMHomeStyle::defaults().rangeDot), color);
    }
    return QIcon(dot);
}

} // namespace

CrmReminderStatusSelectorWidget::CrmReminderStatusSelectorWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CrmReminderStatusSelectorWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_controller = new VDDropDownController(this);
    m_button = new VDSecondaryTextButton(QString(), nullptr);
    m_button->setObjectName(QStringLiteral("crmReminderRange"));
    m_button->setFixedButtonHeight(CRMHomeStyle::defaults().rangeButtonHeight);
    m_button->setIconSize(CRMHomeStyle::defaults().rangeDot);
    // The down arrow stands in the button's end padding, widened to hold it (placeArrow).
    m_arrow = new CrmRangeMark(CRMHomeStyle::defaults().rangeArrow, Qt::transparent,
                               styles().icons().chevronDown.glyph(), CRMHomeStyle::defaults().rangeArrow, m_button);
    m_arrow->setObjectName(QStringLiteral("crmReminderRangeArrow"));
    m_button->installEventFilter(this);
    placeArrow();
    m_menu = new VDDropdownWidget(m_button, this);
    m_menu->setController(m_controller);
    row->addWidget(m_menu);
    VDDropDownController *controller = m_controller;
    VDSecondaryTextButton *button = m_button;
    m_button->setOnPressed([controller, button] { controller->show(button); });
    (new CoalescedChangeWatch(this, [this] { rebuild(); }))->watch(CRMController::instance().bindableReminderRange());
    // Runs last because it fills both the button and the menu created above.
    rebuild();
}

CrmReminderStatusSelectorWidget::~CrmReminderStatusSelectorWidget()
{
    // The button and the menu still exist here; Qt deletes the child objects only later, in the
    // base class destructor.
    m_controller->dispose();
}

// With no range chosen and an empty list of ranges this gives a default-constructed entity, so
// callers always get a value.
CRMReminderTabActionEntity CrmReminderStatusSelectorWidget::currentRange()
{
    if (const std::optional<CRMReminderTabActionEntity> chosen = CRMController::instance().reminderRange())
        return *chosen;
    const QList<CRMReminderTabActionEntity> ranges = CRMController::getCrmReminderStatusList();
    return ranges.isEmpty() ? CRMReminderTabActionEntity{} : ranges.first();
}

void CrmReminderStatusSelectorWidget::choose(const CRMReminderTabActionEntity &range)
{
    CRMController &crm = CRMController::instance();
    // The range is stored before the refresh is toggled, so that whatever reloads on the toggle
    // already finds the new range.
    crm.setReminderRange(range);
    crm.toggleRefreshLists();
}

bool CrmReminderStatusSelectorWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base class's answer is returned, so the button still handles
    // it.
    if (watched == m_button && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        placeArrow();
    return QWidget::eventFilter(watched, event);
}

void CrmReminderStatusSelectorWidget::placeArrow()
{
    const bool rtl = m_button->layoutDirection() == Qt::RightToLeft;
    // The padding is set on the first call, when nothing is recorded yet, and after that only when
    // the direction changes. A resize caused by setPadding() therefore comes back here without
    // setting it again.
    if (VDValue::replaced(m_paddedRightToLeft, rtl)) {
        const int start = AppSpacing::controlPadding;
        const int end = AppSpacing::controlPadding + CRMHomeStyle::defaults().rangeArrow + AppSpacing::textGap;
        m_button->setPadding(rtl ? QMargins(end, 0, start, 0) : QMargins(start, 0, end, 0));
    }
    const QRect face = m_button->buttonRect();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. With a face 100 px
    // wide from 0, a padding of 10 and an arrow of 12, x is 99 - 10 - 12 + 1 = 78; the arrow
    // covers 78 to 89 and leaves 10 px free. Right to left it starts at 10.
    const int x = rtl ? face.left() + AppSpacing::controlPadding
                      : face.right() - AppSpacing::controlPadding - CRMHomeStyle::defaults().rangeArrow + 1;
    // The + 1 makes up for center() rounding down on an even height: for a face 30 px high from 0
    // the centre is 14, so an arrow of 12 starts at 14 - 6 + 1 = 9, with 9 px free above and
    // below.
    m_arrow->move(x, face.center().y() - CRMHomeStyle::defaults().rangeArrow / 2 + 1);
}

void CrmReminderStatusSelectorWidget::rebuild()
{
    const CRMReminderTabActionEntity current = currentRange();
    m_button->setText(current.title);
    m_button->setIcon(crmRangeDotIcon(current.color));
    m_entries.clear();
    for (const CRMReminderTabActionEntity &range : CRMController::getCrmReminderStatusList()) {
        VDDropDownTileDataEntity row;
        row.title = range.title;
        row.value = range.value;
        // Compared by value, not by title; a current range that is not in the list leaves each row
        // without a tick.
        const bool ticked = range.value == current.value;
        row.iconSize = CRMHomeStyle::defaults().rangeTickBox;
        // The row gets a factory, not a widget, so everything it needs is captured by value.
        // Unticked rows get an empty box of the same size, which keeps the titles in line.
        row.iconWidget = [ticked](QWidget *parent) -> QWidget * {
            auto *box = new CrmRangeMark(CRMHomeStyle::defaults().rangeTickBox, Qt::transparent,
                                         ticked ? styles().icons().tickCircle.glyph() : QString(),
                                         CRMHomeStyle::defaults().rangeTick, parent);
            if (ticked)
                box->setObjectName(QStringLiteral("crmReminderRangeTick"));
            return box;
        };
        const QColor color = range.color;
        row.suffix.append([color](QWidget *parent) -> QWidget * {
            return new CrmRangeMark(CRMHomeStyle::defaults().rangeDot, color, QString(), 0, parent);
        });
        row.onTap = [range](const QVariant &) {
            // Deferred to the event loop because the choice can lead to rebuild(), which replaces
            // the entries, this callback among them, while the tap is still being handled. The
            // application is the context object, so the choice goes through even if this selector
            // is destroyed first.
            QTimer::singleShot(0, QCoreApplication::instance(), [range] { choose(range); });
        };
        m_entries.append(row);
    }
    m_menu->setEntries(m_entries);
}
