#pragma once

#include "data/models/general/gallery_tab_type.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class FiltersController;
class VDNavigator;
class VDNavigatorKey;
struct VDRouteSettings;

// What "/view-all" of an images tab receives.
struct GalleryViewAllArguments {
    QList<GalleryImageLocalModelV2> images;
    QString title;
    GalleryTabType type = GalleryTabType::ppt;
};
Q_DECLARE_METATYPE(GalleryViewAllArguments)

// One image tab of the gallery: its own navigator with the tab's home page (the images grouped
// by catalog category) and the view-all page of one category. The tab's grouping controller is
// registered under the tab's name while the view exists. The view shown last carries the
// images navigator that the favourites switch and the page filter pop.
class GalleryImagesView final : public QWidget {
    Q_OBJECT
public:
    GalleryImagesView(GalleryTabType tab, QWidget *pageFocusScope, QWidget *parent = nullptr);
    ~GalleryImagesView() override;

    static constexpr auto homeRoute = "/";
    static constexpr auto viewAllRoute = "/view-all";

    [[nodiscard]] GalleryTabType tab() const { return m_tab; }
    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }
    // The navigator of the images tab built or shown last; none before the first.
    [[nodiscard]] static VDNavigator *imagesNavigator();

    // The tab is the one on show: it carries the images navigator and is the page filter's tab.
    void becomeCurrent();

    [[nodiscard]] QWidget *makeRoute(const VDRouteSettings &settings, QWidget *parent);

private:
    void buildNavigator();

    GalleryTabType m_tab;
    QPointer<QWidget> m_pageFocusScope;
    FiltersController *m_filters;
    std::unique_ptr<VDNavigatorKey> m_key;
    VDNavigator *m_navigator = nullptr;
};
