/*
 * Turns changes of two observed properties, the catalog and the synchronisation state, into calls
 * of one callback. Catalog changes pass through a restartable timer, the end of a run does not,
 * and both paths meet in refreshSoon().
 */
#include "catalog_refresh_rule.h"

#include "controllers/app_controller.h"
#include "controllers/products_controller.h"

#include <QTimer>

CatalogRefreshRule::CatalogRefreshRule(QObject *owner, std::function<void()> refresh)
    : QObject(owner), m_refresh(std::move(refresh)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CatalogRefreshRule::refreshSoon);
    m_catalogNotifier = ProductsController::instance().bindableProducts().addNotifier([this] { onCatalogChanged(); });
    m_syncingNotifier = AppController::instance().bindableIsSyncing().addNotifier([this] {
        if (!AppController::instance().isSyncing())
            refreshSoon();
    });
}

std::chrono::milliseconds &CatalogRefreshRule::delay()
{
    static std::chrono::milliseconds value{3000};
    return value;
}

bool CatalogRefreshRule::isPending() const
{
    return m_timer->isActive();
}

void CatalogRefreshRule::onCatalogChanged()
{
    if (!AppController::instance().isFirstSyncDone())
        return;
    // Starting a running timer restarts it: changes at 0, 1 and 2 s give one timeout, at 5 s.
    m_timer->start(delay());
}

void CatalogRefreshRule::refreshSoon()
{
    // With this object as context, a queued call is dropped if the rule is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (m_refresh)
            m_refresh();
    });
}
