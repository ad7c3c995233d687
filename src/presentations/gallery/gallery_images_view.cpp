/*
 * Keeps one images tab's navigator and turns its routes into pages. The tabs share a single slot
 * naming the navigator that back and pop actions use; becomeCurrent() claims it outright, while
 * buildNavigator() claims it for a tab that already held it or when it is empty. A change of the
 * reload toggle throws the navigator away and builds another under a new key.
 */
#include "gallery_images_view.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/gallery/gallery_images_tab_controller.h"
#include "controllers/gallery_controller.h"
#include "core/reactive.h"
#include "presentations/gallery/gallery_images_tab_home_page.h"
#include "presentations/gallery/gallery_images_view_all_page.h"
#include "presentations/navigation/vd_navigator.h"

#include <QVBoxLayout>

namespace {

QPointer<VDNavigator> &galleryImagesNavigatorKey()
{
    // The QPointer turns null by itself when the navigator is deleted, so callers get null instead
    // of a stale pointer.
    static QPointer<VDNavigator> navigator;
    return navigator;
}

} // namespace

GalleryImagesView::GalleryImagesView(GalleryTabType tab, QWidget *pageFocusScope, QWidget *parent)
    : QWidget(parent), m_tab(tab), m_pageFocusScope(pageFocusScope),
      m_filters(&FiltersController::instance(FiltersManagerController::instance().currentPage()))
{
    setObjectName(QStringLiteral("GalleryImagesView"));
    (void)GalleryImagesTabController::getInstanceById(GalleryController::tabName(tab));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    buildNavigator();
    // A reload brings the tab back to its home page.
    Reactive::watch<bool>(
        this, [] { return GalleryController::instance().reloadToggle(); }, [this](bool) { buildNavigator(); }, false);
}

GalleryImagesView::~GalleryImagesView()
{
    // The navigator goes before the key it holds.
    delete m_navigator;
    GalleryImagesTabController::removeInstance(GalleryController::tabName(m_tab));
}

VDNavigator *GalleryImagesView::imagesNavigator()
{
    return galleryImagesNavigatorKey().data();
}

void GalleryImagesView::becomeCurrent()
{
    galleryImagesNavigatorKey() = m_navigator;
    m_filters->setGalleryTab(m_tab);
}

void GalleryImagesView::buildNavigator()
{
    // Ask this before the delete: deleting the navigator clears the shared slot, and the tab could
    // no longer tell that it held it.
    const bool current = m_navigator && galleryImagesNavigatorKey() == m_navigator;
    // The old navigator was given a raw pointer to the old key, so it has to go before m_key is
    // replaced.
    delete m_navigator;
    m_key = std::make_unique<VDNavigatorKey>(QStringLiteral("Gallery Images ") + GalleryController::tabName(m_tab));
    m_navigator = new VDNavigator(
        m_key.get(), QString::fromLatin1(homeRoute),
        [this](const VDRouteSettings &settings, QWidget *parent) { return makeRoute(settings, parent); }, this);
    layout()->addWidget(m_navigator);
    if (current || !galleryImagesNavigatorKey())
        galleryImagesNavigatorKey() = m_navigator;
}

QWidget *GalleryImagesView::makeRoute(const VDRouteSettings &settings, QWidget *parent)
{
    // A view-all route whose arguments are of another type falls through to the home page, as an
    // unknown name does.
    if (settings.name == QLatin1String(viewAllRoute) && settings.arguments.canConvert<GalleryViewAllArguments>()) {
        const auto arguments = settings.arguments.value<GalleryViewAllArguments>();
        return new GalleryImagesViewAllPage(m_pageFocusScope, arguments.title, arguments.type, arguments.images,
                                            parent);
    }
    return new GalleryImagesTabHomePage(m_tab, parent);
}
