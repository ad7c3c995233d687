#pragma once

#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/vd_drop_down/vd_drop_down_placement.h"

#include <QFrame>
#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

class QScrollArea;
class VDDropDownTile;
class VDDropDownMenuLayer;

// The card of an open menu or sub-menu: its rows, keyboard navigation, the entries'
// shortcuts (top level only) and the sub-menu of the row under the pointer or focus.
class VDDropDownMenuBox final : public QFrame {
    Q_OBJECT
public:
    // (canShow, index): the row last entered by the pointer or given focus; canShow is true
    // for a row with a sub-menu.
    using FocusedIndex = std::optional<std::pair<bool, int>>;

    VDDropDownMenuBox(VDDropDownMenuLayer *layer, const VDDropDownEntries &entries, VDDropDownMenuBox *parentBox,
                      bool opensLeft);
    ~VDDropDownMenuBox() override;

    [[nodiscard]] FocusedIndex focusedIndex() const { return m_focused; }
    [[nodiscard]] std::optional<int> focusChildIndex() const { return m_focusChild; }
    [[nodiscard]] VDDropDownMenuBox *subMenu() const { return m_subMenu; }
    [[nodiscard]] VDDropDownMenuBox *parentBox() const { return m_parentBox; }
    [[nodiscard]] bool opensLeft() const { return m_opensLeft; }
    // The row widget of entry i (none for separators, custom rows and unknown kinds).
    [[nodiscard]] VDDropDownTile *tile(int index) const;
    [[nodiscard]] int rowCount() const { return static_cast<int>(m_tiles.size()); }
    [[nodiscard]] bool hasEntries() const { return !m_entries.isEmpty(); }
    // The size the box asks for in a window of that height: all its rows, and room for the
    // scroll bar when it is taller than the window (it is clamped and scrolls).
    [[nodiscard]] QSize placementSize(int windowHeight) const;
    // Shows the box at that rectangle; the scroll bar shows only when it is shorter than its rows.
    void placeAt(const QRect &geometry);

    void setFocusedIndex(FocusedIndex value);
    void setFocusChildIndex(std::optional<int> value);
    void focusFirstRow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildRows();
    void collectShortcuts(const VDDropDownEntries &entries);
    void moveFocus(int step);
    void enterSubMenu();
    void backToParent();
    void openSubMenu(int index, bool takeFocus);
    void closeSubMenu();
    void dropRowFocus();
    [[nodiscard]] bool isRtl() const;

    QPointer<VDDropDownMenuLayer> m_layer;
    VDDropDownEntries m_entries;
    QPointer<VDDropDownMenuBox> m_parentBox;
    bool m_opensLeft = false;
    QScrollArea *m_scroll = nullptr;
    QList<QPointer<VDDropDownTile>> m_tiles;
    FocusedIndex m_focused;
    std::optional<int> m_focusChild;
    QPointer<VDDropDownTile> m_lastFocused;
    QPointer<VDDropDownMenuBox> m_subMenu;
    int m_subMenuRow = -1;
    QHash<QKeyCombination, std::function<void()>> m_shortcuts;
    QSize m_naturalSize;
};

// The full-window layer of an open menu: a transparent tap area that closes the menu and
// keeps the pointer away from the screens below, and the menu box placed on it.
class VDDropDownMenuLayer final : public QWidget {
    Q_OBJECT
public:
    VDDropDownMenuLayer(QWidget *window, const VDDropDownEntries &entries, QWidget *anchor, std::optional<QPoint> click,
                        std::function<void()> close);

    [[nodiscard]] VDDropDownMenuBox *box() const { return m_box; }
    [[nodiscard]] VDMenuPlacement placement() const { return m_placement; }
    void closeMenu();
    // Places the box again (another click, or the box was rebuilt).
    void place();
    // Lines the box up with the anchor this way, and places it again.
    void setAnchoring(VDMenuAnchoring anchoring);
    void placeBox(VDDropDownMenuBox *box, const VDMenuPlacement &placement);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> m_anchor;
    std::optional<QPoint> m_click;
    std::function<void()> m_close;
    VDDropDownMenuBox *m_box = nullptr;
    VDMenuPlacement m_placement;
    VDMenuAnchoring m_anchoring;
};
