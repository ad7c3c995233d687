#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "widgets/base/vd_tab_controller.h"

class ProductsColumnsVisibilityWidget;
class ProductsExWorksAvailabilityWidget;
class ProductsFiltersResetSignal;
class ProductsGeneralFiltersWidget;
class QStackedWidget;

// The content of the product filter panel: the "Filters" header with Reset and close, and the
// General filters; on the Price List and Download Price pages a second tab, Visibility, with
// the column switches beside the ex-works and availability switches. The tab last tapped is
// remembered per page. The side sheet that holds it belongs to the search bar.
class ProductsFiltersWidget final : public QWidget {
    Q_OBJECT
public:
    // onHide closes the panel (on the next turn, so that the close button's press ends first);
    // onReset is the page's own reset, run first by Reset.
    ProductsFiltersWidget(std::function<void()> onHide, std::function<void()> onReset, QWidget *parent = nullptr);
    ~ProductsFiltersWidget() override;

    // The panel's width in a window of that width: 45 %, within 550 to 950.
    [[nodiscard]] static int panelWidthFor(int windowWidth);
    static constexpr int minPanelWidth = 550;
    static constexpr int maxPanelWidth = 950;
    static constexpr qreal panelWidthFactor = 0.45;

    [[nodiscard]] bool hasTabs() const { return m_tabs != nullptr; }
    [[nodiscard]] VDTabController *tabController() const { return m_tabs; }
    [[nodiscard]] ProductsGeneralFiltersWidget *generalFilters() const { return m_general; }
    [[nodiscard]] ProductsColumnsVisibilityWidget *columnsVisibility() const { return m_columns; }
    [[nodiscard]] ProductsExWorksAvailabilityWidget *exWorksAvailability() const { return m_exWorks; }
    [[nodiscard]] QWidget *resetButton() const { return m_resetButton; }
    [[nodiscard]] QWidget *closeButton() const { return m_closeButton; }

    // Reset: the page's reset, every part's defaults, the page's filter state cleared (search
    // text included) and the first price column.
    void reset();

private:
    std::function<void()> m_onHide;
    std::function<void()> m_onReset;
    QString m_page;
    ProductsFiltersResetSignal *m_resetSignal = nullptr;
    QPointer<VDTabController> m_tabs;
    QStackedWidget *m_body = nullptr;
    ProductsGeneralFiltersWidget *m_general = nullptr;
    ProductsColumnsVisibilityWidget *m_columns = nullptr;
    ProductsExWorksAvailabilityWidget *m_exWorks = nullptr;
    QWidget *m_resetButton = nullptr;
    QWidget *m_closeButton = nullptr;
};
