#include "crash_analytics_manager.h"

#include "data/models/remote/error_log_remote_model.h"
#include "data/repositories/remote/crash_analytics_repository.h"
#include "data/store/app_database.h"

CrashAnalyticsManager::CrashAnalyticsManager() : m_repository(std::make_unique<CrashAnalyticsRepository>()) {}

CrashAnalyticsManager::~CrashAnalyticsManager() = default;

QCoro::Task<void> CrashAnalyticsManager::reportError(const ErrorLogRemoteModel &report)
{
    co_await m_repository->reportError(report);
}

void CrashAnalyticsManager::setDatabaseCorrupted()
{
    // The database keeps the flag of this run; the repair at exit reads and clears it.
    AppDatabase::setCorruptionSeen(true);
}

bool CrashAnalyticsManager::databaseCorrupted() const
{
    return AppDatabase::corruptionSeen();
}
