/*
 * Builds addresses below the configured web server and decides which locations given by the
 * back-end may be fetched. configuredAddresses() reads the configuration afresh on each call and
 * feeds both configuredHosts() and isDowngrade(); serverLocation() uses those two for absolute
 * locations and of() for relative ones. isLoopbackHost() stands apart: it parses the host text
 * with the IPv4 and IPv6 helpers above it and looks nothing up.
 */
#include "web_address.h"

#include "core/env.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>

QString WebAddress::join(const QString &base, const QString &relative)
{
    qsizetype from = 0;
    while (from < relative.size() && relative.at(from) == QLatin1Char('/'))
        ++from;
    if (base.isEmpty())
        return relative.mid(from);
    qsizetype to = base.size();
    while (to > 0 && base.at(to - 1) == QLatin1Char('/'))
        --to;
    return base.left(to) + QLatin1Char('/') + relative.mid(from);
}

QString WebAddress::base()
{
    return Env::value(QStringLiteral("VTX_WEB_BASE_URL"));
}

QString WebAddress::of(const QString &relative)
{
    return join(base(), relative);
}

namespace {

bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// The web server's address and those of the back-end's endpoints, as configured.
QList<QUrl> configuredAddresses()
{
    QList<QUrl> addresses;
    const auto add = [&addresses](const QString &address) {
        const QUrl url(address.trimmed());
        // An empty or non-web value is left out without an error, so one bad key does not spoil
        // the rest.
        if (isWebScheme(url))
            addresses.append(url);
    };
    add(WebAddress::base());
    for (const QString &key : Env::keys()) {
        if (key.endsWith(QLatin1String("_API_URL")))
            add(Env::value(key));
    }
    return addresses;
}

} // namespace

QStringList WebAddress::configuredHosts()
{
    QStringList hosts;
    for (const QUrl &url : configuredAddresses()) {
        // Hosts are kept in lower case, once each, the web server's first. Port and path are
        // dropped, so callers compare by host name alone.
        if (!hosts.contains(url.host().toLower()))
            hosts.append(url.host().toLower());
    }
    return hosts;
}

bool WebAddress::isDowngrade(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    const QList<QUrl> addresses = configuredAddresses();
    // Every configured address is looked at, so a host configured with both http and https still
    // counts as https. Ports play no part.
    return std::any_of(addresses.cbegin(), addresses.cend(), [&url](const QUrl &configured) {
        return configured.host().compare(url.host(), Qt::CaseInsensitive) == 0
               && configured.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    });
}

std::optional<QString> WebAddress::serverLocation(const QString &location)
{
    const QString text = location.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A scheme ("http:", "file:", "qrc:") makes the location absolute; a Windows drive letter too.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // "//other.host/x" has no scheme and comes through here: join() strips its slashes, which
    // makes it a path below the base instead of another host.
    if (!scheme.match(text).hasMatch()) {
        const QUrl joined(of(text));
        if (!isWebScheme(joined))
            return std::nullopt;
        return joined.toString();
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !isWebScheme(url) || !url.userInfo().isEmpty())
        return std::nullopt;
    // The host must match in full: a configured "example.com" does not admit "cdn.example.com".
    if (!configuredHosts().contains(url.host().toLower()) || isDowngrade(url))
        return std::nullopt;
    return url.toString();
}

namespace {

// The four parts of an IPv4 address written as four decimal numbers of 0 to 255.
std::optional<std::array<int, 4>> ipv4Parts(QStringView text)
{
    std::array<int, 4> parts{};
    int count = 0;
    for (const QStringView part : text.split(u'.')) {
        // The count test keeps a fifth number from being written past the array. Empty pieces
        // refuse "1..2.3", and three digits at most keep the value far from overflow.
        if (count == 4 || part.isEmpty() || part.size() > 3)
            return std::nullopt;
        int value = 0;
        for (const QChar ch : part) {
            if (ch < u'0' || ch > u'9')
                return std::nullopt;
            value = value * 10 + (ch.unicode() - u'0');
        }
        if (value > 255)
            return std::nullopt;
        parts[count++] = value;
    }
    if (count != 4)
        return std::nullopt;
    return parts;
}

// The 16-bit groups of one side of an IPv6 address's "::" (all of it when it has none), an IPv4
// address allowed as its last two groups.
bool appendIpv6Groups(QStringView text, bool endsAddress, QList<int> &groups)
{
    // An empty side is legal, as in "::1" with nothing before the gap. A wholly empty address is
    // refused later by the group count.
    if (text.isEmpty())
        return true;
    const QList<QStringView> pieces = text.split(u':');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QStringView piece = pieces.at(i);
        if (endsAddress && i == pieces.size() - 1 && piece.contains(u'.')) {
            const std::optional<std::array<int, 4>> v4 = ipv4Parts(piece);
            if (!v4)
                return false;
            groups << ((*v4)[0] << 8 | (*v4)[1]) << ((*v4)[2] << 8 | (*v4)[3]);
            continue;
        }
        constexpr qsizetype groupDigits = 4;
        if (piece.isEmpty() || piece.size() > groupDigits)
            return false;
        int group = 0;
        for (const QChar ch : piece) {
            // The place of the character in the string is its value, so "fF" gives 15 * 16 + 15 =
            // 255.
            const int digit = QStringLiteral("0123456789abcdef").indexOf(ch, 0, Qt::CaseInsensitive);
            if (digit < 0)
                return false;
            group = group * 16 + digit;
        }
        groups << group;
    }
    return true;
}

// The eight groups of an IPv6 address in text, zone left out; none when the text is no IPv6 address.
std::optional<QList<int>> ipv6Groups(QStringView text)
{
    if (const qsizetype zone = text.indexOf(u'%'); zone >= 0)
        text = text.left(zone);
    constexpr int groupCount = 8;
    const qsizetype gap = text.indexOf(QStringView(u"::"));
    QList<int> head;
    QList<int> tail;
    if (gap < 0) {
        if (!appendIpv6Groups(text, true, head) || head.size() != groupCount)
            return std::nullopt;
        return head;
    }
    const QStringView after = text.mid(gap + 2);
    // A second gap would be ambiguous and is refused. Eight written groups beside a gap are
    // refused too, since the gap must stand for at least one group.
    if (after.contains(QStringView(u"::")) || !appendIpv6Groups(text.left(gap), false, head)
        || !appendIpv6Groups(after, true, tail) || head.size() + tail.size() >= groupCount)
        return std::nullopt;
    // Zeroes fill the gap up to eight groups: "1::2:3" has a head of 1 and a tail of 2, so the
    // head grows to 6 before the tail follows.
    head.resize(groupCount - tail.size(), 0);
    head << tail;
    return head;
}

} // namespace

bool WebAddress::isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    constexpr int loopbackNet = 127;
    // Only an IPv6 address holds a colon. Any other host name fails the IPv4 parse and is no
    // loopback; names are not resolved.
    if (!host.contains(u':')) {
        const std::optional<std::array<int, 4>> v4 = ipv4Parts(host);
        return v4 && (*v4)[0] == loopbackNet;
    }
    const std::optional<QList<int>> groups = ipv6Groups(host);
    if (!groups)
        return false;
    const QList<int> &g = *groups;
    // Indexing is in range because ipv6Groups() returns exactly eight groups or none.
    const bool zeroesUpToFive = std::all_of(g.cbegin(), g.cbegin() + 5, [](int group) { return group == 0; });
    constexpr int mappedMark = 0xffff;
    const bool mappedLoopback = zeroesUpToFive && g.at(5) == mappedMark && (g.at(6) >> 8) == loopbackNet;
    const bool ipv6Loopback = zeroesUpToFive && g.at(5) == 0 && g.at(6) == 0 && g.at(7) == 1;
    return mappedLoopback || ipv6Loopback;
}
