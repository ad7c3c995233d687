#include "test_support.h"

#include "core/env.h"
#include "loopback_http_server.h"

#include <QUrl>

namespace TestSupport {

void useServerForAllEndpoints(const LoopbackHttpServer &server)
{
    Env::load();
    QByteArray text;
    for (const QString &key : Env::keys()) {
        QString value = Env::value(key);
        const QUrl url(value);
        if ((key.endsWith(QLatin1String("_API_URL")) || key == QLatin1String("PRODUCTS_CATEGORY_MENU")) && url.isValid())
            value = server.url(url.path());
        text += (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    }
    Env::loadFromText(text);
}

void setEnvValue(const QString &key, const QString &value)
{
    QByteArray text;
    for (const QString &k : Env::keys())
        if (k != key)
            text += (k + QLatin1Char('=') + Env::value(k) + QLatin1Char('\n')).toUtf8();
    text += (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    Env::loadFromText(text);
}

} // namespace TestSupport
