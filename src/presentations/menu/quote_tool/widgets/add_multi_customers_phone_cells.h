#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class AddMultiCustomersTableModel;
class QTableView;
class QWidget;

// What the bulk import's phone cells show while the countries list is not in: a shimmering
// placeholder in each phone cell while it loads, and a Retry button when the load failed. Only
// the rows in view get one (the table lays out only those); they go once the list is in.
class AddMultiCustomersPhoneCells final : public QObject {
    Q_OBJECT
public:
    // onRetry runs after Retry has started a new countries load.
    AddMultiCustomersPhoneCells(QTableView *table, AddMultiCustomersTableModel *model, std::function<void()> onRetry,
                                QObject *parent = nullptr);

    // Places, replaces or removes the cells' covers after a change of the countries' state, the
    // rows or the scroll position.
    void refresh();
    // The cover of a phone cell: a placeholder or a Retry button, none while the cell shows its
    // number.
    [[nodiscard]] QWidget *cover(int row, int column) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] QWidget *makeCover(int view);
    void release(const QPoint &cell, QWidget *cover);
    void clear();

    QTableView *m_table;
    AddMultiCustomersTableModel *m_model;
    std::function<void()> m_onRetry;
    // By cell: x the column, y the row.
    QHash<QPoint, QPointer<QWidget>> m_covers;
    int m_shownView = -1;
};
