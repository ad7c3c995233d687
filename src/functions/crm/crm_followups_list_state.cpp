/*
 * Holds the follow-ups loaded so far, grouped by day, along with the page counter and the total. A
 * load takes its page number first and hands its reply over afterwards, while a newly stored
 * follow-up is merged without a load. The loaded count is summed from the days each time, so it
 * cannot drift from them.
 */
#include "crm_followups_list_state.h"

#include "l10n/app_date_format.h"

#include <algorithm>

namespace {

// The follow-ups of that day; a day not listed yet is added last, empty.
QList<CrmFollowupRemoteModel> &followupsOfDay(QList<CrmFollowupsListState::Day> &days, QDate day)
{
    // The returned reference points into `days`, so it must be used before that list changes
    // again.
    auto it =
        std::find_if(days.begin(), days.end(), [&day](const CrmFollowupsListState::Day &d) { return d.day == day; });
    if (it != days.end())
        return it->followups;
    days.append(CrmFollowupsListState::Day{day, {}});
    return days.last().followups;
}

} // namespace

void CrmFollowupsListState::reset()
{
    m_days.clear();
    m_total.reset();
    m_page = 0;
}

int CrmFollowupsListState::takeNextPage(bool lastFailed)
{
    // After a failure on page 2 the next page is 2 again, after a success 3. From page 0 it is 1
    // in either case.
    if (!lastFailed || m_page == 0)
        ++m_page;
    return m_page;
}

void CrmFollowupsListState::appendReply(const QList<CrmFollowupRemoteModel> &followups, double total)
{
    m_total = total;
    for (const CrmFollowupRemoteModel &followup : followups)
        followupsOfDay(m_days, followup.followupDate.date()).append(followup);
}

bool CrmFollowupsListState::merge(const CrmFollowupRemoteModel &followup, const QString &customerId,
                                  const QString &customerType)
{
    // A follow-up without a customer id or type is accepted, as there is nothing to contradict the
    // open customer.
    if (followup.customerId && *followup.customerId != customerId)
        return false;
    if (followup.customerType && !customerType.isEmpty()
        && followup.customerType->compare(customerType, Qt::CaseInsensitive) != 0)
        return false;
    // An unknown total counts as not all loaded. With 10 of 20 loaded, one leaves and one enters:
    // 10 of 21. With 10 of 10 loaded, nothing leaves: 11 of 11.
    if (!allLoaded() && !m_days.isEmpty()) {
        auto oldest =
            std::min_element(m_days.begin(), m_days.end(), [](const Day &a, const Day &b) { return a.day < b.day; });
        // A day is kept only while it holds a follow-up, so `removeLast` has something to take.
        // The emptied day goes before the new follow-up's day is looked up, which may create the
        // same day afresh.
        oldest->followups.removeLast();
        if (oldest->followups.isEmpty())
            m_days.erase(oldest);
    }
    followupsOfDay(m_days, followup.followupDate.date()).prepend(followup);
    std::stable_sort(m_days.begin(), m_days.end(), [](const Day &a, const Day &b) { return a.day > b.day; });
    if (m_total)
        *m_total += 1;
    return true;
}

int CrmFollowupsListState::loadedCount() const
{
    int count = 0;
    for (const Day &day : m_days)
        count += int(day.followups.size());
    return count;
}

QString CrmFollowupsListState::dayHeading(QDate day, QDate today, const QLocale &locale)
{
    // The ordinal ending is English; another language shows the bare day.
    const QString suffix = AppDateFormat::ordinalSuffix(day.day(), QLocale::languageToCode(locale.language()));
    // The ending is simply appended, which works because the pattern ends with the day number. For
    // another year the year is formatted apart, so that the ending can stand before it.
    if (day.year() == today.year())
        return locale.toString(day, QStringLiteral("dddd, MMMM d")) + suffix;
    return locale.toString(day, QStringLiteral("MMMM d")) + suffix + QStringLiteral(", ")
           + locale.toString(day, QStringLiteral("yyyy"));
}

bool CrmFollowupsListState::isOwn(const CrmFollowupRemoteModel &followup, bool isAdmin,
                                  const std::optional<QString> &ownId)
{
    // An own id settles the question, even for an administrator; the name is not looked at then.
    if (ownId)
        return followup.amId && *followup.amId == *ownId;
    if (isAdmin)
        return followup.amName && followup.amName->contains(QStringLiteral("business"));
    return false;
}
