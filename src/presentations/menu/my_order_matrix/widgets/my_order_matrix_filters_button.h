#pragma once

#include "widgets/base/buttons/filters_glow_button.h"

#include <QCoroTask>
#include <QPropertyNotifier>

// The filter button in My Order Matrix's search field: muted while the list is not grouped by
// time; red in a pulsing glow with the tooltip • Sort –– "By Weeks" while it is. Pressing it opens
// the time-view panel under it; a different view chosen there regroups the list.
class MyOrderMatrixFiltersButton final : public FiltersGlowButton {
    Q_OBJECT
public:
    explicit MyOrderMatrixFiltersButton(QWidget *parent = nullptr);

    // Opens the panel and applies what it returns.
    QCoro::Task<void> showFilters();

private:
    void refresh();

    QPropertyNotifier m_refreshNotifier;
};
