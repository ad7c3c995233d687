#pragma once

#include "data/models/remote/crm/crm_followup_remote_model.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// The loaded follow-ups of one customer's list, grouped by calendar day (the day of
// `followupDate` as the reply gives it), with the paging and the merge of a follow-up just
// stored. Days and the follow-ups of a day run newest first, as the replies list them.
class CrmFollowupsListState final {
public:
    struct Day {
        QDate day;
        QList<CrmFollowupRemoteModel> followups; // newest first
        bool operator==(const Day &) const = default;
    };

    // Forgets everything: the next page asked for is 1.
    void reset();
    // The page the next load asks for: one more than the last, the same again after a failure.
    [[nodiscard]] int takeNextPage(bool lastFailed);
    // A reply's follow-ups added to their days (a new day goes last) and its total.
    void appendReply(const QList<CrmFollowupRemoteModel> &followups, double total);
    // A follow-up just stored, shown at once: dropped (false) when it names another customer;
    // while not all are loaded the oldest loaded one gives way, so the loaded count stays; the
    // new one goes first in its day, the days are sorted newest first and the total rises by one.
    bool merge(const CrmFollowupRemoteModel &followup, const QString &customerId, const QString &customerType);

    [[nodiscard]] int loadedCount() const;
    [[nodiscard]] bool allLoaded() const { return m_total && int(*m_total) <= loadedCount(); }
    [[nodiscard]] const QList<Day> &days() const { return m_days; }
    [[nodiscard]] std::optional<double> total() const { return m_total; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] bool isEmpty() const { return m_days.isEmpty(); }

    // "Monday, March 3rd" in the current year, else "March 3rd, 2023", in the locale's names;
    // the ordinal ending only in English ("الجمعة, نوفمبر 27" in Arabic).
    [[nodiscard]] static QString dayHeading(QDate day, QDate today, const QLocale &locale = QLocale());
    // Whether a follow-up stands on the user's own side: its AM id is the user's own id; for an
    // administrator without an account-manager entry (no own id), when its AM name contains
    // "business".
    [[nodiscard]] static bool isOwn(const CrmFollowupRemoteModel &followup, bool isAdmin,
                                    const std::optional<QString> &ownId);

private:
    QList<Day> m_days;
    std::optional<double> m_total;
    int m_page = 0;
};
