#pragma once

#include <QProperty>
#include <QWidget>

#include <functional>

class ProductSideBarWidget;
class ProductsInPageSearchBarWidget;
class VDNavigator;

// The products section: the title bar with the product search and the list/grid switch, the
// category sidebar, and the products navigator with the catalog pages. Ctrl+K focuses the
// search; Escape closes its filter panel.
class ProductsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProductsPage(QWidget *parent = nullptr);

    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }
    [[nodiscard]] ProductSideBarWidget *sidebar() const { return m_sidebar; }
    [[nodiscard]] ProductsInPageSearchBarWidget *searchBar() const { return m_searchBar; }
    [[nodiscard]] bool focusSignal() const { return m_focusSignal.value(); }

    void handleEscapeIntent();
    void handleOpenInPageSearchIntent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateSuggestions();

    QProperty<bool> m_focusSignal{false};
    std::function<void()> m_closeSearch;
    ProductSideBarWidget *m_sidebar;
    VDNavigator *m_navigator;
    ProductsInPageSearchBarWidget *m_searchBar;
};
