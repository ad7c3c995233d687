/*
 * Shows a floating card under an anchor widget where the user picks a preset timeline or a custom
 * date range, and hands the choice to a callback once. The choice is held in two members that
 * exclude each other; each change to it rebuilds the whole content from them and places the card
 * again. The range picker is a second card beside the first, and its controller holds the pending
 * range until closeDatePicker() moves it into the panel. An event filter on the application
 * watches for outside clicks and Escape, which end in the same apply() as the buttons.
 */
#include "graph_analysis_date_filter_panel.h"

#include "widgets/shared/dialog_actions.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_date_range_picker.h"
#include "widgets/base/vd_date_range_picker_controller.h"
#include "widgets/shared/widgets/analysis_card_label.h"
#include "widgets/shared/card_ground.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shared by the panel and the picker; place() also uses it to work out how far to the panel's left
// the picker starts.
constexpr int kFilterPanelWidth = 340;
constexpr int kFilterPickerHeight = 420;

struct FilterPanelPreset {
    const char *caption;
    GraphAnalysisTimelineFilterEnum value;
};

QLabel *filterPanelLabel(const QString &text, const QColor &color, int pixelSize, int weight = 400)
{
    return AnalysisCardLabel::make(text, color, pixelSize, weight, std::nullopt, AnalysisCardLabel::Selection::none);
}

// The shadow grows with the elevation: 8 gives a blur of 16 and a drop of 4 pixels, 16 gives 32
// and 8. The card takes ownership of the effect.
void decorateFilterCard(QFrame *card, int elevation)
{
    const AppColors &colors = styles().colors();
    CardGround::fill(card, colors.backgroundColor);
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(elevation * 2);
    shadow->setOffset(0, elevation / 2);
    shadow->setColor(AppColors::withOpacity(colors.textColor, 0.25));
    card->setGraphicsEffect(shadow);
}

QString filterPanelDate(const QDateTime &date)
{
    return AppDateFormat::format(date.date(), QStringLiteral("MMM dd, yyyy"));
}

} // namespace

GraphAnalysisDateFilterPanel::GraphAnalysisDateFilterPanel(
    QWidget *anchor, GraphAnalysisFiltersParamsEntity filters, bool isQuoteTool,
    std::function<void(GraphAnalysisFiltersParamsEntity)> onClose, QWidget *window)
    : QFrame(window), m_anchor(anchor), m_isQuoteTool(isQuoteTool), m_onClose(std::move(onClose)),
      m_selectedTimeline(filters.timeline), m_selectedRange(filters.dateRange)
{
    setObjectName(QStringLiteral("graphAnalysisDateFilterPanel"));
    decorateFilterCard(this, 8);
    setFixedWidth(kFilterPanelWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Needs the layout installed above, because rebuild() adds the new content through layout().
    rebuild();
    // Installed on the application because the clicks that close the panel land on other widgets,
    // whose events the panel would not otherwise see.
    qApp->installEventFilter(this);
    show();
    raise();
}

GraphAnalysisDateFilterPanel::~GraphAnalysisDateFilterPanel()
{
    qApp->removeEventFilter(this);
    // The picker is a child of the window, not of this panel, so deleting the panel does not take
    // it along.
    if (m_picker)
        m_picker->deleteLater();
}

// Empty without a start date; a range still lacking its end gives the start alone, and a full one
// reads like "Jan 05, 2024 - Feb 10, 2024" in English.
QString GraphAnalysisDateFilterPanel::rangeText() const
{
    if (!m_selectedRange || !m_selectedRange->start)
        return {};
    QString text = filterPanelDate(*m_selectedRange->start);
    if (m_selectedRange->end)
        text += QStringLiteral(" - ") + filterPanelDate(*m_selectedRange->end);
    return text;
}

void GraphAnalysisDateFilterPanel::rebuild()
{
    const AppColors &colors = styles().colors();
    if (m_content) {
        // Gone from sight at once; deleted once the tap that asked for it has returned.
        VDLayoutItems::hideThenDeleteLater(m_content);
    }
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(10);

    auto *titleRow = new QHBoxLayout();
    titleRow->addWidget(filterPanelLabel(Tr::constantFilters(), colors.textColor, 26, 500));
    titleRow->addStretch(1);
    auto *close = new VDTertiaryTextButton(styles().icons().close.glyph(), m_content);
    close->setColor(colors.textColor);
    // Keeps the part of the translated text before its first space; a text without a space stays
    // whole.
    close->setToolTip(PlainLabel::toolTip(Tr::buttonTooltipCloseWithEsc().section(QLatin1Char(' '), 0, 0)));
    // Closing is not a cancel: it reports the current choice just as the Apply button does.
    close->setOnPressed([this] { apply(); });
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    const auto group = [&](const QString &caption, const QColor &hue,
                           std::initializer_list<FilterPanelPreset> presets) {
        column->addWidget(filterPanelLabel(caption, colors.mutedTextColor, 13));
        auto *row = new QHBoxLayout();
        row->setSpacing(10);
        for (const FilterPanelPreset &preset : presets) {
            // Copied so that the chip's callback can capture it by value; the preset list is gone
            // once group() returns, long before a tap.
            const GraphAnalysisTimelineFilterEnum value = preset.value;
            auto *chip = new VDChipWidget(
                m_selectedTimeline == value, [this, value] { chooseTimeline(value); },
                QString::fromLatin1(preset.caption), m_content, VDChipStyle::ofHue(hue));
            chip->setObjectName(QStringLiteral("chip_") + QString::fromLatin1(preset.caption));
            chip->setMinimumHeight(48);
            // Equal stretch shares the row out evenly: of about 300 pixels inside the margins,
            // four chips get some 67 each and the three yearly ones some 93.
            row->addWidget(chip, 1);
        }
        column->addLayout(row);
    };
    group(Tr::constantMonthly(), colors.successColor,
          {{"YTD", GraphAnalysisTimelineFilterEnum::ytd},
           {"1M", GraphAnalysisTimelineFilterEnum::m1},
           {"3M", GraphAnalysisTimelineFilterEnum::m3},
           {"6M", GraphAnalysisTimelineFilterEnum::m6}});
    group(Tr::constantQuarterly(), colors.accentColor,
          {{"Q1", GraphAnalysisTimelineFilterEnum::q1},
           {"Q2", GraphAnalysisTimelineFilterEnum::q2},
           {"Q3", GraphAnalysisTimelineFilterEnum::q3},
           {"Q4", GraphAnalysisTimelineFilterEnum::q4}});
    group(Tr::constantYearly(), colors.darkBlueColor,
          {{"Y1", GraphAnalysisTimelineFilterEnum::y1},
           {"Y3", GraphAnalysisTimelineFilterEnum::y3},
           {"Y5", GraphAnalysisTimelineFilterEnum::y5}});

    auto *custom = new VDPrimaryTextButton(Tr::constantCustomDate(), m_content);
    custom->setObjectName(QStringLiteral("customDate"));
    VDPrimaryTextButtonStyle customStyle = VDPrimaryTextButtonStyle::defaults();
    // The colour tells whether a custom range is held, which is the case only while no preset is
    // chosen through the chips.
    customStyle.background = m_selectedRange ? colors.errorColor : colors.accentColor;
    custom->setStyle(customStyle);
    custom->setFontSize(AppTypeScale::subtitle);
    custom->setOnPressed([this] { showDatePicker(); });
    column->addWidget(custom);
    auto *range = filterPanelLabel(rangeText(), colors.textColor, 15);
    range->setObjectName(QStringLiteral("rangeText"));
    // The fixed height keeps this row's space when there is no range text, so the buttons below do
    // not jump.
    range->setFixedHeight(40);
    column->addWidget(range);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    DialogActions::addResetAnd(buttons, m_content, [this] { this->reset(); }, 0.075,
                               {Tr::constantApply(), [this] { apply(); }, {}});
    column->addLayout(buttons);

    layout()->addWidget(m_content);
    // Shown before measuring: a layout leaves a hidden child out of the size, and a child added
    // to a shown panel would be shown only later, leaving the rebuilt panel squeezed.
    m_content->show();
    adjustSize();
    place();
}

// Lines the panel up with the anchor in the parent widget's coordinates, and the open picker with
// the panel. The anchor must be a descendant of that parent, as mapTo() requires; without a
// visible anchor the panel hides.
void GraphAnalysisDateFilterPanel::place()
{
    QWidget *window = parentWidget();
    if (!m_anchor || !window || !m_anchor->isVisible()) {
        hide();
        return;
    }
    const QRect anchor(m_anchor->mapTo(window, QPoint(0, 0)), m_anchor->size());
    const bool rtl = SettingsController::instance().isRtl();
    // Left to right, the quote tool's panel shares the anchor's left edge and others its right
    // edge; right to left swaps the two.
    const bool alignLeft = m_isQuoteTool ? !rtl : rtl;
    // QRect::right() is the last pixel inside, hence the + 1: an anchor at 600 with width 120 ends
    // at 719, so a 340 wide panel starts at 720 - 340 = 380.
    const int left = alignLeft ? anchor.left() : anchor.right() + 1 - width();
    // The content's height, capped at 450 and at the room under the anchor less the gap of 8 and a
    // margin of 20. In a window 600 high with the anchor's bottom at 299, at most 273 remain. The
    // floor of 100 applied below wins over both caps.
    const int height = qMin(450, qMin(sizeHint().height(), window->height() - anchor.bottom() - 8 - 20));
    setGeometry(qMax(0, left), anchor.bottom() + 1 + 8, kFilterPanelWidth, qMax(height, 100));
    if (m_picker) {
        // Reads geometry() after the panel has moved, so the picker follows it with a gap of 8:
        // beside a panel at 380 it starts at 380 - 340 - 8 = 32.
        const int pickerLeft = rtl ? geometry().right() + 1 + 8 : geometry().left() - kFilterPanelWidth - 8;
        m_picker->setGeometry(pickerLeft, geometry().top(), kFilterPanelWidth, kFilterPickerHeight);
    }
}

// A preset replaces any custom range. Tapping the chosen chip again leaves it chosen; only reset()
// or a picked range clears the timeline.
void GraphAnalysisDateFilterPanel::chooseTimeline(GraphAnalysisTimelineFilterEnum timeline)
{
    m_selectedTimeline = timeline;
    m_selectedRange = nullptr;
    rebuild();
}

// Clears the choice but keeps the panel open; the callback hears of it only when apply() runs.
void GraphAnalysisDateFilterPanel::reset()
{
    m_selectedTimeline.reset();
    m_selectedRange = nullptr;
    rebuild();
}

void GraphAnalysisDateFilterPanel::apply()
{
    if (m_closing)
        return;
    // Stays set, so the callback runs once even when several closing events are queued.
    m_closing = true;
    // Called through a local copy, so the callable stays alive even if the receiver deletes this
    // panel during the call.
    const auto onClose = m_onClose;
    onClose({m_selectedTimeline, m_selectedRange});
}

void GraphAnalysisDateFilterPanel::showDatePicker()
{
    if (m_picker)
        return;
    const AppColors &colors = styles().colors();
    // A child of the window rather than of the panel, because it sits outside the panel's
    // rectangle and would be clipped there.
    auto *picker = new QFrame(parentWidget());
    picker->setObjectName(QStringLiteral("graphAnalysisDateRangePicker"));
    decorateFilterCard(picker, 16);
    // Owned by the picker, so both go together when the picker is deleted.
    m_pickerController = new VDDateRangePickerController(picker);
    m_pickerController->setSelectionMode(VDDateRangePickerSelectionMode::range);
    m_pickerController->setMonthsShown(1);
    m_pickerController->setBounds(QDate(1900, 1, 1), QDate(4999, 12, 31));
    // Reopening starts from the range already held, on the month of its start; a range without an
    // end is handed over as a start alone.
    if (m_selectedRange && m_selectedRange->start) {
        VDDateRange range;
        range.startDate = m_selectedRange->start->date();
        if (m_selectedRange->end)
            range.endDate = m_selectedRange->end->date();
        m_pickerController->setSelectedRange(range);
        m_pickerController->setDisplayMonth(*range.startDate);
    }
    auto *column = new QVBoxLayout(picker);
    column->setContentsMargins(12, 12, 12, 12);
    auto *header = new QHBoxLayout();
    const bool rtl = SettingsController::instance().isRtl();
    // Arrow buttons on the accent with a light icon, pointing the other way right to left.
    auto *previous = new VDPrimaryTextButton(QString(), picker);
    previous->setIconGlyph(rtl ? styles().icons().chevronRight.glyph() : styles().icons().chevronLeft.glyph());
    previous->setToolTip(Tr::buttonPrevious());
    auto *next = new VDPrimaryTextButton(QString(), picker);
    next->setIconGlyph(rtl ? styles().icons().chevronLeft.glyph() : styles().icons().chevronRight.glyph());
    next->setToolTip(Tr::buttonNext());
    // The callbacks capture this pointer and not the member, which closeDatePicker() clears while
    // the picker still waits for its deletion.
    VDDateRangePickerController *controller = m_pickerController;
    previous->setOnPressed([controller] { controller->backward(); });
    next->setOnPressed([controller] { controller->forward(); });
    const auto syncArrows = [controller, previous, next] {
        previous->setEnabled(controller->firstVisibleDate() > QDate(1900, 1, 1));
        next->setEnabled(controller->lastVisibleDate() < QDate(5000, 1, 1));
    };
    // Called once by hand because the signal reports only later changes; the month heading and the
    // buttons below do the same.
    syncArrows();
    connect(controller, &VDDateRangePickerController::viewChanged, picker, syncArrows);
    // Round, as high as they are wide.
    for (VDPrimaryTextButton *arrow : {previous, next})
        arrow->setFixedWidth(arrow->sizeHint().height());
    header->addWidget(previous);
    auto *caption = filterPanelLabel(Tr::constantPickDate(), colors.mutedTextColor, 18);
    caption->setAlignment(Qt::AlignCenter);
    header->addWidget(caption, 1);
    header->addWidget(next);
    column->addLayout(header);
    // The month on view, as the calendar's own heading.
    auto *month = filterPanelLabel(QString(), colors.textColor, 15, 500);
    month->setObjectName(QStringLiteral("pickerMonth"));
    month->setAlignment(Qt::AlignCenter);
    const auto syncMonth = [controller, month] {
        // The month's name in the language; the year in the digits the days use.
        const QDate shown = controller->displayMonth();
        month->setText(QLocale(SettingsController::instance().locale()).standaloneMonthName(shown.month())
                       + QLatin1Char(' ') + QString::number(shown.year()));
    };
    syncMonth();
    connect(controller, &VDDateRangePickerController::viewChanged, month, syncMonth);
    column->addWidget(month);
    column->addWidget(new VDDateRangePicker(controller, picker), 1);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto *cancel = new VDSecondaryTextButton(QString(), picker);
    cancel->setObjectName(QStringLiteral("pickerCancel"));
    auto *applyButton = new VDPrimaryTextButton(Tr::constantApply(), picker);
    applyButton->setStyle(VDPrimaryTextButtonStyle::success());
    // One button plays two parts: with a selection it clears the dates and leaves the picker open,
    // without one it closes the picker. Apply is enabled only with a selection.
    const auto syncButtons = [this, controller, cancel, applyButton] {
        const bool selected = controller->hasSelection();
        cancel->setText(selected ? Tr::constantReset() : Tr::buttonCancel());
        // "Reset" in red on a faint red tint; "Cancel" muted.
        VDSecondaryTextButtonStyle cancelStyle = VDSecondaryTextButtonStyle::defaults();
        if (selected) {
            cancelStyle.foreground = styles().colors().errorColor;
            cancelStyle.background = AppColors::withOpacity(styles().colors().errorColor, 0.075);
        }
        cancel->setStyle(cancelStyle);
        applyButton->setEnabled(selected);
        if (selected)
            cancel->setOnPressed([this] { clearPickerSelection(); });
        else
            cancel->setOnPressed([this] { closeDatePicker(); });
    };
    syncButtons();
    connect(controller, &VDDateRangePickerController::selectionChanged, picker, syncButtons);
    applyButton->setOnPressed([this] { closeDatePicker(); });
    buttons->addWidget(cancel);
    buttons->addWidget(applyButton);
    column->addSpacing(20);
    column->addLayout(buttons);
    // Set before place(), which positions the picker only when this member points to one.
    m_picker = picker;
    place();
    picker->show();
    picker->raise();
}

// Touches only the pending selection; the range held by the panel stays as it is until the picker
// closes.
void GraphAnalysisDateFilterPanel::clearPickerSelection()
{
    if (m_pickerController)
        m_pickerController->clear();
}

// Takes over whatever the controller has selected, however the picker was closed. With nothing
// selected the panel's range becomes empty and the chosen preset, if there is one, stays.
void GraphAnalysisDateFilterPanel::closeDatePicker()
{
    if (!m_picker)
        return;
    std::optional<VDDateRange> range = m_pickerController ? m_pickerController->selectedRange() : std::nullopt;
    GraphAnalysisDateRange picked;
    // A null QTime makes QDateTime use midnight: 3 to 9 March is passed on as 3 March 00:00 and 9
    // March 00:00, and a missing end as nullopt.
    if (range && range->startDate)
        picked = makeGraphAnalysisDateRange(QDateTime(*range->startDate, QTime()),
                                            range->endDate ? std::optional(QDateTime(*range->endDate, QTime()))
                                                           : std::nullopt);
    m_picker->deleteLater();
    // Cleared before rebuild(), whose place() would otherwise move the picker about to be deleted;
    // it also lets showDatePicker() open a new one.
    m_picker = nullptr;
    m_pickerController = nullptr;
    m_selectedRange = picked;
    if (picked)
        m_selectedTimeline.reset();
    rebuild();
}

// Watches without consuming: an outside click still reaches the widget under it, so one press can
// both close a card and work a button elsewhere.
bool GraphAnalysisDateFilterPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindow() == false) {
            // The global position is mapped into each card, because the event's local one refers
            // to whichever widget received it.
            const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            const bool inPanel = rect().contains(mapFromGlobal(global));
            const bool inPicker = m_picker && m_picker->rect().contains(m_picker->mapFromGlobal(global));
            // One press can pass here several times as it climbs through parents that ignore it.
            // As closing is deferred, each pass still finds the picker open, so a single click
            // closes the picker but not the panel; repeated closes return early.
            if (m_picker && !inPicker && !inPanel) {
                // The picker takes the click outside it: it closes and applies its selection.
                QTimer::singleShot(0, this, [this] { closeDatePicker(); });
                return false;
            }
            if (!m_picker && !inPanel) {
                // Deferred so that the callback, which may delete the panel, does not run inside
                // the panel's own filter; with the panel as context, the call is dropped if it is
                // gone by then.
                QTimer::singleShot(0, this, [this] { apply(); });
                return false;
            }
        }
    }
    // Checked only at the top-level widget, so a key press climbing through several parents counts
    // once and a child that accepts Escape keeps it to itself.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && watched == window()) {
        QTimer::singleShot(0, this, [this] { apply(); });
    }
    return QFrame::eventFilter(watched, event);
}
