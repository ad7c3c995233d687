#pragma once

#include "core/controller_registry.h"
#include "controllers/recent_customer_entry.h"

#include <QList>

#include <memory>

class RecentHistoryLocalRepository;
namespace QCoro {
template<typename T>
class Task;
}

// Recently quoted and recently ordered customers, newest first, kept in memory and in the stored
// recent-history record. Plain lists, shared by every user of the machine (not cleared at
// sign-out).
class AppRecentHistoryController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(AppRecentHistoryController)
public:
    AppRecentHistoryController();
    ~AppRecentHistoryController() override;

    // Loads both lists, then cleans the stored record of old entries without waiting for it.
    void onInit() override;
    QCoro::Task<void> loadAppModulesRecentHistory();
    // Move the customer to the front of the list in memory, then update the stored list; a
    // failure of the stored update goes to the debug log only.
    QCoro::Task<void> addRecentQuotedCustomer(QString id, QString type);
    QCoro::Task<void> addRecentOrderedCustomer(QString id, QString type);

    // The customers last quoted and ordered for, the latest first.
    [[nodiscard]] const QList<RecentCustomerEntry> &recentQuotedCustomers() const { return m_recentQuotedCustomers; }
    [[nodiscard]] const QList<RecentCustomerEntry> &recentOrderedCustomers() const { return m_recentOrderedCustomers; }

signals:
    // The start-up load (and its clean-up) has finished, successfully or not.
    void initialLoadFinished();

private:
    QCoro::Task<void> initialLoad();

    std::unique_ptr<RecentHistoryLocalRepository> m_repository;
    QList<RecentCustomerEntry> m_recentQuotedCustomers;
    QList<RecentCustomerEntry> m_recentOrderedCustomers;
};
