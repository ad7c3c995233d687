#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The rules by which the customer details card and its header read a customer's record: which
// texts count as missing, how the secondary addresses and the website are read, who may act on a
// locked customer, how many days remain before the expiry, and which arrangement the card takes.
namespace CrmCustomerDetailRules {

// A text trimmed; none when it is missing, empty after trimming, or the text "null".
[[nodiscard]] std::optional<QString> presentValue(const std::optional<QString> &text);

// The secondary addresses: split at ",", each part trimmed and split again at ";", each piece
// trimmed. Empty pieces stay (as empty texts); none at all for a missing text.
[[nodiscard]] QStringList secondaryEmails(const std::optional<QString> &email2);

// The website as shown: none when it is missing or nothing but "https://" (every "https://"
// removed leaves nothing); else the text as received.
[[nodiscard]] std::optional<QString> shownWebsite(const std::optional<QString> &website);
// The address a click opens: only http and https addresses with a host; a bare host name gets
// "https://" in front. Anything else (another scheme, a path, spaces) opens nothing.
[[nodiscard]] std::optional<QUrl> websiteUrl(const QString &website);

// Who may use the lock buttons: administrators; anyone while the customer is not locked; for a
// locked one, the user who locked it (its account manager when no locker is named).
[[nodiscard]] bool canAct(bool isAdmin, bool locked, const QString &userId, const std::optional<QString> &lockedBy,
                          const std::optional<QString> &amId);

// Whole days from `now` to the expiry, counted towards zero (30 hours ahead is 1, 20 hours past 0).
[[nodiscard]] qint64 expiryDays(const QDateTime &expiry, const QDateTime &now);

// The card's arrangements, by whether the follow-ups column is shown and the window is narrow.
enum class DetailsArrangement { stackedBesideFollowups, wideBesideFollowups, wideAlone, narrowAlone };
inline constexpr int narrowWindowWidth = 1300;
[[nodiscard]] DetailsArrangement arrangementFor(bool followupsShown, int windowWidth);

// The width of one user table and whether the tables stand in one column.
[[nodiscard]] int userTableWidth(bool followupsShown);
[[nodiscard]] bool usersStacked(bool followupsShown, int windowWidth);
// How many user tables stand side by side (at least one).
[[nodiscard]] int userColumns(bool followupsShown, int windowWidth);

// A chip viewer taller than this overflows its collapsed height and gets its toggle.
inline constexpr double viewerOverflowHeight = 50.4;
inline constexpr int viewerCollapsedHeight = 40;

} // namespace CrmCustomerDetailRules
