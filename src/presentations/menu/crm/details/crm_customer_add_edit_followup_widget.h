#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class VDCircularProgressIndicator;
class VDDropDownController;
class VDSingleDatePickerWidget;
class VDSingleTimePickerWidget;
namespace textfields {
class VDTextField;
}
class VDTertiaryTextButton;
class QHBoxLayout;

// The strip under a customer's follow-ups in which the user writes a new one: an optional
// status, an optional reminder (a date, then a time on the 12-hour clock) and a required remark.
// A stored follow-up is published to every open list of the customer, the CRM lists are asked to
// reload and the strip clears; a failed send keeps everything for another try.
class CRMCustomerAddEditFollowupWidget final : public QWidget {
    Q_OBJECT
public:
    CRMCustomerAddEditFollowupWidget(QString customerId, QString customerType, QWidget *parent = nullptr);
    ~CRMCustomerAddEditFollowupWidget() override;

    // The nine follow-up statuses, in menu order.
    [[nodiscard]] static QStringList followupStatuses();

    [[nodiscard]] std::optional<QString> status() const { return m_status; }
    [[nodiscard]] std::optional<QDateTime> reminderDate() const { return m_reminder; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] textfields::VDTextField *remarkField() const { return m_remark; }

    // The selectors' operations: a reminder sets the status to "Scheduled"; clearing the
    // reminder clears a "Scheduled" status and keeps any other.
    void updateStatus(std::optional<QString> status);
    void updateDate(std::optional<QDateTime> date);
    // Opens the date picker, then the time picker.
    void showDateTimePicker();
    // Sends the follow-up.
    void submit();

private:
    QCoro::Task<void> send();
    void rebuildControls();
    void setBusy(bool busy);

    QString m_customerId;
    QString m_customerType;
    std::optional<QString> m_status;
    std::optional<QDateTime> m_reminder;
    bool m_busy = false;
    QHBoxLayout *m_controlsRow = nullptr;
    QWidget *m_controls = nullptr;
    VDDropDownController *m_statusMenu = nullptr;
    textfields::VDTextField *m_remark = nullptr;
    VDTertiaryTextButton *m_send = nullptr;
    VDCircularProgressIndicator *m_progress = nullptr;
    QPointer<QWidget> m_reminderButton;
    QPointer<VDSingleDatePickerWidget> m_datePicker;
    QPointer<VDSingleTimePickerWidget> m_timePicker;
};
