#pragma once

#include "widgets/base/buttons/vd_button_base.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QFont>

#include <optional>
#include <utility>

class VDPopupBox;

// One row of the kit's pop-up menus and suggestion lists: icon, label (with the search
// query marked), suffix components, and the shortcut caption or the sub-menu arrow.
// A row whose entry has no onTap is disabled: it takes no focus and no press.
class VDDropDownTile final : public VDButtonBase {
    Q_OBJECT
public:
    explicit VDDropDownTile(const VDDropDownTileDataEntity &entity, QWidget *parent = nullptr);

    // Shows another entry in place of this one: its icon and suffix components are made afresh
    // (the old ones go, later, as they may still be handling their own press).
    void setEntity(const VDDropDownTileDataEntity &entity);
    void setActive(std::optional<bool> active);
    void setHighlighted(std::optional<bool> highlighted);
    void setSearchText(std::optional<QString> searchText);
    // The width the row is laid out at in a list of that fixed width (0: the list follows its
    // rows' widths). The size hint is then that width, or more for a row that needs more, and the
    // label is measured only where its quick bound (labelWidthBound) does not fit.
    void setShownWidth(int width);

    [[nodiscard]] const VDDropDownTileDataEntity &entity() const { return m_entity; }
    [[nodiscard]] bool isTappable() const { return static_cast<bool>(m_entity.onTap); }
    [[nodiscard]] bool isHighlighted() const { return m_highlighted.value_or(false); }
    [[nodiscard]] bool isActive() const { return m_active.value_or(false); }
    [[nodiscard]] bool showsSubMenuArrow() const { return !m_entity.items.isEmpty(); }
    [[nodiscard]] QString shortcutCaption() const;
    [[nodiscard]] QString labelText() const;
    // Where the label marks the query (start, length).
    [[nodiscard]] QList<QPair<int, int>> markedRanges() const;
    // The row's background (the state tint comes on top).
    [[nodiscard]] QColor rowBackground() const;

    // At least the label's width in the rows' label font, added up from its characters' advances
    // without laying the label out; none for a label holding characters other than printable
    // ASCII, which only the laid-out label measures. On the UI thread, as the rows themselves.
    [[nodiscard]] static std::optional<int> labelWidthBound(const QString &label);
    // The drop-down rows of a pop-up list, in order; none without a list.
    [[nodiscard]] static QList<VDDropDownTile *> rowsOf(const VDPopupBox *list);
    // Highlights the row at `index` and no other; whether `index` names one of the rows.
    static bool highlightOnly(const QList<VDDropDownTile *> &rows, std::optional<int> index);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    void paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    [[nodiscard]] int suffixWidth() const;
    [[nodiscard]] int trailingWidth() const;
    [[nodiscard]] int labelWidth() const;
    void placeChildren() override;
    void makeChildren();

    VDDropDownTileDataEntity m_entity;
    std::optional<bool> m_active;
    std::optional<bool> m_highlighted;
    std::optional<QString> m_searchText;
    // The label's width in the font it was measured in (the layout asks for both size hints).
    mutable std::optional<std::pair<QFont, int>> m_labelWidth;
    int m_shownWidth = 0;
    QWidget *m_iconWidget = nullptr;
    QList<QWidget *> m_suffix;
};

// "Ctrl+Shift+K": the modifier words and the key joined by plus signs.
[[nodiscard]] QString vdShortcutCaption(QKeyCombination keys);
