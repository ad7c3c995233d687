#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QTimer;
class QVariantAnimation;
class VDTabController;

// Everything a tab bar draws; each bar fills in its own defaults.
struct VDTabBarStyle {
    enum class Indicator { pill, underline };
    enum class Movement { elastic, slide };

    Indicator indicator = Indicator::underline;
    Movement movement = Movement::elastic;
    QColor indicatorColor;
    qreal indicatorThickness = 3; // underline only
    qreal indicatorRadius = 10;
    QColor selectedLabel;
    QColor unselectedLabel;
    qreal fontSize = 14;
    int fontWeight = 400;
    QMargins labelPadding;
    QColor hoverColor; // invalid: no hover highlight
    QColor background; // the pill behind fixed tabs
    qreal backgroundRadius = 100;
    QColor lineColor;          // the line under the strip
    qreal lineHeight = 0;      // 0: no line
    bool fixedTabs = false;    // equal widths in a pill; else a scrolling strip packed from the start
    std::optional<int> width;  // fixed tabs: the pill's width; none: as wide as the tabs need
    std::optional<int> height; // the bar's height; none: as the labels need
    std::optional<int> tabHeight;
    QMargins stripPadding;
    int leadingSpace = 0;
    int trailingSpace = 0;
    // The labels are glyphs of the outline icon font, drawn at iconSize.
    bool iconLabels = false;
    int iconSize = 18;
};

// Shared body of the kit's three tab bars: labels laid out as fixed tabs or as a strip that
// drags sideways (no scrollbar), the selected tab marked by a pill or an underline that moves
// between tabs, a tap callback with the tab's index. Follows a VDTabController owned by the page.
class VDTabBarBase : public QWidget {
    Q_OBJECT
public:
    VDTabBarBase(QStringList labels, VDTabController *controller, std::function<void(int)> onTap, QWidget *parent,
                 VDTabBarStyle style);

    [[nodiscard]] const QStringList &labels() const { return m_labels; }
    [[nodiscard]] const VDTabBarStyle &barStyle() const { return m_style; }
    [[nodiscard]] int tabCount() const { return static_cast<int>(m_labels.size()); }
    // A tab's rectangle in the bar's coordinates, after scrolling.
    [[nodiscard]] QRectF tabRect(int index) const;
    // Where the indicator is drawn now (it moves while the index changes).
    [[nodiscard]] QRectF indicatorRect() const;
    [[nodiscard]] qreal scrollOffset() const { return m_offset; }
    [[nodiscard]] QColor labelColor(int index) const;
    // What a tab's label paints and where: the whole label, or, for a tab the bar's edge
    // cuts, the part that fits ending in an ellipsis; never a glyph cut by the edge.
    struct PaintedLabel {
        QString text;
        QRectF rect;
    };
    [[nodiscard]] PaintedLabel paintedLabel(int index) const;
    // One tooltip per tab, shown after `delayMs` over the tab and hidden as soon as the pointer
    // leaves it; an empty text shows none.
    void setTabToolTips(QStringList tips, int delayMs);
    [[nodiscard]] QString tabToolTip(int index) const { return m_tips.value(index); }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] QFont labelFont() const;
    // The labels' widths with the style's side padding, or with less where the bar is too narrow
    // for it: a strip first gives up up to half its padding to fit, and scrolls past that.
    [[nodiscard]] QList<qreal> naturalTabWidths() const;
    [[nodiscard]] QList<qreal> tabWidths(qreal sidePadding) const;
    [[nodiscard]] qreal fittedSidePadding() const;
    [[nodiscard]] QMarginsF fittedLabelPadding() const;
    [[nodiscard]] qreal stripExtras() const;
    // Tab rectangles before scrolling, left to right in reading order.
    [[nodiscard]] QList<QRectF> layoutTabs() const;
    [[nodiscard]] qreal contentWidth() const;
    [[nodiscard]] QRectF markRect(const QRectF &tab) const;
    [[nodiscard]] int tabAt(const QPointF &pos) const;
    void onIndexChanged(int index, int previous);
    void setOffset(qreal offset);
    void ensureVisible(int index);
    void setHovered(int index);
    void showHoveredTip();

    QStringList m_labels;
    QPointer<VDTabController> m_controller;
    std::function<void(int)> m_onTap;
    VDTabBarStyle m_style;
    QVariantAnimation *m_move;
    int m_from = 0;
    qreal m_progress = 1;
    qreal m_offset = 0;
    int m_hovered = -1;
    std::optional<QPointF> m_pressAt;
    qreal m_pressOffset = 0;
    bool m_dragged = false;
    QStringList m_tips;
    QTimer *m_tipTimer = nullptr;
};
