/*
 * Holds the editable table of lock periods and counts, from the server's reply to the JSON text
 * sent back. The reply is turned into rows, the setters edit them by list position and status, and
 * the JSON is written from whatever the rows then hold. Edits to the global row also reach the
 * account managers' rows, so the order of edits matters: a later global period overwrites one set
 * for a single manager. Each status has the same slot, 0 to 2, in every array of a row.
 */
#include "crm_lock_limit_table.h"

#include "data/models/remote/params/crm_params_models.h"

namespace {

std::optional<QString> crmLockPeriodUpper(const std::optional<QString> &period)
{
    // A blank period counts as none, and " 3m " becomes "3M".
    if (!period || period->trimmed().isEmpty())
        return std::nullopt;
    return period->trimmed().toUpper();
}

CrmLockLimitSingleEntity crmLockRow(const CrmSingleCountAndLockLimitModel &model, const QString &id, bool isAm,
                                    int index)
{
    CrmLockLimitSingleEntity row;
    row.name = model.name;
    row.id = id;
    row.isAm = isAm;
    row.index = index;
    // The slots must follow the order of `CrmLockStatus`, because the setters use the status value
    // as the index.
    row.lockCount[0] = model.poCount;
    row.lockCount[1] = model.quotedCount;
    row.lockCount[2] = model.prospectCount;
    if (isAm) {
        row.currentCount[0] = model.currPoCount;
        row.currentCount[1] = model.currQuotedCount;
        row.currentCount[2] = model.currProspectCount;
    }
    row.lockLimit[0] = crmLockPeriodUpper(model.poLockLimit);
    row.lockLimit[1] = crmLockPeriodUpper(model.quotedLockLimit);
    row.lockLimit[2] = crmLockPeriodUpper(model.prospectLockLimit);
    row.relockLimit[0] = crmLockPeriodUpper(model.poRelockLimit);
    row.relockLimit[1] = crmLockPeriodUpper(model.quotedRelockLimit);
    row.relockLimit[2] = crmLockPeriodUpper(model.prospectRelockLimit);
    // This copy of the loaded counts is not touched by the setters, so a cleared field can return
    // to it after several edits.
    for (int s = 0; s < 3; ++s)
        row.storedLockCount[s] = row.lockCount[s];
    return row;
}

// A period as a JSON value: its lower-case text, or null.
QString crmLockPeriodJson(const std::optional<QString> &period)
{
    return period ? crmJsonStringText(period->toLower()) : QStringLiteral("null");
}

// Sets one row's lock or relock period for a status; a change on the global row is passed on to
// every account-manager row.
void crmSetPeriod(QList<CrmLockLimitSingleEntity> &rows, std::optional<QString> (CrmLockLimitSingleEntity::*periods)[3],
                  int row, CrmLockStatus status, std::optional<QString> period)
{
    // A row outside the table is ignored, so a stale position changes nothing.
    if (row < 0 || row >= rows.size())
        return;
    const int s = int(status);
    // Brought to the held form once, before it is stored, so that the global row and the rows it
    // passes on to get the same value. None is passed on too and clears their period.
    period = crmLockPeriodUpper(period);
    (rows[row].*periods)[s] = period;
    if (!rows[row].isAm)
        for (CrmLockLimitSingleEntity &am : rows)
            if (am.isAm)
                (am.*periods)[s] = period;
}

} // namespace

CrmLockLimitTable CrmLockLimitTable::fromResponse(const CrmLockLimitResponseModel &response)
{
    CrmLockLimitTable table;
    table.m_rows.append(crmLockRow(response.global, QStringLiteral("global"), false, -1));
    // The setters take the position in the list, not `index`. The two agree for account managers
    // (the first is at position 1 with index 1), but the global row is at position 0 with index
    // -1.
    int index = 1;
    for (const auto &[key, model] : response.ams)
        table.m_rows.append(crmLockRow(model, key, true, index++));
    return table;
}

void CrmLockLimitTable::setLockLimit(int row, CrmLockStatus status, std::optional<QString> period)
{
    crmSetPeriod(m_rows, &CrmLockLimitSingleEntity::lockLimit, row, status, std::move(period));
}

void CrmLockLimitTable::setRelockLimit(int row, CrmLockStatus status, std::optional<QString> period)
{
    crmSetPeriod(m_rows, &CrmLockLimitSingleEntity::relockLimit, row, status, std::move(period));
}

void CrmLockLimitTable::setLockCount(int row, CrmLockStatus status, const QString &typed)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const int s = int(status);
    QString count = cleanCount(typed);
    // A text of nothing but commas is empty after cleaning as well, and so restores the loaded
    // count.
    if (count.isEmpty())
        count = m_rows[row].storedLockCount[s];
    m_rows[row].lockCount[s] = count;
    if (m_rows[row].isAm)
        return;
    bool globalIsNumber = false;
    const qlonglong global = count.toLongLong(&globalIsNumber);
    // A global count that is not a whole number stays on the global row and is not passed on.
    if (!globalIsNumber)
        return;
    // Account-manager counts that are not numbers are left as they are.
    for (CrmLockLimitSingleEntity &am : m_rows) {
        bool isNumber = false;
        const qlonglong own = am.lockCount[s].toLongLong(&isNumber);
        // Counts are only raised to the global one, not lowered. Typing 50 on the global row turns
        // 30 into 50 and leaves 80; typing 40 afterwards leaves both at 50 and 80.
        if (am.isAm && isNumber && own <= global)
            am.lockCount[s] = count;
    }
}

QString CrmLockLimitTable::setdataParam() const
{
    // Written member by member: the back-end reads the statuses and the rows in this order, which
    // a QJsonObject (sorted keys) would not keep.
    QStringList statuses;
    for (int s = 0; s < 3; ++s) {
        QStringList rows;
        // One `arg` call fills all four places, so a "%2" inside an id is not taken for a
        // placeholder. A row with "3M", no relock period and count 100 gives "3m", null and the
        // count as text, not as a number.
        for (const CrmLockLimitSingleEntity &row : m_rows)
            rows.append(QStringLiteral("%1:{\"lock_limit\":%2,\"relock_limit\":%3,\"lock_count\":%4}")
                            .arg(crmJsonStringText(row.id), crmLockPeriodJson(row.lockLimit[s]),
                                 crmLockPeriodJson(row.relockLimit[s]), crmJsonStringText(row.lockCount[s])));
        statuses.append(crmJsonStringText(statusName(CrmLockStatus(s))) + QStringLiteral(":{")
                        + rows.join(QLatin1Char(',')) + QLatin1Char('}'));
    }
    return QLatin1Char('{') + statuses.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString CrmLockLimitTable::statusName(CrmLockStatus status)
{
    switch (status) {
    case CrmLockStatus::po: return QStringLiteral("PO");
    case CrmLockStatus::quoted: return QStringLiteral("Quoted");
    case CrmLockStatus::prospect: return QStringLiteral("Prospect");
    }
    // Reached only by a value outside the three statuses.
    return {};
}

QStringList CrmLockLimitTable::periods()
{
    // Written in the upper-case form that the rows hold, so a row's period can be compared with
    // these directly.
    return {QStringLiteral("1M"), QStringLiteral("2M"), QStringLiteral("3M"), QStringLiteral("4M"),
            QStringLiteral("5M"), QStringLiteral("6M"), QStringLiteral("1Y")};
}

bool CrmLockLimitTable::countExceeded(const std::optional<QString> &current, const QString &typed)
{
    const QString cleaned = cleanCount(typed);
    // With no current count, as on the global row, or an empty field there is nothing to compare
    // and no warning.
    if (!current || cleaned.isEmpty())
        return false;
    bool currentOk = false;
    bool typedOk = false;
    const double held = current->trimmed().toDouble(&currentOk);
    const double limit = cleaned.toDouble(&typedOk);
    // Equal counts give no warning: with 12 held, a typed 10 warns and a typed 12 does not. A
    // typed "1,000" is read as 1000.
    return currentOk && typedOk && held > limit;
}

QString CrmLockLimitTable::cleanCount(const QString &typed)
{
    // Both the setter and the warning read a typed count through this function, so they see the
    // same number.
    QString text = typed.trimmed();
    text.remove(QLatin1Char(','));
    return text;
}
