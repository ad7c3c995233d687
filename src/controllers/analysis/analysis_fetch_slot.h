#pragma once

#include "core/shared_result.h"
#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"

#include <QProperty>

#include <functional>
#include <optional>

// One stored analysis of an analysis controller: where its running fetch is stored, how a subject
// and the filters become its request, the fetch that sends the request, and what the stored fetch
// was made for (the subject the reactions last opened, the filters it was fetched with).
template<typename Subject, typename Request, typename Model>
class AnalysisFetchSlot final {
public:
    using Result = SharedResult<Model>;
    using Rule = Request (*)(const Subject &, const GraphAnalysisFiltersParamsEntity &);
    using Fetch = std::function<QCoro::Task<Model>(Request)>;

    // `fetch` is a member of `owner`, called on it for every fetch.
    template<typename Owner>
    AnalysisFetchSlot(QProperty<std::optional<Result>> &stored, Rule rule, Owner *owner,
                      QCoro::Task<Model> (Owner::*fetch)(Request))
        : m_stored(stored), m_rule(rule),
          m_fetch([owner, fetch](Request request) { return (owner->*fetch)(std::move(request)); })
    {
    }

    // Builds the request at once and stores the running fetch, before it completes.
    void fetch(const Subject &subject, const GraphAnalysisFiltersParamsEntity &filters)
    {
        const Request request = m_rule(subject, filters);
        typename Result::Body body = [fetch = m_fetch, request]() { return fetch(request); };
        m_fetchFilters = filters;
        m_stored = Result::start(std::move(body));
    }
    // Fetches and remembers the subject, unless the stored analysis is already that subject's.
    void open(const Subject &subject, const GraphAnalysisFiltersParamsEntity &filters)
    {
        if (m_stored.value().has_value() && m_lastSubject == subject)
            return;
        remember(subject, filters);
    }
    // Fetches and remembers the subject, whatever is stored.
    void remember(const Subject &subject, const GraphAnalysisFiltersParamsEntity &filters)
    {
        fetch(subject, filters);
        m_lastSubject = subject;
    }
    // Fetches the subject, if any, when nothing is stored or the stored fetch took other filters.
    void follow(const std::optional<Subject> &subject, const GraphAnalysisFiltersParamsEntity &filters)
    {
        if (subject && (!m_stored.value().has_value() || m_fetchFilters != filters))
            fetch(*subject, filters);
    }
    // Fetches the subject again, if any.
    void refresh(const std::optional<Subject> &subject, const GraphAnalysisFiltersParamsEntity &filters)
    {
        if (subject)
            fetch(*subject, filters);
    }
    // Drops the stored analysis and what it was made for.
    void clear()
    {
        m_stored = std::nullopt;
        m_lastSubject.reset();
        m_fetchFilters.reset();
    }

private:
    QProperty<std::optional<Result>> &m_stored;
    Rule m_rule;
    Fetch m_fetch;
    std::optional<Subject> m_lastSubject;
    std::optional<GraphAnalysisFiltersParamsEntity> m_fetchFilters;
};
