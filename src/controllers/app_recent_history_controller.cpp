/*
 * Keeps the lists of recently quoted and ordered customers in memory and passes changes on to the
 * stored record. Start-up launches initialLoad() detached: it fills both lists from the record,
 * then has the repository clean old entries, and signals the end even after a failure. The add
 * methods change the list first and write to the repository afterwards, so the lists are current
 * before the write has finished.
 */
#include "app_recent_history_controller.h"

#include "data/repositories/local/recent_history_local_repository.h"
#include "core/detached_task.h"

#include <QDebug>
#include <QPointer>

namespace {

// An entry already listed moves instead of appearing twice: adding B to [A, B, C] gives [B, A, C].
void moveToFront(QList<RecentCustomerEntry> &list, const RecentCustomerEntry &entry)
{
    const qsizetype at = list.indexOf(entry);
    if (at >= 0)
        list.removeAt(at);
    list.prepend(entry);
}

// Works for both stored entry types, since it reads only customerId and type; the stored order is
// kept.
template<class E>
QList<RecentCustomerEntry> entriesOf(const QList<E> &stored)
{
    QList<RecentCustomerEntry> entries;
    for (const E &entry : stored)
        entries.append({entry.customerId, entry.type});
    return entries;
}

template<class Write>
QCoro::Task<void> storeQuietly(Write write)
{
    // The callable was taken by value, so it lives in this coroutine's frame until the write has
    // ended.
    try {
        co_await write();
    } catch (const std::exception &error) {
        qDebug().noquote() << "Recent customers not stored:" << error.what();
    }
}

} // namespace

AppRecentHistoryController::AppRecentHistoryController()
    : m_repository(std::make_unique<RecentHistoryLocalRepository>())
{
}

AppRecentHistoryController::~AppRecentHistoryController() = default;

void AppRecentHistoryController::onInit()
{
    Controller::onInit();
    launchDetached(initialLoad(), QStringLiteral("AppRecentHistoryController"), QStringLiteral("initial load"));
}

QCoro::Task<void> AppRecentHistoryController::initialLoad()
{
    QPointer<AppRecentHistoryController> self(this);
    try {
        co_await loadAppModulesRecentHistory();
        // The controller may be destroyed during the wait, so the guard is asked before members
        // are used again.
        if (!self)
            co_return;
        co_await m_repository->autoCleanRecentHistory();
    } catch (const std::exception &error) {
        qDebug().noquote() << "Recent customers not loaded:" << error.what();
    }
    if (self)
        emit initialLoadFinished();
}

QCoro::Task<void> AppRecentHistoryController::loadAppModulesRecentHistory()
{
    QPointer<AppRecentHistoryController> self(this);
    const std::optional<RecentHistoryLocalModel> record = co_await m_repository->getRecentHistory();
    if (!self)
        co_return;
    // Cleared only after the read succeeded: a failed read keeps the old lists, while a missing
    // record empties them.
    m_recentQuotedCustomers.clear();
    m_recentOrderedCustomers.clear();
    if (!record)
        co_return;
    m_recentQuotedCustomers = entriesOf(record->quotedCustomers);
    m_recentOrderedCustomers = entriesOf(record->orderedCustomers);
}

QCoro::Task<void> AppRecentHistoryController::addRecentQuotedCustomer(QString id, QString type)
{
    moveToFront(m_recentQuotedCustomers, {id, type});
    auto *repository = m_repository.get();
    auto write = [=] { return repository->replaceQuotedCustomer({QDateTime::currentDateTime(), id, type}); };
    co_await storeQuietly(std::move(write));
}

QCoro::Task<void> AppRecentHistoryController::addRecentOrderedCustomer(QString id, QString type)
{
    moveToFront(m_recentOrderedCustomers, {id, type});
    auto *repository = m_repository.get();
    auto write = [=] { return repository->replaceOrderedCustomer({QDateTime::currentDateTime(), id, type}); };
    co_await storeQuietly(std::move(write));
}
