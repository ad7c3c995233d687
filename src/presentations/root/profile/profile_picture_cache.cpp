/*
 * Answers each request from a kept picture when there is one and otherwise returns a null pixmap,
 * starting a network fetch unless the address is pending or failed. The reply's handler moves the
 * address from m_pending to m_pictures or m_failed and then emits the matching signal, so a
 * listener that asks again at once sees the new state.
 */
#include "profile_picture_cache.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

ProfilePictureCache &ProfilePictureCache::instance()
{
    // Never deleted, so its pixmaps are not destroyed during static destruction, after the
    // application object has gone.
    static auto *cache = new ProfilePictureCache;
    return *cache;
}

ProfilePictureCache::ProfilePictureCache(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

void ProfilePictureCache::forgetFailure(const QString &address)
{
    m_failed.remove(address);
}

void ProfilePictureCache::clear()
{
    m_pictures.clear();
    m_failed.clear();
}

QPixmap ProfilePictureCache::picture(const QString &address)
{
    if (const auto it = m_pictures.constFind(address); it != m_pictures.cend())
        return it.value();
    if (m_pending.contains(address) || m_failed.contains(address))
        return {};
    const QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty()) {
        // Refused without a request or a failed() signal; the caller learns of it through
        // hasFailed().
        m_failed.insert(address);
        return {};
    }
    m_pending.insert(address);
    m_failed.remove(address);
    ++m_fetches;
    QNetworkReply *reply = m_network->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply, address] {
        reply->deleteLater();
        m_pending.remove(address);
        QPixmap pixmap;
        // Data that arrives without a network error but cannot be decoded as an image counts as a
        // failure too.
        const bool ok = reply->error() == QNetworkReply::NoError && pixmap.loadFromData(reply->readAll());
        if (!ok) {
            qDebug().noquote() << "Profile picture not loaded:" << reply->errorString();
            m_failed.insert(address);
            Q_EMIT failed(address);
            return;
        }
        m_pictures.insert(address, pixmap);
        Q_EMIT arrived(address);
    });
    return {};
}
