#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class PictureDiskCache;

// Every web picture of the app, through one disk cache in the app's cache folder keyed by
// address: a picture once fetched is shown from the cache, also offline. Pictures come through
// the HTTP client, each within its own size cap and overall deadline, and only over https or
// from the configured hosts. A failed request, an error status or a body that is no picture
// gives none (and nothing is kept for it).
class NetworkImageCache final : public QObject {
    Q_OBJECT
public:
    // The most bytes one picture may have, and how long its whole transfer may take.
    static constexpr qint64 kMaxPictureBytes = qint64(20) * 1024 * 1024;
    static constexpr std::chrono::milliseconds kPictureDeadline{std::chrono::minutes(2)};

    // The process's cache, created on first use.
    [[nodiscard]] static NetworkImageCache &instance();

    explicit NetworkImageCache(const QString &directory, QObject *parent = nullptr);
    ~NetworkImageCache() override;

    // Whether a picture may be fetched from the address: http(s) on a configured host, or https.
    [[nodiscard]] static bool mayFetch(const QUrl &url);

    QCoro::Task<std::optional<QImage>> image(QUrl url);
    // As image(url), with the address followed by `cacheKeySuffix` as the key: the first request
    // of a key not seen before in this run goes to the network (so a picture replaced under the
    // same address arrives), later ones are served from the cache.
    QCoro::Task<std::optional<QImage>> image(QUrl url, QString cacheKeySuffix);

    // For painters that cannot wait: the picture of the address once it has arrived in this run;
    // starts its fetch otherwise (arrived() or failed() follows). An address that failed is not
    // fetched again until its failure is forgotten (a new view of it).
    [[nodiscard]] QImage heldPicture(const QString &address);
    [[nodiscard]] bool hasFailed(const QString &address) const { return m_failed.contains(address); }
    [[nodiscard]] int fetchCount() const { return m_fetches; }
    void forgetFailure(const QString &address);

    // Whether the cache holds a picture for the address.
    [[nodiscard]] bool contains(const QUrl &url) const;
    // Forgets every picture, on disk and held.
    void clear();
    [[nodiscard]] QString directory() const;
    // Replaces the per-picture cap and deadline; zero or negative values restore the constants.
    void setLimits(qint64 maxPictureBytes, std::chrono::milliseconds deadline);

Q_SIGNALS:
    void arrived(const QString &address);
    void failed(const QString &address);

private:
    QCoro::Task<void> hold(QString address);
    [[nodiscard]] std::optional<QByteArray> cachedBytes(const QUrl &url) const;
    void keep(const QUrl &url, const QByteArray &bytes);
    void forget(const QUrl &url);
    // The pictures on disk, opened on first use, with the network library. None when that
    // library cannot be loaded: nothing is kept.
    [[nodiscard]] PictureDiskCache *disk() const;

    QString m_directory;
    mutable std::unique_ptr<PictureDiskCache> m_disk;
    mutable bool m_diskOpened = false;
    QSet<QString> m_freshKeys;
    QHash<QString, QImage> m_held;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
    int m_fetches = 0;
    qint64 m_maxPictureBytes = kMaxPictureBytes;
    std::chrono::milliseconds m_deadline = kPictureDeadline;
};
