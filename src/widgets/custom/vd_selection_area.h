#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

// Makes the texts (labels) inside it selectable with the mouse as one selection: a drag that
// starts in one text and ends in another selects across every text between them, in reading
// order, and the copy key copies the selection. There is no pop-up menu on a selection.
// A press outside any text clears the selection. A press and release without a drag reaches
// the text as a click, so texts that act on a click keep doing so.
class VDSelectionArea final : public QWidget {
    Q_OBJECT
public:
    explicit VDSelectionArea(QWidget *child, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *child() const { return m_child; }
    // The selected text: the selected part of each text in reading order, one text per line.
    [[nodiscard]] QString selectedText() const;
    void clearSelection();
    // Looks for texts again (content added after the area was shown is found on its own at
    // the next press).
    void refreshTexts();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Point {
        int label = -1;
        int position = 0;
    };
    [[nodiscard]] Point hitTest(const QPoint &areaPos) const;
    [[nodiscard]] static int characterAt(const QLabel *label, const QPoint &labelPos);
    void select(Point from, Point to);

    QPointer<QWidget> m_child;
    QList<QPointer<QLabel>> m_labels;
    Point m_anchor;
    QPoint m_pressedAt;
    bool m_dragging = false;
    bool m_dragged = false;
};
