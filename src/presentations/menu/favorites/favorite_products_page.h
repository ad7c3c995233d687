#pragma once

#include <QWidget>

class QVariant;
class VDNavigator;
class VDNavigatorKey;
struct VDRouteSettings;

// The favourites section: its navigator ("Navigator Key for Favorite Products") with the
// favourites home and the product page of a listed product.
class FavoriteProductsPage final : public QWidget {
    Q_OBJECT
public:
    explicit FavoriteProductsPage(QWidget *parent = nullptr);

    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }

    static constexpr auto homeRoute = "/favorites-screen-sb";
    static constexpr auto productRoute = "/favorites-screen-sb/product-highlight";

    [[nodiscard]] static VDNavigatorKey &favoriteProductsNavigator();
    // The home for its route, the product page for a stored or partner product (the page
    // without one for any other argument), no route for any other name.
    [[nodiscard]] static QWidget *onGenerateRouteForFavoriteProducts(const VDRouteSettings &settings,
                                                                     QWidget *parent = nullptr);

private:
    VDNavigator *m_navigator;
};
