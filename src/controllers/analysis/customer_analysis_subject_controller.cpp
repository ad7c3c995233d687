/*
 * Keeps the gate that derived controllers ask before a fetch: onInit opens it, stopAndForget shuts
 * it before clearing the customer, and the session is asked afresh at each call.
 */
#include "customer_analysis_subject_controller.h"

#include "core/session.h"
#include "data/repositories/remote/analysis/analysis_remote_repository.h"

const GraphAnalysisFiltersParamsEntity CustomerAnalysisSubjectController::defaultFilters{};

CustomerAnalysisSubjectController::CustomerAnalysisSubjectController()
    : m_repository(std::make_unique<AnalysisRemoteRepository>())
{
}

// Defined here because the header only forward-declares the repository, whose full type the
// unique_ptr needs to destroy it.
CustomerAnalysisSubjectController::~CustomerAnalysisSubjectController() = default;

void CustomerAnalysisSubjectController::onInit()
{
    m_reactionsActive = true;
}

bool CustomerAnalysisSubjectController::reactionsMayFetch() const
{
    return m_reactionsActive && Session::current().isSignedIn();
}

void CustomerAnalysisSubjectController::stopAndForget()
{
    m_reactionsActive = false;
    m_customerAnalysisParams = std::nullopt;
}
