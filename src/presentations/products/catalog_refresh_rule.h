#pragma once

#include <QObject>
#include <QPropertyNotifier>

#include <chrono>
#include <functional>

class QTimer;

// The refresh of a catalog listing page. Once the first complete synchronisation is done, every
// change of the catalog restarts a timer (3 s); when it fires the page is refreshed on the next
// turn of the event loop. The end of every synchronisation run refreshes at once as well, so a
// page opened while the first run was filling the catalog does not keep its placeholders. The
// rule ends with its owner.
class CatalogRefreshRule final : public QObject {
    Q_OBJECT
public:
    CatalogRefreshRule(QObject *owner, std::function<void()> refresh);

    // The quiet time after the last catalog change (tests shorten it).
    [[nodiscard]] static std::chrono::milliseconds &delay();

    [[nodiscard]] bool isPending() const;

private:
    void onCatalogChanged();
    void refreshSoon();

    std::function<void()> m_refresh;
    QTimer *m_timer;
    QPropertyNotifier m_catalogNotifier;
    QPropertyNotifier m_syncingNotifier;
};
