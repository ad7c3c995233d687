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
    static const QStringList types{QStringLiteral("all"), QStringLiteral("mobile"), QStringLiteral("pc")};
    return types;
}

BuildGalleryFiltersWidget::BuildGalleryFiltersWidget(ProductsFiltersResetSignal *reset, QWidget *label, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BuildGalleryFiltersWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::space6);
    const int tab = GalleryController::instance().tabIndex();
    const QList<GalleryTab> &tabs = GalleryController::tabs();
    const std::optional<GalleryTabType> type = tab >= 0 && tab < tabs.size() ? tabs.at(tab).type : std::nullopt;
    FiltersController &filters = FiltersController::instance(FiltersManagerController::instance().currentPage());
    std::optional<QBindable<QString>> view;
    if (type == GalleryTabType::realImages)
        view = filters.bindableRealImagesView();
    else if (type == GalleryTabType::socialMedia)
        view = filters.bindableSocialMediaView();
    if (reset)
        connect(reset, &ProductsFiltersResetSignal::flipped, this, [this, &filters] {
            filters.setRealImagesView(QStringLiteral("all"));
            filters.setSocialMediaView(QStringLiteral("all"));
            if (m_tabs)
                m_tabs->setIndex(0);
        });
    if (!view) {
        delete label;
        hide();
        return;
    }
    if (label)
        column->addWidget(label);
    const QStringList labels{Tr::buttonAll(),
                             Tr::constantMobile(),
                             QStringLiteral("PC")};
    m_tabs = new VDTabController(int(labels.size()), std::max(0, int(viewTypes().indexOf(view->value()))), this);
    auto *bar = new VDPrimaryTabbarWidget(labels, m_tabs, [this, view](int i) mutable {
        m_tabs->setIndex(i);
        view->setValue(viewTypes().value(i, QStringLiteral("all")));
    }, this);
    column->addWidget(bar, 0, Qt::AlignLeading);
    column->addSpacing(AppSpacing::space14);
}
