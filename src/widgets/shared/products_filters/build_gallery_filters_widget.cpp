/*
 * Builds a tab bar for choosing the gallery view and ties it to the filter state of the page that
 * is current when the widget is constructed. The gallery tab decides which of two view properties
 * is used; with neither, the widget hides itself and makes no tabs. Picking a tab writes the
 * matching view value to that property, while the reset signal sets both views to "all" and
 * selects the first tab.
 */
#include "build_gallery_filters_widget.h"

#include "constants/app_spacing.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/gallery_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/products_filters/products_filters_look.h"
#include "widgets/shared/products_filters/products_filters_memory.h"

#include <QVBoxLayout>

const QStringList &BuildGalleryFiltersWidget::viewTypes()
{
    static const QStringList types = GalleryController::viewTypesOf(GalleryTabType::realImages);
    return types;
}

QString BuildGalleryFiltersWidget::viewLabel(GalleryTabType tab, const QString &viewType)
{
    // Lower-casing makes "PC" and "pc" the same type.
    const QString value = viewType.toLower();
    if (value == QLatin1String("all"))
        return Tr::buttonAll();
    if (tab == GalleryTabType::realImages) {
        if (value == QLatin1String("mobile"))
            return Tr::buttonMobileView();
        if (value == QLatin1String("pc"))
            return Tr::buttonPCView();
    } else if (tab == GalleryTabType::socialMedia) {
        if (value == QLatin1String("post"))
            return Tr::buttonPost();
        if (value == QLatin1String("cover"))
            return Tr::buttonCover();
    }
    return {};
}

BuildGalleryFiltersWidget::BuildGalleryFiltersWidget(ProductsFiltersResetSignal *reset, QWidget *label, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BuildGalleryFiltersWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::itemGap);
    FiltersController &filters = FiltersController::instance(FiltersManagerController::instance().currentPage());
    const std::optional<GalleryTabType> type = filters.galleryTab();
    std::optional<QBindable<QString>> view;
    if (type == GalleryTabType::realImages)
        view = filters.bindableRealImagesView();
    else if (type == GalleryTabType::socialMedia)
        view = filters.bindableSocialMediaView();
    // Connected before the early return below, so a reset also restores both views on gallery tabs
    // that get no bar; m_tabs is still null there. The captured filters reference must outlive
    // this widget.
    if (reset)
        connect(reset, &ProductsFiltersResetSignal::flipped, this, [this, &filters] {
            filters.setRealImagesView(QStringLiteral("all"));
            filters.setSocialMediaView(QStringLiteral("all"));
            if (m_tabs)
                m_tabs->setIndex(0);
        });
    if (!view) {
        // The constructor takes over the label, so it is deleted when no layout will hold it;
        // deleting a null label does nothing.
        delete label;
        hide();
        return;
    }
    if (label)
        column->addWidget(label);
    // The tab's view types, each with its label; a type without a label is left out.
    QStringList labels;
    // Kept in step with labels: entry i of both belongs to tab i, since a skipped type is added to
    // neither.
    QStringList values;
    for (const QString &value : GalleryController::viewTypesOf(*type)) {
        const QString label = viewLabel(*type, value).trimmed();
        if (label.isEmpty())
            continue;
        labels << label;
        values << value;
    }
    // A stored view that isn't among the tabs gives indexOf() -1, which becomes tab 0; with the
    // tabs all, mobile and pc, "pc" gives 2.
    m_tabs = new VDTabController(int(labels.size()), std::max(0, int(values.indexOf(view->value()))), this);
    auto *bar = new VDPrimaryTabbarWidget(
        labels, m_tabs,
        [this, view, values](int i) mutable {
            m_tabs->setIndex(i);
            view->setValue(values.value(i, QStringLiteral("all")));
        },
        this);
    column->addWidget(bar, 0, Qt::AlignLeading);
    column->addSpacing(AppSpacing::cardPadding);
}
