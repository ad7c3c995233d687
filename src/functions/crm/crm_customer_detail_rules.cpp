/*
 * Pure functions that turn raw customer fields and window widths into what can be shown or done.
 * The readers of emails, website and locker pass their texts through the same test for a missing
 * value, so blank fields are treated alike. The layout functions depend only on the width and on
 * whether the follow-ups are shown.
 */
#include "crm_customer_detail_rules.h"

#include "functions/text_conversions.h"

#include <algorithm>

namespace CrmCustomerDetailRules {

std::optional<QString> presentValue(const std::optional<QString> &text)
{
    const std::optional<QString> present = TextConversions::presentText(text);
    if (!present)
        return std::nullopt;
    return present->trimmed();
}

QStringList secondaryEmails(const std::optional<QString> &email2)
{
    const std::optional<QString> text = presentValue(email2);
    if (!text)
        return {};
    QStringList addresses;
    // "a, b;c" gives "a", "b" and "c".
    for (const QString &part : text->split(QLatin1Char(',')))
        for (const QString &piece : part.trimmed().split(QLatin1Char(';')))
            addresses.append(piece.trimmed());
    return addresses;
}

std::optional<QString> shownWebsite(const std::optional<QString> &website)
{
    const std::optional<QString> text = presentValue(website);
    if (!text)
        return std::nullopt;
    // The prefix is removed from a copy only for the test; the returned text keeps it.
    QString rest = *text;
    rest.remove(QStringLiteral("https://"));
    if (rest.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QUrl> websiteUrl(const QString &website)
{
    QString text = website.trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\\')))
        return std::nullopt;
    if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("https://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

bool canAct(bool isAdmin, bool locked, const QString &userId, const std::optional<QString> &lockedBy,
            const std::optional<QString> &amId)
{
    if (isAdmin || !locked)
        return true;
    // The account manager counts only when no locker is named; a locker who is someone else does
    // not fall back to `amId`.
    const std::optional<QString> locker = presentValue(lockedBy) ? presentValue(lockedBy) : presentValue(amId);
    return locker && !userId.isEmpty() && *locker == userId;
}

qint64 expiryDays(const QDateTime &expiry, const QDateTime &now)
{
    // `secsTo` gives 0 when either time is invalid, so the result is then 0 days.
    const qint64 seconds = now.secsTo(expiry);
    return seconds / (24 * 60 * 60);
}

DetailsArrangement arrangementFor(bool followupsShown, int windowWidth)
{
    // A width of exactly 1300 is already wide.
    const bool narrow = windowWidth < narrowWindowWidth;
    if (followupsShown)
        return narrow ? DetailsArrangement::stackedBesideFollowups : DetailsArrangement::wideBesideFollowups;
    return narrow ? DetailsArrangement::narrowAlone : DetailsArrangement::wideAlone;
}

int userTableWidth(bool followupsShown)
{
    return followupsShown ? 520 : 620;
}

bool usersStacked(bool followupsShown, int windowWidth)
{
    return windowWidth < (followupsShown ? 900 : 1100);
}

int userColumns(bool followupsShown, int windowWidth)
{
    if (usersStacked(followupsShown, windowWidth))
        return 1;
    // The division drops the remainder: alone, 1100 / 620 gives 1 and 1240 / 620 gives 2.
    return std::max(1, windowWidth / userTableWidth(followupsShown));
}

} // namespace CrmCustomerDetailRules
