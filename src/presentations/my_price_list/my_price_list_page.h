#pragma once

#include <QWidget>

class VDNavigatorKey;
class VDNavigator;
struct VDRouteSettings;

// The My Price List section: a navigator of its own with the home page and the product page of
// a partner product opened from the table.
class MyPriceListPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr auto homeRoute = "/my-price-list-screen-sb";
    static constexpr auto highlightRoute = "/my-price-list-screen-sb/product-highlight";

    explicit MyPriceListPage(QWidget *parent = nullptr);

    // "Navigator Key for My Price List".
    [[nodiscard]] static VDNavigatorKey &myPricelistNavigator();
    [[nodiscard]] static QWidget *onGenerateRouteForMyPriceList(const VDRouteSettings &settings);

private:
    VDNavigator *m_navigator;
};
