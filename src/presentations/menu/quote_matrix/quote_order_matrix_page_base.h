#pragma once

#include "controllers/root_controller.h"
#include "data/models/entities/filters/quote_matrix_sub_tab_entity.h"

#include <QProperty>
#include <QWidget>

#include <functional>

class CustomerAnalysisPanelsHost;
class QHBoxLayout;
class QScrollBar;
class QStackedWidget;
class QVBoxLayout;
class QuoteOrderInPageSearchBarWidget;
class QuoteOrderMatrixFiltersHolder;
class VDInPageSearchBarWidget;
class VDTabController;
class VDTertiaryTextButton;

// What the quote and the order matrix pages share: the header with the title, refresh and the
// matrix search bar (with its filter panel and date picker), the tab row with Reset, the status
// chips above the first tab's list (hidden while that list scrolls down), the stack of tab bodies,
// the keys (Ctrl+R reloads the shown tab, Ctrl+K focuses the search, Ctrl+1.. choose a tab,
// Escape closes the filter panel and then the analysis panels) and the analysis panels.
//
// A page builds its tab bodies into tabBodies() and firstTab() after this constructor and then
// calls start().
class QuoteOrderMatrixPageBase : public QWidget {
    Q_OBJECT
public:
    struct Config {
        SideBarEnum section = SideBarEnum::quoteMatrix;
        QString title;
        QStringList tabCaptions;
        // The chips in order, with the caption of each.
        std::function<QList<QuoteMatrixSubTabEntity>()> chips;
        // After a chip was chosen: the list it narrows is dropped (refresh is inverted afterwards).
        std::function<void()> dropChipList;
    };

    [[nodiscard]] int tabIndex() const { return m_tabIndex.value(); }
    void setTab(int index);
    // The shown tab's two cached results are dropped and the views load them again; open
    // analysis panels close through their subjects.
    void handlePageReload();
    void handleEscapePressed();
    [[nodiscard]] QWidget *chipBar() const { return m_chipRegion; }
    [[nodiscard]] QWidget *resetButton() const;
    [[nodiscard]] VDInPageSearchBarWidget *searchBar() const { return m_searchBar; }
    [[nodiscard]] QStackedWidget *tabBodies() const { return m_bodies; }
    // The slide-in analysis panels, following the analysis subjects while the page lives.
    [[nodiscard]] CustomerAnalysisPanelsHost *panels() const { return m_panels; }

protected:
    QuoteOrderMatrixPageBase(QuoteOrderMatrixFiltersHolder &matrix, Config config, QWidget *parent);

    // Widgets the header shows after the search bar.
    void addHeaderWidget(QWidget *widget);
    // The first tab's body: the chip bar above, the page adds its list below.
    [[nodiscard]] QWidget *firstTab() const { return m_firstTab; }
    [[nodiscard]] QVBoxLayout *firstTabColumn() const { return m_firstTabColumn; }
    // Builds the chips, the reset button and the presentation state; follows the first tab's
    // list; the panels `panels` (CustomerAnalysisPanelsHost::Panel values) follow their subjects
    // from now on.
    void start(QScrollBar *firstListScroll, int panels);

    // Drops the cached results of the tab and closes the analysis panels.
    virtual void reloadTab(int index) = 0;
    // Whether the chip bar may show (before the scroll rule).
    [[nodiscard]] virtual bool chipsAllowed() const = 0;
    // Presentation mode or the access changed.
    virtual void updatePresentation();

private:
    void rebuildChips();
    void updateReset();
    void onListScrolled(int offset);

    QuoteOrderMatrixFiltersHolder &m_matrix;
    Config m_config;
    QProperty<int> m_tabIndex{0};
    QProperty<bool> m_focusSignal{false};
    VDTabController *m_tabController = nullptr;
    QHBoxLayout *m_headerRow = nullptr;
    QuoteOrderInPageSearchBarWidget *m_matrixBar = nullptr;
    VDInPageSearchBarWidget *m_searchBar = nullptr;
    VDTertiaryTextButton *m_reset = nullptr;
    QWidget *m_chipRegion = nullptr;
    QHBoxLayout *m_chipRow = nullptr;
    QStackedWidget *m_bodies = nullptr;
    QWidget *m_firstTab = nullptr;
    QVBoxLayout *m_firstTabColumn = nullptr;
    QScrollBar *m_firstListScroll = nullptr;
    CustomerAnalysisPanelsHost *m_panels = nullptr;
    std::function<void()> m_hideFilters;
    int m_lastOffset = 0;
    bool m_chipsShown = true;
};
