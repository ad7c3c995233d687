/*
 * Builds a card with paging buttons, a calendar and a row of exit buttons, all working on one
 * controller that holds the picked date and the month in view. The buttons change the controller
 * or report a result; the controller's signals come back to followSelection and followView, which
 * set what is visible and enabled. Every result leaves through report. Without a shown anchor none
 * of the card is built, and the button and calendar pointers stay null.
 */
#include "vd_single_date_picker_widget.h"

#include "widgets/base/plain_label.h"
#include "buttons/vd_buttons.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "l10n/text_accessors.h"
#include "shared/vd_kit_palette.h"
#include "vd_date_range_picker.h"
#include "vd_date_range_picker_controller.h"
#include "vd_shadow_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Starts disabled: followView turns the button on once the calendar's visible dates are known.
VDPrimaryTextButton *pagingButton(const QString &tooltip, QWidget *parent)
{
    auto *button = new VDPrimaryTextButton(QString(), parent);
    auto look = VDPrimaryTextButtonStyle::defaults();
    look.background = styles().colors().accentColor;
    look.foreground = styles().colors().lightTextColor;
    look.disabledBackground = AppColors::withOpacity(styles().colors().mutedTextColor, 0.7);
    look.disabledForeground = styles().colors().lightTextColor;
    button->setStyle(look);
    button->setIconSize(20);
    button->setTooltipText(tooltip);
    button->setEnabled(false);
    return button;
}
} // namespace

// The base is initialised before the members, so params.anchor is read before params is moved into
// m_params. With neither a window nor an anchor the base gets a null window.
VDSingleDatePickerWidget::VDSingleDatePickerWidget(VDSingleDatePickerParams params, QWidget *window)
    : VDPickerOverlay(params.anchor, boxSize, window ? window : (params.anchor ? params.anchor->window() : nullptr)),
      m_params(std::move(params)), m_controller(new VDDateRangePickerController(this))
{
    // These calls come before the signals are connected, so they do not reach followSelection or
    // followView; the end of the constructor brings the buttons up to date.
    m_controller->setSelectionMode(VDDateRangePickerSelectionMode::single);
    m_controller->setBounds(m_params.firstDate, m_params.lastDate);
    m_controller->setSelectedDate(m_params.initialDate);
    if (!anchorShown()) {
        // Nothing to open beside: report the selection and show nothing.
        hide();
        // Put off to the event loop because the owner may remove the picker in the callback, which
        // must not happen while the constructor runs. With the picker as the timer's context, the
        // call is dropped if the picker is deleted first.
        QTimer::singleShot(0, this, [this] { report(m_controller->selectedDate()); });
        return;
    }

    QWidget *card = panel();
    card->setStyleSheet(QStringLiteral("#pickerPanel { background: %1; border-radius: 14px; }")
                            .arg(AppColors::toCss(styles().colors().white)));
    VDShadowStyle{70, 0, 0.7}.apply(card, styles().colors().mutedTextColor);
    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *tint = new QWidget(card);
    tint->setObjectName(QStringLiteral("pickerTint"));
    tint->setStyleSheet(QStringLiteral("#pickerTint { background: %1; border-radius: 14px; }")
                            .arg(AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.04))));
    outer->addWidget(tint);
    auto *column = new QVBoxLayout(tint);
    column->setContentsMargins(AppSpacing::cardPadding, AppSpacing::cardPadding, AppSpacing::cardPadding,
                               AppSpacing::cardPadding);
    column->setSpacing(0);

    // Right to left the layout puts Previous on the right, so the chevrons are swapped to keep
    // each one pointing outwards.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto *header = new QHBoxLayout;
    m_previous = pagingButton(Tr::buttonPrevious(), tint);
    m_previous->setIconGlyph((rtl ? styles().icons().chevronRight : styles().icons().chevronLeft).glyph());
    m_previous->setOnPressed([this] { m_controller->backward(); });
    m_next = pagingButton(Tr::buttonNext(), tint);
    m_next->setIconGlyph((rtl ? styles().icons().chevronLeft : styles().icons().chevronRight).glyph());
    m_next->setOnPressed([this] { m_controller->forward(); });
    auto *title = PlainLabel::make(Tr::constantPickDate(), tint);
    title->setFont(VDKitPalette::font(AppTypeScale::subtitle, 400, 1.1));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    header->addWidget(m_previous);
    header->addStretch();
    header->addWidget(title);
    header->addStretch();
    header->addWidget(m_next);
    column->addLayout(header);
    column->addSpacing(AppSpacing::blockGap);

    auto calendarStyle = VDDateRangePickerStyle::defaults();
    // The selected day gets a light accent tint, so its number keeps the ordinary text colour.
    calendarStyle.selectedColor = AppColors::withOpacity(styles().colors().accentColor, 0.2);
    calendarStyle.selectedTextColor = styles().colors().textColor;
    m_calendar = new VDDateRangePicker(m_controller, tint, calendarStyle);
    column->addWidget(m_calendar, 1);
    column->addSpacing(AppSpacing::controlPadding);

    auto *buttons = new QHBoxLayout;
    m_reset = new VDSecondaryTextButton(Tr::constantReset(), tint);
    auto resetLook = VDSecondaryTextButtonStyle::defaults();
    resetLook.foreground = styles().colors().errorColor;
    resetLook.background = AppColors::withOpacity(styles().colors().errorColor, 0.075);
    m_reset->setStyle(resetLook);
    // With resetKeepsOpen the cleared selection comes back through selectionChanged and
    // followSelection swaps the buttons; the owner hears nothing yet. Otherwise Reset reports no
    // date, just as Cancel does.
    m_reset->setOnPressed([this] {
        if (m_params.resetKeepsOpen)
            m_controller->setSelectedDate(std::nullopt);
        else
            report(std::nullopt);
    });
    m_cancel = new VDSecondaryTextButton(Tr::buttonCancel(), tint);
    m_cancel->setOnPressed([this] { report(std::nullopt); });
    m_apply = new VDPrimaryTextButton(Tr::constantApply(), tint);
    m_apply->setStyle(VDPrimaryTextButtonStyle::success());
    m_apply->setOnPressed([this] { report(m_controller->selectedDate()); });
    buttons->addWidget(m_reset);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addSpacing(AppSpacing::gap);
    buttons->addWidget(m_apply);
    column->addLayout(buttons);

    // Connected before setDisplayMonth below, so that a view change it causes can set the paging
    // buttons.
    connect(m_controller, &VDDateRangePickerController::selectionChanged, this,
            &VDSingleDatePickerWidget::followSelection);
    connect(m_controller, &VDDateRangePickerController::viewChanged, this, &VDSingleDatePickerWidget::followView);
    // The first date present wins: openOn, then the initial date, then today. It is then brought
    // within the valid bounds: with bounds of 10 March and 20 June, 5 September becomes 20 June
    // and 1 January becomes 10 March. An invalid bound is skipped.
    QDate openMonth = m_params.openOn.value_or(m_params.initialDate.value_or(QDate::currentDate()));
    if (m_params.lastDate.isValid() && openMonth > m_params.lastDate)
        openMonth = m_params.lastDate;
    if (m_params.firstDate.isValid() && openMonth < m_params.firstDate)
        openMonth = m_params.firstDate;
    m_controller->setDisplayMonth(openMonth);
    // Called by hand because the initial date was set before the signal was connected.
    followSelection();
    placePanel();
}

// Empty once a date is picked, since the hint only explains why Apply is disabled.
QString VDSingleDatePickerWidget::applyTooltip() const
{
    return m_controller->selectedDate() ? QString() : m_params.applyHint.value_or(Tr::constantPickDate());
}

void VDSingleDatePickerWidget::followSelection()
{
    if (!m_apply)
        return;
    // With resetKeepsOpen exactly one of Reset and Cancel is left visible, so the two share a
    // place in the row. Without it Cancel stays visible and only Reset comes and goes.
    const bool picked = m_controller->selectedDate().has_value();
    m_reset->setVisible(picked);
    if (m_params.resetKeepsOpen)
        m_cancel->setVisible(!picked);
    m_apply->setEnabled(picked);
    m_apply->setTooltipText(applyTooltip());
}

// Compares the visible range with the limits for moving, which may differ from the selectable
// bounds. With a first limit of 1 March, a view starting on 1 March disables Previous and one
// starting on 1 April enables it. An invalid visible date disables its button.
void VDSingleDatePickerWidget::followView(const QDate &firstVisible, const QDate &lastVisible)
{
    const QDate first = m_params.moveFirst.value_or(m_params.firstDate);
    const QDate last = m_params.moveLast.value_or(m_params.lastDate);
    m_previous->setEnabled(firstVisible.isValid() && firstVisible > first);
    m_next->setEnabled(lastVisible.isValid() && lastVisible < last);
}

// Acts as Apply, but can also report no date when none is picked, a case in which the Apply button
// is disabled.
void VDSingleDatePickerWidget::tappedOutside()
{
    report(m_controller->selectedDate());
}

// Holds no closed state: each call reaches the owner. An empty callback is skipped, as calling it
// would throw.
void VDSingleDatePickerWidget::report(std::optional<QDate> date)
{
    if (m_params.onChanged)
        m_params.onChanged(date);
}
