#pragma once

#include <QProperty>
#include <QWidget>

#include <functional>

class CustomerAnalysisPanelsHost;
class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class QuoteMatrixQuotesPage;
class QuoteOrderInPageSearchBarWidget;
class VDInPageSearchBarWidget;
class VDTabController;
class VDTertiaryTextButton;

// The Quote Matrix section's screen: title, refresh and search; the Quotes, Products, Company,
// Country and AM tabs with Reset; the status chips above the quotes (for administrators and
// quote-tool users, hidden in presentation mode and while the list scrolls down); Ctrl+R reloads
// the shown tab, Ctrl+K focuses the search, Ctrl+1 to Ctrl+5 choose a tab, Escape closes the
// filter panel.
class QuoteMatrixPage final : public QWidget {
    Q_OBJECT
public:
    explicit QuoteMatrixPage(QWidget *parent = nullptr);

    [[nodiscard]] int tabIndex() const { return m_tabIndex.value(); }
    void setTab(int index);
    // The shown tab's two cached results are dropped and the views load them again.
    void handlePageReload();
    void handleEscapePressed();
    [[nodiscard]] QuoteMatrixQuotesPage *quotesPage() const { return m_quotes; }
    [[nodiscard]] QWidget *chipBar() const { return m_chipRegion; }
    [[nodiscard]] QWidget *resetButton() const;
    [[nodiscard]] VDInPageSearchBarWidget *searchBar() const { return m_searchBar; }
    [[nodiscard]] QuoteOrderInPageSearchBarWidget *matrixSearchBar() const { return m_matrixBar; }
    [[nodiscard]] QStackedWidget *tabBodies() const { return m_bodies; }
    // The customer quotes panel, shown while the quotes analysis has a customer.
    [[nodiscard]] CustomerAnalysisPanelsHost *panels() const { return m_panels; }

private:
    void rebuildChips();
    void updateReset();
    void updatePresentation();
    void onListScrolled(int offset);

    QProperty<int> m_tabIndex{0};
    QProperty<bool> m_focusSignal{false};
    VDTabController *m_tabController = nullptr;
    QuoteOrderInPageSearchBarWidget *m_matrixBar = nullptr;
    VDInPageSearchBarWidget *m_searchBar = nullptr;
    VDTertiaryTextButton *m_reset = nullptr;
    QWidget *m_chipRegion = nullptr;
    QHBoxLayout *m_chipRow = nullptr;
    QStackedWidget *m_bodies = nullptr;
    QuoteMatrixQuotesPage *m_quotes = nullptr;
    CustomerAnalysisPanelsHost *m_panels = nullptr;
    QList<QStackedWidget *> m_aggregateHolders;
    std::function<void()> m_hideFilters;
    int m_lastOffset = 0;
    bool m_chipsShown = true;
};
