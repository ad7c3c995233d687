#pragma once

#include "data/models/general/gallery_tab_type.h"

#include <QWidget>

class ProductsFiltersResetSignal;
class VDTabController;

// The gallery page's view choice in the General filters: on the Real Images tab ("all",
// "mobile", "pc") and the Social Media tab ("all", "post", "cover"), a tab bar of the view types
// under the label, writing the tab's view into the gallery's filter state; nothing on the other
// gallery tabs.
class BuildGalleryFiltersWidget final : public QWidget {
    Q_OBJECT
public:
    BuildGalleryFiltersWidget(ProductsFiltersResetSignal *reset, QWidget *label, QWidget *parent = nullptr);

    // The Real Images tab's view values in tab order.
    [[nodiscard]] static const QStringList &viewTypes();
    // A view type's label on a tab ("All", "Mobile View", "PC View", "Post", "Cover"); empty for
    // a value the tab does not know.
    [[nodiscard]] static QString viewLabel(GalleryTabType tab, const QString &viewType);
    [[nodiscard]] VDTabController *tabController() const { return m_tabs; }

private:
    VDTabController *m_tabs = nullptr;
};
