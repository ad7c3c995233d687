#pragma once

#include "data/models/entities/crm/crm_tab_entities.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QWidget>

#include <functional>

class QLabel;
class VDCountChipWidget;

// The CRM home's main tab bar: each tab its title and the count chip of its value, fetched when
// the bar is made and again whenever the lists or the tab counts are refreshed. While a fetch
// runs, and after one fails, the chips keep the last counts.
class CrmHomeTabBar final : public QWidget {
    Q_OBJECT
public:
    CrmHomeTabBar(QList<CRMTabEntity> tabs, std::function<void(int)> onTap, QWidget *parent = nullptr);
    ~CrmHomeTabBar() override;

    void setCurrentIndex(int index);
    [[nodiscard]] int currentIndex() const { return m_index; }
    [[nodiscard]] const QJsonObject &counts() const { return m_counts; }
    // The chip's text of a tab, empty when the tab shows none.
    [[nodiscard]] QString countText(int index) const;
    [[nodiscard]] QWidget *tab(int index) const { return m_tabs.value(index); }
    [[nodiscard]] int tabCount() const { return int(m_tabs.size()); }

signals:
    void countsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> fetchCounts();
    void applyCounts();

    QList<CRMTabEntity> m_entries;
    std::function<void(int)> m_onTap;
    QList<QWidget *> m_tabs;
    QList<QLabel *> m_titles;
    QList<VDCountChipWidget *> m_chips;
    QJsonObject m_counts;
    int m_index = 0;
    int m_request = 0;
};
