#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"

#include <QCoroTask>

#include <memory>

class CrashAnalyticsRepository;
class ErrorLogRemoteModel;

// Holds the error-report repository and notes a damaged database for the repair at exit.
class CrashAnalyticsManager final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(CrashAnalyticsManager)
public:
    CrashAnalyticsManager();
    ~CrashAnalyticsManager() override;

    QCoro::Task<void> reportError(const ErrorLogRemoteModel &report);
    void setDatabaseCorrupted();
    [[nodiscard]] bool databaseCorrupted() const;

private:
    std::unique_ptr<CrashAnalyticsRepository> m_repository;
};
