#pragma once

#include <QSet>

#include <QImage>
#include <QObject>
#include <QUrl>

#include <QCoroTask>

#include <optional>

class QNetworkAccessManager;
class QNetworkDiskCache;

// Web pictures through one disk cache in the app's cache folder, keyed by address: a picture
// once fetched is shown from the cache, also offline. A failed request, an error status or a
// body that is no picture gives none (and nothing is kept for it).
class NetworkImageCache final : public QObject {
    Q_OBJECT
public:
    // The process's cache, created on first use.
    [[nodiscard]] static NetworkImageCache &instance();

    explicit NetworkImageCache(const QString &directory, QObject *parent = nullptr);

    QCoro::Task<std::optional<QImage>> image(QUrl url);
    // As image(url), with the address followed by `cacheKeySuffix` as the key: the first request
    // of a key not seen before in this run goes to the network (so a picture replaced under the
    // same address arrives), later ones are served from the cache.
    QCoro::Task<std::optional<QImage>> image(QUrl url, QString cacheKeySuffix);
    // Whether the cache holds a picture for the address.
    [[nodiscard]] bool contains(const QUrl &url) const;
    void clear();
    [[nodiscard]] QString directory() const;

private:
    QNetworkAccessManager *m_network;
    QNetworkDiskCache *m_cache;
    QSet<QString> m_freshKeys;
};
