#pragma once

#include <QProperty>
#include <QWidget>

class QPushButton;

// Whether product lists show as grids of cards (true, the default at every launch) or as lists.
// Held in memory only.
[[nodiscard]] QProperty<bool> &isGridView();

// The List/Grid switch of the product list headers. It shows the flag, also when another page's
// switch or a key changes it, and sets it on every click.
class GridListViewToggleWidget final : public QWidget {
    Q_OBJECT
public:
    explicit GridListViewToggleWidget(QWidget *parent = nullptr);
    [[nodiscard]] int currentTab() const { return m_current; }
    [[nodiscard]] QPushButton *tab(int index) const;

    // The caption of a tab: the text up to its first space (the whole text without one).
    [[nodiscard]] static QString firstWord(const QString &text);

private:
    void select(int index);
    void showTab(int index);

    QPushButton *m_tabs[2] = {nullptr, nullptr};
    int m_current = 1;
};
