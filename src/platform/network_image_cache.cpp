/*
 * Fetches web pictures over HTTP, decodes them away from the caller and keeps their original bytes
 * on disk. image() is the one path to disk and network: it checks the address, tries the disk
 * unless a suffixed key is new in this run, then downloads, decodes and stores. heldPicture()
 * serves callers that cannot wait: it starts hold(), which awaits image() and files the result as
 * held or failed before signalling. Code after each co_await first checks that the cache object
 * still exists.
 */
#include "network_image_cache.h"

#include "core/app_workers.h"
#include "core/detached_task.h"
#include "core/web_address.h"
#include "http_client.h"
#include "http_transport.h"
#include "picture_disk_cache.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>

#include <QCoroFuture>

#include <memory>

namespace {
// Pictures are kept whatever the server says of freshness; the cache's size limit evicts them.
constexpr int keepDays = 3650;

std::optional<QImage> decodePicture(const QByteArray &bytes)
{
    // The image format is detected from the content, and bytes that do not decode give nullopt
    // instead of a null QImage.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    return picture;
}

// Takes the bytes by value, so they belong to the coroutine and do not depend on the caller's copy
// while the decoding runs.
QCoro::Task<std::optional<QImage>> decodeAside(QByteArray bytes)
{
    auto decoding = AppWorkers::run(decodePicture, std::move(bytes));
    co_return co_await decoding;
}
} // namespace

NetworkImageCache &NetworkImageCache::instance()
{
    // Allocated once and not deleted, so no static destructor tears it down at exit while
    // something may still refer to it.
    static NetworkImageCache *cache = new NetworkImageCache(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/network_images"));
    return *cache;
}

NetworkImageCache::NetworkImageCache(const QString &directory, QObject *parent)
    : QObject(parent), m_directory(directory)
{
    QDir().mkpath(directory);
}

NetworkImageCache::~NetworkImageCache() = default;

PictureDiskCache *NetworkImageCache::disk() const
{
    if (!m_diskOpened) {
        // Set before the attempt, so a transport that cannot be had is tried once and not again on
        // each call; callers must expect a null result.
        m_diskOpened = true;
        if (HttpTransport *transport = HttpTransport::instance())
            m_disk = transport->pictureCache(m_directory);
    }
    return m_disk.get();
}

bool NetworkImageCache::mayFetch(const QUrl &url)
{
    // Addresses carrying a user name or password are refused even over https.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && WebAddress::configuredHosts().contains(url.host().toLower())
           && !WebAddress::isDowngrade(url);
}

QString NetworkImageCache::directory() const
{
    return disk() ? disk()->directory() : m_directory;
}

bool NetworkImageCache::contains(const QUrl &url) const
{
    return disk() && disk()->contains(url);
}

void NetworkImageCache::clear()
{
    if (disk())
        disk()->clear();
    m_freshKeys.clear();
    m_held.clear();
    m_failed.clear();
}

void NetworkImageCache::setLimits(qint64 maxPictureBytes, std::chrono::milliseconds deadline)
{
    m_maxPictureBytes = maxPictureBytes > 0 ? maxPictureBytes : kMaxPictureBytes;
    m_deadline = deadline.count() > 0 ? deadline : kPictureDeadline;
}

std::optional<QByteArray> NetworkImageCache::cachedBytes(const QUrl &url) const
{
    std::optional<QByteArray> bytes = disk() ? disk()->read(url, m_maxPictureBytes) : std::nullopt;
    // The read may return one byte above the cap, which marks an oversized entry; it counts as not
    // kept, as does an empty one.
    if (!bytes || bytes->isEmpty() || bytes->size() > m_maxPictureBytes)
        return std::nullopt;
    return bytes;
}

void NetworkImageCache::keep(const QUrl &url, const QByteArray &bytes)
{
    if (disk())
        disk()->keep(url, bytes, keepDays);
}

void NetworkImageCache::forget(const QUrl &url)
{
    if (disk())
        disk()->remove(url);
}

QCoro::Task<std::optional<QImage>> NetworkImageCache::image(QUrl url)
{
    co_return co_await image(std::move(url), QString());
}

QCoro::Task<std::optional<QImage>> NetworkImageCache::image(QUrl url, QString cacheKeySuffix)
{
    if (!mayFetch(url))
        co_return std::nullopt;
    const QString key = url.toString() + cacheKeySuffix;
    // The suffix counts only for this run's freshness, since the disk entry goes by the bare
    // address. With the suffix "#2", the first call skips the disk and downloads; once that
    // succeeds the key is in m_freshKeys and the next call reads the disk.
    const bool fresh = !cacheKeySuffix.isEmpty() && !m_freshKeys.contains(key);
    QPointer<NetworkImageCache> self(this);
    if (!fresh) {
        if (std::optional<QByteArray> kept = cachedBytes(url)) {
            std::optional<QImage> picture = co_await decodeAside(std::move(*kept));
            if (!self)
                co_return std::nullopt;
            if (picture)
                co_return picture;
        }
        forget(url); // unreadable or no picture: fetched again
    }

    HttpRequest request(url.toString(QUrl::FullyEncoded));
    request.maxReplyBytes = m_maxPictureBytes;
    request.deadline = m_deadline;
    QByteArray bytes;
    // The failure is carried out of the handler because co_await is not allowed inside a catch
    // block, and the fallback below has to wait for a decoding.
    std::optional<HttpFailureKind> failure;
    try {
        HttpClient client;
        HttpReply reply = co_await client.get(std::move(request));
        bytes = std::move(reply.body);
    } catch (const HttpClientFailure &error) {
        failure = error.kind();
    }
    if (!self)
        co_return std::nullopt;
    if (failure) {
        // Offline, a picture kept from an earlier run still shows; one the server no longer has
        // goes.
        std::optional<QByteArray> kept;
        // A bad response drops the old entry, while other failure kinds fall back to it. Without a
        // fresh key the disk was already tried above, so there is nothing to fall back to.
        if (fresh && *failure != HttpFailureKind::badResponse)
            kept = cachedBytes(url);
        if (kept) {
            std::optional<QImage> picture = co_await decodeAside(std::move(*kept));
            if (!self)
                co_return std::nullopt;
            if (picture)
                co_return picture;
        }
        forget(url);
        co_return std::nullopt;
    }
    if (!self)
        co_return std::nullopt;
    std::optional<QImage> picture = co_await decodeAside(bytes);
    if (!self)
        co_return std::nullopt;
    if (!picture) {
        forget(url); // a body that is no picture is not kept
        co_return std::nullopt;
    }
    // Stored only after a successful decoding, and the key is marked fresh last, so a failed
    // download leaves the next call with this suffix going to the network again.
    keep(url, bytes);
    if (!cacheKeySuffix.isEmpty())
        m_freshKeys.insert(key);
    co_return picture;
}

void NetworkImageCache::forgetFailure(const QString &address)
{
    m_failed.remove(address);
}

QImage NetworkImageCache::heldPicture(const QString &address)
{
    if (const auto it = m_held.constFind(address); it != m_held.cend())
        return it.value();
    if (m_pending.contains(address) || m_failed.contains(address))
        return {};
    // Marked before the launch because the coroutine starts running at once: for a refused address
    // hold() can finish inside this call, and a later insert would leave the address pending for
    // good.
    m_pending.insert(address);
    ++m_fetches;
    launchDetached(hold(address), QStringLiteral("network image cache"), QStringLiteral("a held picture"));
    return {};
}

QCoro::Task<void> NetworkImageCache::hold(QString address)
{
    QPointer<NetworkImageCache> self(this);
    const std::optional<QImage> picture = co_await image(QUrl(address));
    if (!self)
        co_return;
    // The outcome is recorded before the signal goes out, so a slot that calls heldPicture() or
    // hasFailed() sees the final state and starts no second fetch.
    m_pending.remove(address);
    if (!picture) {
        m_failed.insert(address);
        Q_EMIT failed(address);
        co_return;
    }
    m_held.insert(address, *picture);
    Q_EMIT arrived(address);
}
