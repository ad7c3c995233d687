#pragma once

#include <QFrame>
#include <QMargins>
#include <QPointer>

#include <functional>

class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

// The card of a list that hangs from a component (a selector's options, a field's
// suggestions, the multi-selection list). It lives on top of the window, follows its anchor
// when the anchor moves or resizes, hides while the anchor is hidden and never takes the
// keyboard focus. Presses are not swallowed: a press anywhere is reported as inside or
// outside the card and then goes on to whatever is under the pointer.
class VDPopupBox final : public QFrame {
    Q_OBJECT
public:
    struct Look {
        qreal radius = 10;
        int elevation = 8;
        QMargins padding{6, 6, 6, 6};
        int spacing = 0;
        int maxHeight = 280;
        // Size changes of the card run over this many milliseconds; 0: at once.
        int changeMs = 0;
    };
    // Where the card goes: its top-left corner in window coordinates, given the anchor's
    // rectangle in window coordinates, the window size and the card size.
    using Placement = std::function<QPoint(const QRect &anchor, const QSize &window, const QSize &box)>;

    VDPopupBox(QWidget *anchor, const Look &look, Placement placement);
    ~VDPopupBox() override;

    [[nodiscard]] static Look look(qreal radius, int elevation, int padding, int maxHeight);
    // The card's top-left corner `gap` under the anchor's bottom-left corner.
    [[nodiscard]] static Placement below(int gap);
    // Hides and later deletes the card the pointer holds, and clears the pointer; false when
    // there was none.
    static bool dismiss(QPointer<VDPopupBox> &box);

    // Replaces the rows (the card takes them over). No rows: the card shows nothing.
    void setRows(const QList<QWidget *> &rows);
    // Adds rows after the last one (the card takes them over); the rows there stay as they are.
    void appendRows(const QList<QWidget *> &rows);
    // Keeps the first `kept` rows where they are (their owner changed what they show), drops the
    // others as setRows does and adds `rows` after the kept ones.
    void replaceRowsAfter(int kept, const QList<QWidget *> &rows);
    [[nodiscard]] const QList<QPointer<QWidget>> &rows() const { return m_rows; }
    [[nodiscard]] int rowCount() const { return static_cast<int>(m_rows.size()); }
    void setBoxWidth(int width);
    // With a box width set, the least width a row is laid out at: the card's width less its
    // padding and a vertical scroll bar (0 without one). Rows no wider leave the card's content
    // as wide as the card; a wider row widens it, and the card shows only its beginning.
    [[nodiscard]] int narrowestRowWidth() const;
    void setMaxBoxHeight(int height);
    // The height the rows take at the card's width (a wrapped text measured at the width it is
    // laid out at), before the card's height limit.
    [[nodiscard]] int contentHeight() const;
    [[nodiscard]] int maxBoxHeight() const { return m_look.maxHeight; }
    // With a change time, the card's first placement grows from this size instead of
    // appearing at its full size (a list that replaces another starts at the old one's size).
    void setStartSize(const QSize &size);
    // The size the card is heading for (its size once a change has run).
    [[nodiscard]] QSize targetSize() const { return m_target; }
    [[nodiscard]] bool isChanging() const;
    // Measures and places the card again.
    void reposition();
    // Jumps (no animation) so that row `index` is inside the list with `margin` to spare:
    // near the top when it was above, near the bottom when it was below; else nothing.
    void scrollRowIntoView(int index, int margin);
    void scrollToTop();
    void scrollToBottom();
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] QWidget *anchor() const { return m_anchor; }
    [[nodiscard]] bool isPointerInside() const { return m_pointerInside; }

signals:
    void outsidePressed(const QPoint &globalPos);
    void insidePressed();
    void pointerInsideChanged(bool inside);
    // The pointer moved over the card.
    void pointerMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void watchAnchorChain();
    void place(const QSize &size);
    // The size the rows take in a card `cardWidth` wide.
    [[nodiscard]] QSize contentSizeAt(int cardWidth) const;

    QPointer<QWidget> m_anchor;
    Look m_look;
    Placement m_placement;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QList<QPointer<QWidget>> m_rows;
    QList<QPointer<QObject>> m_watched;
    int m_width = 0;
    QVariantAnimation *m_change = nullptr;
    QSize m_startSize;
    QSize m_placed;
    QSize m_target;
    bool m_pointerInside = false;
    bool m_skipHeldPress = false;
    ulong m_lastPressTime = 0;
    QPoint m_lastPressAt{-1, -1};
};
