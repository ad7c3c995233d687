/*
 * Lets the user choose days on a calendar, through shortcuts or with the Today button, and hands
 * the result to a callback. The picker's controller holds the working selection, while the current
 * method is kept beside it in `m_mode`; changes of method set both together. Clicks on days only
 * refresh the buttons, whereas Apply, Reset, Today, a shortcut or a method's pill go through
 * handOn(), which reads the controller by way of working(). The controller has to exist before the
 * calendar is made, and the arrows before the view's changes are listened to.
 */
#include "quote_order_matrix_date_picker_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "functions/filters/quote_order_matrix_date_shortcuts.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/vd_date_range_picker.h"
#include "widgets/base/vd_date_range_picker_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_pill.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The order matters: buildMethods() pairs these with its labels by index, and refreshButtons()
// with the pills. `range` is not among them, so in that mode no pill is shown as selected.
const QList<QuoteOrderMatrixSelectionMode> &datePickerMethods()
{
    static const QList<QuoteOrderMatrixSelectionMode> methods{
        QuoteOrderMatrixSelectionMode::single, QuoteOrderMatrixSelectionMode::multiple,
        QuoteOrderMatrixSelectionMode::extendableRange, QuoteOrderMatrixSelectionMode::multiRange};
    return methods;
}

// Translates one to one; the return after the switch covers a value outside the named modes.
VDDateRangePickerSelectionMode datePickerMode(QuoteOrderMatrixSelectionMode mode)
{
    switch (mode) {
    case QuoteOrderMatrixSelectionMode::single: return VDDateRangePickerSelectionMode::single;
    case QuoteOrderMatrixSelectionMode::multiple: return VDDateRangePickerSelectionMode::multiple;
    case QuoteOrderMatrixSelectionMode::extendableRange: return VDDateRangePickerSelectionMode::extendableRange;
    case QuoteOrderMatrixSelectionMode::multiRange: return VDDateRangePickerSelectionMode::multiRange;
    case QuoteOrderMatrixSelectionMode::range: return VDDateRangePickerSelectionMode::range;
    }
    return VDDateRangePickerSelectionMode::single;
}

QuoteOrderMatrixDateRange datePickerRange(const VDDateRange &r)
{
    return {r.startDate, r.endDate};
}

VDDateRange datePickerKitRange(const QuoteOrderMatrixDateRange &r)
{
    return {r.start, r.end};
}

// The colours are read once, when the button is made. Callers give an empty text for the buttons
// that show an icon alone.
VDPrimaryTextButton *datePickerButton(const QString &text, const QColor &fill, QWidget *parent)
{
    auto *button = new VDPrimaryTextButton(text, parent);
    VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
    style.background = fill;
    style.foreground = styles().colors().backgroundColor;
    style.disabledBackground = AppColors::withOpacity(styles().colors().mutedTextColor, 0.7);
    button->setStyle(style);
    button->setFontSize(AppTypeScale::control);
    return button;
}

} // namespace

QuoteOrderMatrixDatePickerWidget::QuoteOrderMatrixDatePickerWidget(const QuoteOrderMatrixDateSelection *shared,
                                                                   QuoteOrderMatrixSelectionMode mode,
                                                                   OnChanged onChanged, std::function<QDate()> today,
                                                                   QWidget *parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)), m_todayFn(std::move(today)), m_mode(mode)
{
    setObjectName(QStringLiteral("QuoteOrderMatrixDatePickerWidget"));
    // An empty function falls back to the system's date. This has to come before
    // buildController(), which already asks for today.
    if (!m_todayFn)
        m_todayFn = [] { return QDate::currentDate(); };
    const AppColors &colors = styles().colors();
    setMinimumHeight(520);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("datePickerCard"));
    card->setStyleSheet(QStringLiteral("#datePickerCard { background: %1; border-radius: 14px; border: 1px solid %2; }")
                            .arg(AppColors::toCss(colors.backgroundColor),
                                 AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.3))));
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(0);
    auto *caption = PlainLabel::make(Tr::constantDateSelectionMethod(), card);
    caption->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::body}.font());
    column->addWidget(caption);
    column->addSpacing(8);

    // Comes before the calendar, which takes the controller in its constructor.
    buildController(shared);

    column->addLayout(buildMethods(card));
    column->addSpacing(20);

    m_picker = new VDDateRangePicker(m_controller, card);
    column->addWidget(m_picker, 1);
    column->addSpacing(10);

    column->addLayout(buildActions(card));

    // The refresh waits for the next turn of the event loop, so it reads the controller after the
    // current change has been worked through. With `this` as the timer's context it is dropped if
    // the widget goes first.
    connect(m_controller, &VDDateRangePickerController::selectionChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { refreshButtons(); }); });
    // Connected only now, since the handler uses both arrows. Back stays on while the first
    // visible day is after 1 January 1900, forward while the last one is before today: with today
    // 15 May, a last day of 30 April leaves Next on and 31 May turns it off.
    connect(m_controller, &VDDateRangePickerController::viewChanged, this,
            [this](const QDate &first, const QDate &last) {
                m_previous->setEnabled(first.isValid() && first > QDate(1900, 1, 1));
                m_next->setEnabled(last.isValid() && last < m_todayFn());
            });
    // Changes made while the controller was set up came before the connection above, so the
    // arrows' first state is worked out here.
    m_previous->setEnabled(m_controller->firstVisibleDate() > QDate(1900, 1, 1));
    m_next->setEnabled(m_controller->lastVisibleDate() < m_todayFn());
    refreshButtons();
}

// The picker's controller: two months shown up to today, the shared selection taken over.
void QuoteOrderMatrixDatePickerWidget::buildController(const QuoteOrderMatrixDateSelection *shared)
{
    m_controller = new VDDateRangePickerController(this);
    m_controller->setBounds(QDate(1900, 1, 1), m_todayFn());
    m_controller->setMonthsShown(2);
    m_controller->setSelectionMode(datePickerMode(m_mode));
    // A null record starts the picker without a selection. Otherwise the values are passed to the
    // controller, and the record itself is only read, never written.
    if (shared) {
        const QuoteOrderMatrixDateSelection::Values &v = shared->values();
        m_controller->setSelectedDate(v.date);
        if (v.dates)
            m_controller->setSelectedDates(*v.dates);
        if (v.range)
            m_controller->setSelectedRange(datePickerKitRange(*v.range));
        if (v.ranges) {
            QList<VDDateRange> ranges;
            for (const auto &r : *v.ranges)
                ranges << datePickerKitRange(r);
            m_controller->setSelectedRanges(ranges);
        }
    }
    // With two months on show the current one comes second: on 15 May the display starts from
    // April. addMonths() keeps the day valid, so 31 March gives the last day of February.
    m_controller->setDisplayMonth(m_todayFn().addMonths(-1));
}

// The months' arrows about the selection methods' pills.
QHBoxLayout *QuoteOrderMatrixDatePickerWidget::buildMethods(QFrame *card)
{
    // Read once while building; the same flag swaps both chevrons, but the steps stay:
    // `m_previous` goes backward in either direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A month arrow: its chevron points the way it moves in the reading direction.
    const auto arrow = [card](const AppIcon &icon, const QString &tooltip, std::function<void()> step) {
        VDPrimaryTextButton *button = datePickerButton(QString(), styles().colors().accentColor, card);
        button->setIconGlyph(icon.glyph());
        button->setIconSize(24);
        button->setFixedSize(40, 40);
        button->setTooltipText(tooltip);
        button->setOnPressed(std::move(step));
        return button;
    };
    const AppIcons &icons = styles().icons();
    auto *methods = new QHBoxLayout;
    methods->setSpacing(8);
    m_previous =
        arrow(rtl ? icons.chevronRight : icons.chevronLeft, Tr::buttonPrevious(), [this] { m_controller->backward(); });
    methods->addWidget(m_previous);
    const QStringList labels{Tr::constantSingle(), Tr::constantMultiple(), Tr::constantRange(),
                             Tr::constantMultiRange()};
    // `i` ties together label, mode and pill, so the labels need the order of datePickerMethods().
    for (int i = 0; i < labels.size(); ++i) {
        auto *pill = new QuoteOrderFiltersPill(labels.at(i), datePickerMethods().at(i) == m_mode, card);
        // A click on the pill already selected runs setMethod() too, and so empties the selection.
        connect(pill, &QPushButton::clicked, this, [this, i] { setMethod(datePickerMethods().at(i)); });
        m_methods << pill;
        methods->addWidget(pill, 1);
    }
    m_next = arrow(rtl ? icons.chevronLeft : icons.chevronRight, Tr::buttonNext(), [this] { m_controller->forward(); });
    methods->addWidget(m_next);
    return methods;
}

// Today with its shortcuts' menu, Reset and Apply.
QHBoxLayout *QuoteOrderMatrixDatePickerWidget::buildActions(QFrame *card)
{
    const AppColors &colors = styles().colors();
    auto *actions = new QHBoxLayout;
    actions->setSpacing(0);
    m_today = datePickerButton(Tr::constantToday(), colors.accentColor, card);
    m_today->setOnPressed([this] { pickToday(); });
    actions->addWidget(m_today);
    // The narrow gap keeps Today and its menu's arrow together as a pair, while the stretch
    // further on pushes Reset and Apply to the far end.
    actions->addSpacing(1);
    m_shortcutButton = datePickerButton(QString(), colors.accentColor, card);
    m_shortcutButton->setObjectName(QStringLiteral("dateShortcutButton"));
    m_shortcutButton->setIconGlyph(styles().icons().chevronDown.glyph());
    m_shortcutButton->setIconSize(20);
    m_shortcutButton->setFixedWidth(40);
    m_shortcutButton->setOnPressed([this] { showShortcutMenu(); });
    actions->addWidget(m_shortcutButton);
    actions->addStretch(1);
    m_reset = datePickerButton(Tr::constantReset(), colors.errorColor, card);
    m_reset->setOnPressed([this] { resetSelection(); });
    actions->addWidget(m_reset);
    actions->addSpacing(8);
    m_apply = datePickerButton(Tr::constantApply(), colors.successColor, card);
    m_apply->setOnPressed([this] { applySelection(); });
    actions->addWidget(m_apply);
    return actions;
}

// An open menu is deleted at once along with the widget. `m_menu` is a QPointer, so one that has
// already gone reads as null and is not deleted twice.
QuoteOrderMatrixDatePickerWidget::~QuoteOrderMatrixDatePickerWidget()
{
    if (m_menu)
        delete m_menu.data();
}

VDPopupBox *QuoteOrderMatrixDatePickerWidget::shortcutMenu() const
{
    return m_menu;
}

// The way back from buildController(): the controller's selection becomes the record's value type.
// Parts without a selection stay unset, so a receiver can tell "none" from a value.
QuoteOrderMatrixDateSelection::Values QuoteOrderMatrixDatePickerWidget::working() const
{
    QuoteOrderMatrixDateSelection::Values v;
    v.date = m_controller->selectedDate();
    // The kit's controller keeps empty lists for "none": a list counts once it holds a day.
    if (!m_controller->selectedDates().isEmpty())
        v.dates = m_controller->selectedDates();
    if (m_controller->selectedRange())
        v.range = datePickerRange(*m_controller->selectedRange());
    if (!m_controller->selectedRanges().isEmpty()) {
        QList<QuoteOrderMatrixDateRange> ranges;
        for (const VDDateRange &r : m_controller->selectedRanges())
            ranges << datePickerRange(r);
        v.ranges = ranges;
    }
    return v;
}

// Without a selection Reset is hidden and Apply disabled. The pills are set from `m_mode` rather
// than from the click, so that they also follow Today and the shortcuts, which change the method
// by themselves.
void QuoteOrderMatrixDatePickerWidget::refreshButtons()
{
    const bool any = m_controller->hasSelection();
    m_reset->setVisible(any);
    m_apply->setEnabled(any);
    for (int i = 0; i < m_methods.size(); ++i)
        m_methods.at(i)->setSelected(datePickerMethods().at(i) == m_mode);
}

// The buttons are brought up to date first and the callback runs last, with a selection read
// afresh. The callers also make this their last step, so the callback sees mode and selection
// already matching. An empty callback is skipped.
void QuoteOrderMatrixDatePickerWidget::handOn()
{
    refreshButtons();
    if (m_onChanged)
        m_onChanged(m_mode, working());
}

// The old selection is cleared before the mode changes, as days picked under one method are not
// carried into another. The callback therefore gets the new mode with an empty selection.
void QuoteOrderMatrixDatePickerWidget::setMethod(QuoteOrderMatrixSelectionMode mode)
{
    m_mode = mode;
    m_controller->clear();
    m_controller->setSelectionMode(datePickerMode(mode));
    handOn();
}

// Changes nothing in the working copy; days clicked in the calendar reach the callback only
// through here.
void QuoteOrderMatrixDatePickerWidget::applySelection()
{
    handOn();
}

// Empties the selection but keeps the method, and tells the callback, unlike clearWorking().
void QuoteOrderMatrixDatePickerWidget::resetSelection()
{
    m_controller->clear();
    handOn();
}

// Switches to the single method whatever was chosen before, and hands the day on at once, without
// Apply. The mode is set before the date so that the controller takes the date as a single
// selection.
void QuoteOrderMatrixDatePickerWidget::pickToday()
{
    m_controller->clear();
    m_mode = QuoteOrderMatrixSelectionMode::single;
    m_controller->setSelectionMode(VDDateRangePickerSelectionMode::single);
    m_controller->setSelectedDate(m_todayFn());
    handOn();
}

void QuoteOrderMatrixDatePickerWidget::pickShortcut(int index)
{
    const auto &shortcuts = QuoteOrderMatrixDateShortcuts::all();
    // An index outside the shortcuts is ignored, and the selection stays as it was.
    if (index < 0 || index >= shortcuts.size())
        return;
    const QuoteOrderMatrixDateSelection::Values v =
        QuoteOrderMatrixDateShortcuts::value(shortcuts.at(index), m_todayFn());
    m_controller->clear();
    // The kind of value decides the method. A shortcut that gives one day selects the single pill;
    // one that gives 1 to 7 May has no `date`, so the mode becomes `extendableRange` and the range
    // goes to the controller.
    m_mode = v.date ? QuoteOrderMatrixSelectionMode::single : QuoteOrderMatrixSelectionMode::extendableRange;
    m_controller->setSelectionMode(datePickerMode(m_mode));
    if (v.date)
        m_controller->setSelectedDate(v.date);
    else if (v.range)
        m_controller->setSelectedRange(datePickerKitRange(*v.range));
    handOn();
}

// Leaves the method as it is and does not call the callback, so a caller that resets the filters
// itself gets no echo from here.
void QuoteOrderMatrixDatePickerWidget::clearWorking()
{
    m_controller->clear();
    refreshButtons();
}

void QuoteOrderMatrixDatePickerWidget::showShortcutMenu()
{
    // One menu at a time: a second call while it is open does nothing. Once the menu is deleted
    // the QPointer is null and it can be opened again.
    if (m_menu)
        return;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Lines the menu up with the button's end edge, 4 away from it. QRect::right() is the last
    // pixel inside, hence the + 1: a button at 300, 40 wide, ends at 340, so a box of 170 starts
    // at 170. A button in the upper half of the window opens it downwards, otherwise upwards: at
    // top 600 in a window of 800, a box 200 high gets y = 600 - 4 - 200 = 396. Negative positions
    // become 0.
    auto placement = [rtl](const QRect &anchor, const QSize &window, const QSize &box) {
        const int x = rtl ? anchor.left() : anchor.right() + 1 - box.width();
        const bool down = anchor.top() < window.height() / 2;
        const int y = down ? anchor.bottom() + 1 + 4 : anchor.top() - 4 - box.height();
        return QPoint(std::max(0, x), std::max(0, y));
    };
    m_menu = new VDPopupBox(m_shortcutButton, VDPopupBox::look(12, 6, 6, 400), placement);
    m_menu->setObjectName(QStringLiteral("dateShortcutMenu"));
    m_menu->setBoxWidth(170);
    QList<QWidget *> rows;
    // The tiles keep these closures, so they hold a guarded pointer and do nothing once the picker
    // is gone.
    QPointer<QuoteOrderMatrixDatePickerWidget> self(this);
    const auto &shortcuts = QuoteOrderMatrixDateShortcuts::all();
    for (int i = 0; i < shortcuts.size(); ++i) {
        VDDropDownTileDataEntity entity;
        entity.title = QuoteOrderMatrixDateShortcuts::label(shortcuts.at(i));
        entity.onTap = [self, i](const QVariant &) {
            if (!self)
                return;
            // The menu is dismissed before the shortcut is applied, as that ends in the callback.
            self->hideShortcutMenu();
            self->pickShortcut(i);
        };
        rows << new VDDropDownTile(entity);
    }
    m_menu->setRows(rows);
    connect(m_menu, &VDPopupBox::outsidePressed, this, [this] { hideShortcutMenu(); });
    // Placed once the rows and the width are set, because the placement depends on the box's size.
    m_menu->reposition();
}

void QuoteOrderMatrixDatePickerWidget::hideShortcutMenu()
{
    VDPopupBox::dismiss(m_menu);
}
