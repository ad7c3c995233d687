#pragma once

#include "constants/app_text_style.h"
#include "constants/app_type_scale.h"
#include "widgets/shared/products_filters/products_in_page_search_bar_widget.h"

#include <QProperty>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class VDSwitchWidget;

// What the price-list homes (the Price List, the Download Price, My Price List) share around
// their table: the title bar (the title, refresh, the edit switch with its caption where editing
// is offered, the section's own buttons, the in-page search bar, the section's toggle) and the
// keys: Ctrl+K to the search, Ctrl+R reloads, Ctrl+E switches the edit mode, Escape closes the
// open filters, else goes back in the section. A home builds its body under the bar itself.
class PriceListHomeFrame : public QWidget {
    Q_OBJECT
public:
    void handleInPageSearchIntent();
    void handleReloadIntent() { reload(); }
    void handleEscapeIntent();
    virtual void toggleEditMode() = 0;

    [[nodiscard]] VDSwitchWidget *editSwitch() const { return m_editSwitch; }
    [[nodiscard]] QWidget *toggle() const { return m_toggle; }
    [[nodiscard]] ProductsInPageSearchBarWidget *searchBar() const { return m_searchBar; }

protected:
    // How a section's title bar looks.
    struct Look {
        qreal titleSize = AppTypeScale::pageTitle;
        int refreshIconSize = 22;
        int refreshSize = 32;
        AppTextStyle editCaption;
        // The room before the edit switch.
        int switchGap = 0;
    };
    // What a section's title bar holds.
    struct Bar {
        QString title;
        QString refreshName;
        QString refreshText;
        QString editText;
        // Whether the edit switch is offered, how it starts and what switching it does.
        bool editable = false;
        bool editOn = false;
        std::function<void(bool)> onEditSwitched;
        // The section's buttons after the stretch; none for nullptr.
        std::function<QWidget *(QWidget *bar)> buttons;
        // The search bar's options; the frame sets the focus scope and the filters' hide hook.
        ProductsInPageSearchBarOptions search;
        // The section's toggle after the search bar; none for nullptr.
        std::function<QWidget *(QWidget *bar)> toggle;
        // What Escape does once no filters are open: the section's Back (none: nothing).
        std::function<void()> back;
    };

    using QWidget::QWidget;

    // The title bar, added to `column`, and the frame's keys.
    void buildBar(QVBoxLayout *column, Bar bar, const Look &look);
    virtual void reload() = 0;

    // What the body shows while the catalog holds no product: the table's loader while the app
    // syncs, else "No Products Available".
    [[nodiscard]] static QWidget *noCatalogContent();

private:
    QProperty<bool> m_focusSignal{false};
    std::function<void()> m_hideProductsFilters;
    std::function<void()> m_back;
    ProductsInPageSearchBarWidget *m_searchBar = nullptr;
    VDSwitchWidget *m_editSwitch = nullptr;
    QWidget *m_toggle = nullptr;
};
