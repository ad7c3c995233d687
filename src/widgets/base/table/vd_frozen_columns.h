#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QTableView;

// The first columns of a table kept in place while the others scroll: a second view over the
// same model lies over the main view's start edge, shows those columns alone and scrolls
// vertically with it, placed again whenever the main view changes size or direction. A pointer
// position over either view is read as a position of the main view's viewport, so that a table
// handles its cells' events in one place.
class VDFrozenColumns final : public QObject {
    Q_OBJECT
public:
    // Both views show the same model; `count` columns stay in place.
    VDFrozenColumns(QTableView *main, QTableView *frozen, int count, QObject *parent = nullptr);

    // Hides the frozen view's other columns (after the model's columns changed) and places it.
    void applyColumns();
    // Lays the frozen view over the main view's first columns and its header, at the start edge
    // (the right one in right-to-left layouts), scrolled as the main view is.
    void place();
    // `object` is the viewport of one of the two views.
    [[nodiscard]] bool isViewport(const QObject *object) const;
    [[nodiscard]] bool isFrozenViewport(const QObject *object) const;
    // A position in the viewport `viewport` as the same point of the same cell in the main
    // view's viewport; (-1, -1) when it lies over no cell of the frozen view.
    [[nodiscard]] QPoint toMain(const QObject *viewport, const QPoint &pos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QTableView> m_main;
    QPointer<QTableView> m_frozen;
    int m_count;
};
