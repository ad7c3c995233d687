#pragma once

#include "data/models/remote/crm/crm_lock_remote_models.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The three statuses a lock is tied to, in table order.
enum class CrmLockStatus { po, quoted, prospect };

// One row of the lock-limit table as the administrator edits it: the global row or one
// account manager's. Periods are held in upper case ("1M" … "1Y") or none; counts as texts.
struct CrmLockLimitSingleEntity {
    QString name;
    QString id; // "global", or the account manager's key
    bool isAm = false;
    int index = -1; // -1 for the global row, else 1, 2, 3 …
    QString lockCount[3];
    std::optional<QString> currentCount[3]; // none on the global row
    std::optional<QString> lockLimit[3];
    std::optional<QString> relockLimit[3];
    QString storedLockCount[3];

    bool operator==(const CrmLockLimitSingleEntity &) const = default;
};

// The lock-limit table: the global row first, then the account managers in reply order. A change
// on the global row is passed on to every account-manager row (a period as it is; a count to
// each row whose count is at most the new one).
class CrmLockLimitTable final {
public:
    [[nodiscard]] static CrmLockLimitTable fromResponse(const CrmLockLimitResponseModel &response);

    [[nodiscard]] const QList<CrmLockLimitSingleEntity> &rows() const { return m_rows; }
    void setLockLimit(int row, CrmLockStatus status, std::optional<QString> period);
    void setRelockLimit(int row, CrmLockStatus status, std::optional<QString> period);
    // The count as the field holds it (commas allowed); empty gives back the count as loaded.
    void setLockCount(int row, CrmLockStatus status, const QString &typed);

    // {"PO": {id: {"lock_limit", "relock_limit", "lock_count"}, …}, "Quoted": …, "Prospect": …}
    // as JSON text, members in that order and the rows in table order; periods in lower case or
    // null.
    [[nodiscard]] QString setdataParam() const;

    // "PO", "Quoted", "Prospect".
    [[nodiscard]] static QString statusName(CrmLockStatus status);
    // "1M", "2M", "3M", "4M", "5M", "6M", "1Y".
    [[nodiscard]] static QStringList periods();
    // The cell's warning: the current count and the typed one both numbers, the current higher.
    [[nodiscard]] static bool countExceeded(const std::optional<QString> &current, const QString &typed);
    // A typed count trimmed and without grouping commas.
    [[nodiscard]] static QString cleanCount(const QString &typed);

private:
    QList<CrmLockLimitSingleEntity> m_rows;
};
