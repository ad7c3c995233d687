#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

class FiltersGlyphButton;
class QHBoxLayout;
class WidgetGlow;

// The filter button in My Order Matrix's search field: muted while the list is not grouped by
// time; red in a pulsing glow with the tooltip • Sort –– "By Weeks" while it is. Pressing it opens
// the time-view panel under it; a different view chosen there regroups the list.
class MyOrderMatrixFiltersButton final : public QWidget {
    Q_OBJECT
public:
    explicit MyOrderMatrixFiltersButton(QWidget *parent = nullptr);

    [[nodiscard]] bool isActive() const;
    [[nodiscard]] QString tooltipText() const;
    [[nodiscard]] QWidget *button() const;
    // Opens the panel and applies what it returns.
    QCoro::Task<void> showFilters();

private:
    void refresh();

    QHBoxLayout *m_box = nullptr;
    FiltersGlyphButton *m_button = nullptr;
    QPointer<WidgetGlow> m_glow;
    QPropertyNotifier m_refreshNotifier;
};
