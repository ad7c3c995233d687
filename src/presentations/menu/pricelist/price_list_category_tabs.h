#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;

// The Price List's category tabs: one per category title, each followed by its pinned badge;
// the shown tab underlined in the accent colour. A tap hands the tab's index on.
class PriceListCategoryTabs final : public QWidget {
    Q_OBJECT
public:
    PriceListCategoryTabs(QStringList titles, std::function<void(int)> onTap, QWidget *parent = nullptr);

    void setCurrentIndex(int index);
    [[nodiscard]] int currentIndex() const { return m_current; }
    [[nodiscard]] QPushButton *tab(int index) const { return m_tabs.value(index); }
    [[nodiscard]] int count() const { return int(m_tabs.size()); }

private:
    QList<QPushButton *> m_tabs;
    int m_current = -1;
};
