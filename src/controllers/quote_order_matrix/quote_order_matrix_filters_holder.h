#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "data/models/entities/filters/quote_matrix_sub_tab_entity.h"
#include "data/models/entities/filters/quote_order_matrix_filters_params_entity.h"

#include <QBindable>
#include <QProperty>
#include <QStringList>

#include <chrono>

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

    VTX_BINDABLE_READ(bool, refresh, Refresh)
    // The lists depending on dates are dropped and the pages rebuild (the filter panel's apply step).
    void publish();
    // Inverts the refresh flag alone: the pages rebuild and load what they find empty.
    void invertRefresh() { m_refresh = !m_refresh.value(); }

    // Whether the tab's date-dependent list is still valid; a page marks it valid once computed.
    [[nodiscard]] bool hasDateDependentList(const QString &tab) const { return m_validLists.contains(tab); }
    void setDateDependentListReady(const QString &tab);
    // Drops the date-grouped results (the matrix's own as well).
    virtual void dropDateDependentLists() { m_validLists.clear(); }

    // The chip chosen last (All included), none while none was chosen since start, reset or sign-out.
    [[nodiscard]] const std::optional<QuoteMatrixSubTabEntity> &selectedSubTab() const { return m_selectedSubTab; }
    void setSelectedSubTab(std::optional<QuoteMatrixSubTabEntity> chip) { m_selectedSubTab = std::move(chip); }
    // The chosen chip's status; none for no chip and for All.
    [[nodiscard]] std::optional<QString> selectedStatus() const
    {
        return m_selectedSubTab ? m_selectedSubTab->value : std::nullopt;
    }

    // Adds to the settings' account-manager map the entries whose ids it lacks, then orders the
    // map by name (ordinal): either matrix's source fills in what the other left out.
    static void mergeAccountManagers(const QList<QPair<QString, QString>> &managers);

    // No status chip, an empty date selection and a fresh default record that keeps it. The
    // refresh flag is inverted only when neither a grouping nor account managers were set.
    void resetFilters();
    // At once: the first record again, without a date selection (whose listeners are dropped),
    // no chip, and the pages rebuild.
    void logout() override;

    // The pause after a sort or grouping before its result is handed on (twice per grouping).
    std::chrono::milliseconds resultGap{100};

private:
    QuoteOrderMatrixFiltersParamsEntity m_filters;
    QProperty<bool> m_refresh{false};
    QStringList m_validLists;
    std::optional<QuoteMatrixSubTabEntity> m_selectedSubTab;
};
