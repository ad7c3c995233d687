#pragma once

#include "constants/app_enumerations.h"

#include <QColor>
#include <QString>

// The selection values of the CRM section. All compare by value.

// A main tab: its shown title and the fixed value that identifies it ("All", "Reminder",
// "Locked", "Open", "Like Duplicate").
struct CRMTabEntity final {
    QString title;
    QString value;
    bool operator==(const CRMTabEntity &) const = default;
};

// A status or label sub-tab. `value` is the status sent to the server; for a label, the label's
// name, which is also its title.
struct CRMSubTabLabelEntity final {
    QString title;
    QString value;
    bool isLabel = false;
    bool operator==(const CRMSubTabLabelEntity &) const = default;
};

// A reminder range of the Reminders tab: `value` the fixed English range name, empty for All.
struct CRMReminderTabActionEntity final {
    QString title;
    QString value;
    QColor color;
    bool operator==(const CRMReminderTabActionEntity &) const = default;
};

// A lead picked for a multi-lead action, or the customer a label is given to.
struct CRMSelectedLeadEntity final {
    QString customerId;
    QString customerType;
    bool operator==(const CRMSelectedLeadEntity &) const = default;
};

// A reminder's remark and its colour (CRMController::getCRMReminderStatusAndRemark).
struct CRMReminderRemarkEntity final {
    QColor color;
    QString remark;
    bool operator==(const CRMReminderRemarkEntity &) const = default;
};
