/*
 * Edits a new follow-up for one customer and sends it. m_status and m_reminder hold the choices,
 * and a change to either ends in rebuildControls, which makes the controls row anew from them.
 * submit checks the remark and launches send, which keeps the editor busy until the reply; success
 * publishes the follow-up and empties the editor, failure keeps what was entered. Work that may
 * run after the widget is gone checks a QPointer first.
 */
#include "crm_customer_add_edit_followup_widget.h"

#include "presentations/menu/crm/crm_fresh_body.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/crm/crm_customer_detail_rules.h"
#include "functions/show_notification.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/details/crm_details_style.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_single_date_picker_widget.h"
#include "widgets/base/vd_single_time_picker_widget.h"
#include "widgets/shared/close_glyph_button.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using CrmCustomerDetailRules::presentValue;

// updateDate both assigns this and compares with it, so it must stay spelled like the entry in
// followupStatuses.
const QString kCrmScheduledStatus = QStringLiteral("Scheduled");

VDTertiaryTextButton *crmEditorClear(QWidget *parent, std::function<void()> onPressed)
{
    return CloseGlyphButton::withGlyph(parent, styles().icons().close, AppTypeScale::control, Tr::buttonClear(),
                                       std::move(onPressed), &AppColors::errorColor, QStringLiteral("crmEditorClear"));
}

} // namespace

CRMCustomerAddEditFollowupWidget::CRMCustomerAddEditFollowupWidget(QString customerId, QString customerType,
                                                                   QWidget *parent)
    : QWidget(parent), m_customerId(std::move(customerId)), m_customerType(std::move(customerType))
{
    setObjectName(QStringLiteral("CRMCustomerAddEditFollowupWidget"));
    const AppColors &colors = styles().colors();
    // A QWidget subclass needs this attribute to paint a style sheet background; the class
    // selector keeps the tint off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("CRMCustomerAddEditFollowupWidget { background: %1; }")
                      .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.05))));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, AppSpacing::groupGap, 0, 0);
    column->setSpacing(AppSpacing::groupGap);
    // Stays for the widget's life, while the m_controls inside it is replaced by rebuildControls.
    m_controlsRow = new QHBoxLayout;
    m_controlsRow->setContentsMargins(AppSpacing::controlPadding, 0, AppSpacing::controlPadding, 0);
    column->addLayout(m_controlsRow);
    // Made once and handed to each rebuilt status menu, so it must exist before the first
    // rebuildControls.
    m_statusMenu = new VDDropDownController(this);

    auto *remarkRow = new QHBoxLayout;
    remarkRow->setContentsMargins(0, 0, AppSpacing::controlPadding, 0);
    m_remark = new textfields::VDTextField(2, this);
    m_remark->setObjectName(QStringLiteral("crmFollowupRemark"));
    m_remark->setHintText(QStringLiteral("Add remark..."));
    remarkRow->addWidget(m_remark, 1);
    auto *slot = new QWidget(this);
    // The fixed height keeps the row steady when setBusy swaps the send button for the progress
    // ring.
    slot->setFixedHeight(CRMDetailsStyle::defaults().sendSlotHeight);
    auto *slotRow = new QHBoxLayout(slot);
    slotRow->setContentsMargins(0, 0, 0, 0);
    m_send = CloseGlyphButton::withGlyph(
        slot, styles().icons().send, AppTypeScale::sectionTitle, Tr::constantAddFollowUp(), [this] { submit(); },
        &AppColors::accentColor, QStringLiteral("crmFollowupSend"));
    slotRow->addWidget(m_send);
    m_progress = new VDCircularProgressIndicator(26, 2.5, colors.accentColor, slot);
    m_progress->hide();
    slotRow->addWidget(m_progress);
    remarkRow->addWidget(slot);
    column->addLayout(remarkRow);
    rebuildControls();
}

CRMCustomerAddEditFollowupWidget::~CRMCustomerAddEditFollowupWidget()
{
    // The pickers are created on window() and not on this widget, so they are deleted here so as
    // not to outlive the editor; deleting null does nothing.
    m_statusMenu->dispose();
    delete m_datePicker;
    delete m_timePicker;
}

// The order is that of the menu's tiles, and the text chosen is also what send passes as the
// follow-up status.
QStringList CRMCustomerAddEditFollowupWidget::followupStatuses()
{
    return {QStringLiteral("Open"),     QStringLiteral("Scheduled"),  QStringLiteral("Contacted"),
            QStringLiteral("Standby"),  QStringLiteral("Reschedule"), QStringLiteral("No Reply"),
            QStringLiteral("Declined"), QStringLiteral("Won"),        QStringLiteral("Lost")};
}

// Leaves the reminder alone, so a reminder can stand beside a status other than Scheduled.
void CRMCustomerAddEditFollowupWidget::updateStatus(std::optional<QString> status)
{
    m_status = std::move(status);
    rebuildControls();
}

// Ties the status to the reminder. With Contacted chosen, picking a date makes it Scheduled, and
// clearing the date then leaves no status, not Contacted. If the user has moved on to Won in the
// meantime, clearing the date keeps Won.
void CRMCustomerAddEditFollowupWidget::updateDate(std::optional<QDateTime> date)
{
    m_reminder = std::move(date);
    if (m_reminder)
        m_status = kCrmScheduledStatus;
    else if (m_status == kCrmScheduledStatus)
        m_status.reset();
    rebuildControls();
}

// Draws the status and reminder controls from m_status, m_reminder and m_busy. They are new after
// each call, so a pointer to one must not be kept across calls; m_reminderButton is set again
// below.
void CRMCustomerAddEditFollowupWidget::rebuildControls()
{
    const AppColors &colors = styles().colors();
    auto *row = crmFreshBody<QHBoxLayout>(m_controls, this, AppSpacing::controlPadding);

    // The status selector.
    const QColor statusColor = CRMController::getCustomerFollowupStatusColor(m_status);
    auto *status = new VDSecondaryTextButton(m_status.value_or(Tr::constantSelectStatus()), nullptr);
    status->setObjectName(QStringLiteral("crmFollowupStatus"));
    VDSecondaryTextButtonStyle look = VDSecondaryTextButtonStyle::defaults();
    look.foreground = statusColor;
    look.background = AppColors::withOpacity(statusColor, 0.15);
    look.borderColor = statusColor;
    look.borderWidth = CRMDetailsStyle::defaults().followupStatusBorder;
    status->setStyle(look);
    status->setIconGlyph(m_status ? CRMController::getFollowupStatusIcon(m_status).icon.glyph()
                                  : styles().icons().arrowDown.glyph());
    status->setTooltipText(Tr::constantSelectStatus());
    status->setEnabled(!m_busy);
    auto *menu = new VDDropdownWidget(status, m_controls);
    menu->setController(m_statusMenu);
    VDDropDownEntries entries;
    QPointer<CRMCustomerAddEditFollowupWidget> self(this);
    for (const QString &value : followupStatuses()) {
        VDDropDownTileDataEntity entry;
        entry.title = value;
        const int iconSize = CRMDetailsStyle::defaults().followupStatusIcon;
        const CrmFollowupStatusIcon icon = CRMController::getFollowupStatusIcon(value, iconSize);
        entry.iconGlyph = icon.icon.glyph();
        entry.iconColor = icon.color;
        entry.iconSize = iconSize;
        entry.onTap = [self, value](const QVariant &) {
            // Waits for the next pass of the event loop, because updateStatus replaces the row
            // that holds the menu whose handler is still running. The timer is dropped if the
            // editor goes first.
            if (self)
                QTimer::singleShot(0, self, [self, value] { self->updateStatus(value); });
        };
        entries.append(entry);
    }
    menu->setEntries(entries);
    VDDropDownController *controller = m_statusMenu;
    status->setOnPressed([controller, status] { controller->show(status); });
    row->addWidget(menu);
    if (m_status)
        row->addWidget(crmEditorClear(m_controls, [self] {
            // Put off for the same reason as the tiles: this button is itself part of the row
            // being replaced.
            if (self)
                QTimer::singleShot(0, self, [self] { self->updateStatus(std::nullopt); });
        }));

    // The reminder button.
    const QString reminderText = m_reminder
                                     ? AppDateFormat::format(*m_reminder, QStringLiteral("MMM dd, yyyy hh:mm AP"))
                                     : QStringLiteral("Set Reminder");
    auto *reminder = new VDSecondaryTextButton(reminderText, m_controls);
    reminder->setObjectName(QStringLiteral("crmFollowupReminder"));
    reminder->setIconGlyph(styles().icons().reminder.glyph());
    reminder->setFixedButtonHeight(CRMDetailsStyle::defaults().reminderButtonHeight);
    reminder->setTooltipText(QStringLiteral("Set Reminder"));
    reminder->setEnabled(!m_busy);
    reminder->setOnPressed([this] { showDateTimePicker(); });
    // Kept because both pickers are anchored to it.
    m_reminderButton = reminder;
    row->addWidget(reminder);
    if (m_reminder)
        row->addWidget(crmEditorClear(m_controls, [self] {
            if (self)
                QTimer::singleShot(0, self, [self] { self->updateDate(std::nullopt); });
        }));
    // Takes the spare width, so the controls stay together at the start of the row.
    row->addStretch(1);
    Q_UNUSED(colors);
    m_controlsRow->addWidget(m_controls);
}

// Asks for a date and then a time, and changes m_reminder only when both are given; closing either
// picker without a choice leaves the old reminder. Does nothing while sending or while a picker is
// open.
void CRMCustomerAddEditFollowupWidget::showDateTimePicker()
{
    if (m_busy || m_datePicker || m_timePicker)
        return;
    QPointer<CRMCustomerAddEditFollowupWidget> self(this);
    const QDateTime now = QDateTime::currentDateTime();
    VDSingleDatePickerParams params;
    params.initialDate = m_reminder ? std::optional<QDate>(m_reminder->date()) : std::nullopt;
    params.anchor = m_reminderButton;
    params.firstDate = now.date();
    // The limit is 1 January a thousand years on: opened in 2030, the last date is 1 January 3030.
    params.lastDate = QDate(now.date().year() + 1000, 1, 1);
    params.onChanged = [self](std::optional<QDate> date) {
        if (!self)
            return;
        // Deleted later and not at once, because this callback is called by the picker itself.
        if (self->m_datePicker)
            self->m_datePicker->deleteLater();
        if (!date)
            return;
        // A reminder being changed offers its own time again; a new one starts from the current
        // time.
        const QTime start = self->m_reminder ? self->m_reminder->time() : QTime::currentTime();
        const QDate picked = *date;
        auto onClosed = [self, picked](std::optional<QTime> time) {
            if (!self)
                return;
            if (self->m_timePicker)
                self->m_timePicker->deleteLater();
            // Seconds are dropped, so a time of 14:35:42 is stored as 14:35:00. updateDate also
            // sets the status to Scheduled.
            if (time)
                self->updateDate(QDateTime(picked, QTime(time->hour(), time->minute(), 0)));
        };
        self->m_timePicker = new VDSingleTimePickerWidget(start, self->m_reminderButton, onClosed, self->window());
        self->m_timePicker->show();
    };
    m_datePicker = new VDSingleDatePickerWidget(params, window());
    m_datePicker->show();
}

// Refuses a remark that is empty or only spaces before anything is sent. Status and reminder may
// both be unset.
void CRMCustomerAddEditFollowupWidget::submit()
{
    if (m_busy)
        return;
    if (m_remark->text().trimmed().isEmpty()) {
        showNotification(
            NotificationModel(NotificationType::error, {.body = QStringLiteral("Please provide the remark")}));
        return;
    }
    launchDetached(send(), QStringLiteral("CRM"), QStringLiteral("add follow-up"));
}

// The rebuild is needed because the status and reminder buttons read m_busy only when they are
// made.
void CRMCustomerAddEditFollowupWidget::setBusy(bool busy)
{
    m_busy = busy;
    m_remark->setFieldEnabled(!busy);
    m_send->setVisible(!busy);
    m_progress->setVisible(busy);
    rebuildControls();
}

// The widget may be destroyed during the await, so its members are used afterwards only once
// `self` is checked. Notifying and publishing do not depend on it and happen either way.
QCoro::Task<void> CRMCustomerAddEditFollowupWidget::send()
{
    QPointer<CRMCustomerAddEditFollowupWidget> self(this);
    // Set before the await, so that another press of the send button stops at the check in submit.
    setBusy(true);
    const std::optional<LoginLocalModel> login = AuthController::instance().loginModel();
    CrmAddFollowupApiParamsModel params;
    params.identity = CrmIdentityParams::fromProfile(login ? login->profile : std::nullopt);
    QStringList names;
    if (login && login->user()) {
        // Parts for which presentValue gives nothing are left out, so a first name alone is joined
        // without a trailing space.
        for (const std::optional<QString> &part : {login->user()->fname, login->user()->lname})
            if (const std::optional<QString> value = presentValue(part))
                names.append(*value);
    }
    params.name = names.join(QLatin1Char(' '));
    params.customerId = m_customerId;
    params.custType = m_customerType;
    params.followupStatus = m_status;
    params.scheduleDate = m_reminder;
    params.remark = m_remark->text().trimmed();
    std::optional<CrmFollowupRemoteModel> stored;
    try {
        stored = co_await CRMController::instance().addFollowup(params);
    } catch (...) {
        // The exception ends here: `stored` stays empty, and the check below frees the editor and
        // tells the user.
        reportUnexpectedError(std::current_exception(), QStringLiteral("CRM"), QStringLiteral("add follow-up"));
    }
    if (!stored) {
        // The remark, status and reminder are left as they were, so the user can send them again.
        if (self)
            self->setBusy(false);
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
        co_return;
    }
    CRMController &crm = CRMController::instance();
    // Comes before the check of `self`, so the rest of the CRM learns of the stored follow-up even
    // when the editor has closed.
    crm.publishNewFollowup(*stored);
    crm.toggleRefreshLists();
    if (!self)
        co_return;
    // The fields are emptied directly and before setBusy, whose single rebuild then draws the
    // cleared controls.
    m_remark->setText(QString());
    m_status.reset();
    m_reminder.reset();
    setBusy(false);
}
