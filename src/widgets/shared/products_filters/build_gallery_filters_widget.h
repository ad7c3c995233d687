#pragma once

#include <QWidget>

class ProductsFiltersResetSignal;
class VDTabController;

// The gallery page's view choice in the General filters: on the Real Images and Social Media
// tabs, a tab bar of the view types ("all", "mobile", "pc") under the label, writing the tab's
// view into the gallery's filter state; nothing on the other gallery tabs.
class BuildGalleryFiltersWidget final : public QWidget {
    Q_OBJECT
public:
    BuildGalleryFiltersWidget(ProductsFiltersResetSignal *reset, QWidget *label, QWidget *parent = nullptr);

    // The view values in tab order.
    [[nodiscard]] static const QStringList &viewTypes();
    [[nodiscard]] VDTabController *tabController() const { return m_tabs; }

private:
    VDTabController *m_tabs = nullptr;
};
