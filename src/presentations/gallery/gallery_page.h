#pragma once

#include <QWidget>

class VDNavigator;
class VDNavigatorKey;
struct VDRouteSettings;

// The gallery section: its navigator ("Navigator Key for Gallery") with the gallery's home page
// and the product highlight page that an image's "Highlights" opens.
class GalleryPage final : public QWidget {
    Q_OBJECT
public:
    explicit GalleryPage(QWidget *parent = nullptr);

    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }

    static constexpr auto homeRoute = "/gallery-screen-sb";
    static constexpr auto highlightRoute = "/gallery-screen-sb/product-highlight";

    [[nodiscard]] static VDNavigatorKey &galleryNavigator();
    // The home page, or the highlight page of a catalog or partner product; no route for any
    // other name.
    [[nodiscard]] static QWidget *onGenerateRouteForGallery(const VDRouteSettings &settings, QWidget *parent = nullptr);

private:
    VDNavigator *m_navigator;
};
