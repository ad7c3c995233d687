/*
 * Adapts Qt's QNetworkDiskCache to the picture cache interface, storing the raw picture bytes
 * under their address. A write takes two steps, prepare() for a device and insert() to commit it;
 * a read gets a device that the reader must delete.
 */
#include "network_picture_disk_cache.h"

#include <QDateTime>
#include <QIODevice>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QUrl>

NetworkPictureDiskCache::NetworkPictureDiskCache(const QString &directory)
    : m_cache(std::make_unique<QNetworkDiskCache>())
{
    m_cache->setCacheDirectory(directory);
}

NetworkPictureDiskCache::~NetworkPictureDiskCache() = default;

QString NetworkPictureDiskCache::directory() const
{
    return m_cache->cacheDirectory();
}

bool NetworkPictureDiskCache::contains(const QUrl &url) const
{
    return m_cache->metaData(url).isValid();
}

std::optional<QByteArray> NetworkPictureDiskCache::read(const QUrl &url, qint64 maxBytes) const
{
    const std::unique_ptr<QIODevice> device(m_cache->data(url));
    if (!device)
        return std::nullopt;
    // One byte above the cap is asked for, so the caller can tell an oversized picture from one
    // that just fits: with a cap of 100, 101 bytes mean too large.
    return device->read(maxBytes + 1);
}

void NetworkPictureDiskCache::keep(const QUrl &url, const QByteArray &bytes, int keepDays)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    meta.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(keepDays));
    QIODevice *device = m_cache->prepare(meta);
    if (!device)
        return;
    // A short write is aborted through remove(), so no truncated picture becomes an entry; the
    // cache owns the device throughout.
    if (device->write(bytes) != bytes.size()) {
        m_cache->remove(url);
        return;
    }
    m_cache->insert(device);
}

void NetworkPictureDiskCache::remove(const QUrl &url)
{
    m_cache->remove(url);
}

void NetworkPictureDiskCache::clear()
{
    m_cache->clear();
}
