#include "web_address.h"

#include "core/env.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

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
    if (!scheme.match(text).hasMatch()) {
        const QUrl joined(of(text));
        if (!isWebScheme(joined))
            return std::nullopt;
        return joined.toString();
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !isWebScheme(url) || !url.userInfo().isEmpty())
        return std::nullopt;
    if (!configuredHosts().contains(url.host().toLower()) || isDowngrade(url))
        return std::nullopt;
    return url.toString();
}
