#pragma once

#include "controllers/partner_locator/partner_locator_controller.h"
#include "data/models/remote/partner_locator/partner_locator_single_partner_remote_model.h"

#include <QCoroTask>

#include <QList>
#include <QPointer>
#include <QWidget>
#include <exception>

class CatalogBody;
class MasonryGridView;
class PartnerLocatorFiltersWidget;
class PartnerLocatorSearchFieldWidget;

// The partner locator's page: the title bar with refresh and the search field (with its filter
// button), and the partners as a grid of cards filtered by the search text and the filters.
// The list is loaded at the first opening in a run; Ctrl+R and Retry load it again.
class PartnersLocatorHomePage final : public QWidget {
    Q_OBJECT
public:
    explicit PartnersLocatorHomePage(QWidget *parent = nullptr);
    ~PartnersLocatorHomePage() override;

    // What the body shows (tests).
    enum class Shows { nothing, loading, failure, empty, noMatch, grid };
    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] MasonryGridView *grid() const;
    [[nodiscard]] PartnerLocatorSearchFieldWidget *searchField() const { return m_search; }
    [[nodiscard]] PartnerLocatorFiltersWidget *filtersPanel() const;
    void openFilters();
    void closeFilters();
    void reload();

    // "Failed to load the Partners." and its tip, the page's and the filters panel's failure text.
    // The failed load's text: the connection tip only for a lost connection.
    [[nodiscard]] static QString loadFailureText(const std::exception_ptr &error);
    // The grid's columns at a window width: its whole part over 420, at least one.
    [[nodiscard]] static int columnsFor(int windowWidth);
    // How long a changed search shows the placeholders before its result.
    static constexpr int filterWaitMs = 150;

Q_SIGNALS:
    void bodyChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void followFuture();
    static QCoro::Task<void> awaitPartners(QPointer<PartnersLocatorHomePage> self, quint64 generation,
                                           PartnerLocatorController::PartnersFuture future);
    void showLoader();
    void showFailure(const std::exception_ptr &error);
    void filterGrid();
    void showGrid(const QList<PartnerLocatorSinglePartnerRemoteModel> &partners, const QString &query);
    void setShows(Shows shows);

    CatalogBody *m_body = nullptr;
    PartnerLocatorSearchFieldWidget *m_search = nullptr;
    QPointer<PartnerLocatorFiltersWidget> m_filters;
    QList<PartnerLocatorSinglePartnerRemoteModel> m_partners;
    Shows m_shows = Shows::nothing;
    // The list of the current load has arrived (the search and filters then rebuild the grid).
    bool m_hasPartners = false;
    quint64 m_futureGeneration = 0;
    quint64 m_filterGeneration = 0;
    int m_columns = 0;
};
