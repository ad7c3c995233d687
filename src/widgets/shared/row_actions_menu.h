#pragma once

#include "constants/app_icon.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>

class PopUpTile;
class VDPopupBox;

// The action menu of a table row: a layer over the window tinted with the barrier colour, and
// on it a raised card of entries (pop-up tiles), opened at the pointer, under the row's
// actions button or under a whole button (a scope menu). A press outside the card, Escape, a new window size or the
// anchor going away closes it; the arrow keys (and Tab) walk the entries and Enter or Space chooses the one
// highlighted. Choosing an entry first closes the menu, then runs its action. A table builds
// its own entries on it.
class RowActionsMenu : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        // None: a caption alone, as tall as with an icon of iconSize.
        std::optional<AppIcon> icon;
        int iconSize = 22;
        QColor iconColor;
        QString caption;
        std::function<void()> action;
        // Degrees clockwise (the pin of a product not pinned leans by 45).
        qreal iconRotation = 0;
    };

    // How the layer and the card look.
    struct Look {
        QColor barrier;
        qreal radius = 0;
        int elevation = 0;
        // Around the entries.
        int padding = 0;
        // The card is at most the window's height less this.
        int windowRoom = 0;
        // The wash of a hovered or pressed entry; none keeps the tile's own.
        std::optional<QColor> highlightColor;
    };
    // A row's menu: the muted barrier at 7.5 %, a card with corners 12 raised by 10, 6 around
    // its entries.
    [[nodiscard]] static Look rowLook(std::optional<QColor> highlightColor);

    // Covers `window`. A hovered entry's text and icon take the text colour.
    RowActionsMenu(QWidget *window, Look look);
    RowActionsMenu(QWidget *window, std::optional<QColor> highlightColor)
        : RowActionsMenu(window, rowLook(std::move(highlightColor)))
    {
    }
    ~RowActionsMenu() override;

    // At the pointer (window coordinates): the card's top-left corner on it (top-right in
    // right-to-left layouts), moved above and before it where it does not fit (getBoxPosition).
    // The card hangs from `anchor`, the widget the pointer was over: it is left out while the
    // anchor is not shown.
    void placeAtPointer(QWidget *anchor, const QPoint &windowPos);
    // Under a row's actions button (`button` in `anchor`'s coordinates), from the button's
    // start edge; above it when less than 220 is left below. Left out while the anchor is not
    // shown, and the menu closes when the anchor goes away.
    void placeAtButton(QWidget *anchor, const QRect &button);
    // `gap` under the whole of `anchor`, its end edge on the anchor's end edge (the right one, in
    // right-to-left layouts the left one). Left out while the anchor is not on screen (hidden
    // or scrolled out of view): only the layer shows, and a press on it closes the menu.
    void placeUnder(QWidget *anchor, int gap);
    // Shows the layer and the card and takes the keyboard focus.
    void open();
    void closeMenu();

    [[nodiscard]] VDPopupBox *card() const;
    [[nodiscard]] const Look &look() const { return m_look; }
    [[nodiscard]] QStringList captions() const;
    [[nodiscard]] PopUpTile *entry(const QString &caption) const;
    // Adds an entry at the end; every entry closes the menu, then acts.
    void addEntry(Entry entry);
    // The entry the keyboard highlight is on; -1 for none.
    [[nodiscard]] int highlightedIndex() const { return m_highlighted; }

    // The pins after a pin or unpin of `product`: every entry of its model id removed when one
    // is pinned, else the product appended. The list handed in is not changed.
    template<class Product>
    [[nodiscard]] static QList<Product> togglePinned(const QList<Product> &pinned, const Product &product)
    {
        QList<Product> next = pinned;
        const auto same = [&](const Product &p) { return p.modelId == product.modelId; };
        if (std::any_of(pinned.begin(), pinned.end(), same))
            next.removeIf(same);
        else
            next.append(product);
        return next;
    }
    // A product row's menu over `window` in place of the one in `slot`, which closes first: it
    // gets the product and the table's pins and their handler (`table`'s pinnedProducts and
    // onPinnedProductsChanged), and `fill` sets the rest of its params.
    template<class Menu, class Product, class TableParams, class Fill>
    static Menu *replaceProductMenu(QPointer<Menu> &slot, const Product &product, const TableParams &table,
                                    QWidget *window, Fill fill)
    {
        if (slot)
            slot->closeMenu();
        typename Menu::Params params;
        params.product = product;
        params.pinnedProducts = table.pinnedProducts;
        params.onPinnedProductsChanged = table.onPinnedProductsChanged;
        fill(params);
        slot = new Menu(std::move(params), window);
        return slot;
    }
    template<class Menu, class Product, class TableParams>
    static Menu *replaceProductMenu(QPointer<Menu> &slot, const Product &product, const TableParams &table,
                                    QWidget *window)
    {
        return replaceProductMenu(slot, product, table, window, [](typename Menu::Params &) {});
    }
    template<class Product>
    [[nodiscard]] static bool isPinned(const QList<Product> &pinned, const Product &product)
    {
        return std::any_of(pinned.begin(), pinned.end(),
                           [&](const Product &p) { return p.modelId == product.modelId; });
    }

signals:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void makeCard(QWidget *anchor,
                  std::function<QPoint(const QRect &anchor, const QSize &window, const QSize &box)> placement);
    void highlight(int index);

    Look m_look;
    QList<PopUpTile *> m_entries;
    QPointer<VDPopupBox> m_card;
    QPointer<QWidget> m_focusBefore;
    int m_highlighted = -1;
    bool m_closed = false;
};
