#pragma once

#include "core/controller.h"
#include "data/models/entities/filters/quote_order_matrix_filters_params_entity.h"

#include <QBindable>
#include <QProperty>
#include <QStringList>

#include <optional>

// What the quote and the order matrix share about their filters: the current filter record, the
// refresh flag their pages rebuild on, the chosen status chip, and which date-dependent lists
// are still valid (a page computes a dropped one again from the record).
class QuoteOrderMatrixFiltersHolder : public Controller {
    Q_OBJECT
public:
    // The matrix's tab names in order; tab 0 is where grouping and account managers apply.
    [[nodiscard]] virtual QStringList tabNames() const = 0;
    // The tabs whose lists depend on the date filters.
    [[nodiscard]] virtual QStringList dateDependentTabs() const = 0;

    [[nodiscard]] const QuoteOrderMatrixFiltersParamsEntity &filters() const { return m_filters; }
    // Replaces the record (the filter panel does, on every change).
    void setFilters(QuoteOrderMatrixFiltersParamsEntity record) { m_filters = std::move(record); }
    // Gives the record a date selection of its own when it has none (the page does, when made).
    void ensureDateSelection();

    [[nodiscard]] bool refresh() const { return m_refresh.value(); }
    [[nodiscard]] QBindable<bool> bindableRefresh() { return &m_refresh; }
    // The lists depending on dates are dropped and the pages rebuild.
    void publish();

    // Whether the tab's date-dependent list is still valid; a page marks it valid once computed.
    [[nodiscard]] bool hasDateDependentList(const QString &tab) const { return m_validLists.contains(tab); }
    void setDateDependentListReady(const QString &tab);
    void dropDateDependentLists() { m_validLists.clear(); }

    [[nodiscard]] std::optional<QString> selectedStatus() const { return m_selectedStatus; }
    void setSelectedStatus(std::optional<QString> status) { m_selectedStatus = std::move(status); }

    // No status chip, an empty date selection and a fresh default record that keeps it.
    void resetFilters();
    // The first record again, without a date selection.
    void logout() override;

private:
    QuoteOrderMatrixFiltersParamsEntity m_filters;
    QProperty<bool> m_refresh{false};
    QStringList m_validLists;
    std::optional<QString> m_selectedStatus;
};
