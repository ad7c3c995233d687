#include "network_image_cache.h"

#include "http_client.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent>

#include <QCoroFuture>
#include <QCoroNetworkReply>

#include <memory>

namespace {
// Pictures are kept whatever the server says of freshness; the cache's size limit evicts them.
constexpr int keepDays = 3650;

std::optional<QImage> decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    return picture;
}
} // namespace

NetworkImageCache &NetworkImageCache::instance()
{
    static NetworkImageCache *cache = new NetworkImageCache(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/network_images"));
    return *cache;
}

NetworkImageCache::NetworkImageCache(const QString &directory, QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_cache(new QNetworkDiskCache(this))
{
    QDir().mkpath(directory);
    m_cache->setCacheDirectory(directory);
    m_network->setCache(m_cache);
}

QString NetworkImageCache::directory() const
{
    return m_cache->cacheDirectory();
}

bool NetworkImageCache::contains(const QUrl &url) const
{
    return m_cache->metaData(url).isValid();
}

void NetworkImageCache::clear()
{
    m_cache->clear();
}

QCoro::Task<std::optional<QImage>> NetworkImageCache::image(QUrl url)
{
    co_return co_await image(std::move(url), QString());
}

QCoro::Task<std::optional<QImage>> NetworkImageCache::image(QUrl url, QString cacheKeySuffix)
{
    if (!url.isValid() || url.isRelative()
        || !(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        co_return std::nullopt;
    const QString key = url.toString() + cacheKeySuffix;
    const bool fresh = !cacheKeySuffix.isEmpty() && !m_freshKeys.contains(key);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         fresh ? QNetworkRequest::PreferNetwork : QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(int(HttpClient::defaultTransferTimeout().count()));
    QPointer<NetworkImageCache> self(this);
    std::unique_ptr<QNetworkReply> reply(m_network->get(request));
    co_await reply.get();
    if (!self)
        co_return std::nullopt;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    if (reply->error() != QNetworkReply::NoError || (!fromCache && (status < 200 || status > 299))) {
        m_cache->remove(url);
        co_return std::nullopt;
    }
    const QByteArray bytes = reply->readAll();
    auto decoding = QtConcurrent::run(decode, bytes);
    std::optional<QImage> picture = co_await decoding;
    if (!self)
        co_return std::nullopt;
    if (!picture) {
        m_cache->remove(url); // a body that is no picture is not kept
        co_return std::nullopt;
    }
    if (!fromCache) {
        QNetworkCacheMetaData meta = m_cache->metaData(url);
        if (meta.isValid()) {
            meta.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(keepDays));
            m_cache->updateMetaData(meta);
        }
    }
    if (!cacheKeySuffix.isEmpty())
        m_freshKeys.insert(key);
    co_return picture;
}
