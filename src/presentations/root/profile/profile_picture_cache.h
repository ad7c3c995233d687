#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>

class QNetworkAccessManager;

// Pictures by their address: each address is fetched once and kept for the session; views ask
// again whenever they rebuild and get the kept picture at once.
class ProfilePictureCache final : public QObject {
    Q_OBJECT
public:
    static ProfilePictureCache &instance();

    // The picture when it has arrived; starts the fetch otherwise. An address that failed is
    // not fetched again until its failure is forgotten (a new view of it).
    [[nodiscard]] QPixmap picture(const QString &address);
    [[nodiscard]] bool hasFailed(const QString &address) const { return m_failed.contains(address); }
    [[nodiscard]] int fetchCount() const { return m_fetches; }
    void forgetFailure(const QString &address);
    void clear();

Q_SIGNALS:
    void arrived(const QString &address);
    void failed(const QString &address);

private:
    explicit ProfilePictureCache(QObject *parent = nullptr);

    QNetworkAccessManager *m_network = nullptr;
    QHash<QString, QPixmap> m_pictures;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
    int m_fetches = 0;
};
