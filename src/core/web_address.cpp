#include "web_address.h"

#include "core/env.h"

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
