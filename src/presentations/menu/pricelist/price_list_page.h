#pragma once

#include <QWidget>

class VDNavigatorKey;
class VDNavigator;
struct VDRouteSettings;

// The Price List section: a navigator of its own with the home page and the product page of a
// product opened from the table.
class PriceListPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr auto homeRoute = "/price-list-screen-sb";
    static constexpr auto highlightRoute = "/price-list-screen-sb/product-highlight";

    explicit PriceListPage(QWidget *parent = nullptr);

    // "Navigator Key for Price List".
    [[nodiscard]] static VDNavigatorKey &pricelistNavigator();
    // The home page, the product page with a stored or partner product, nothing for other names.
    [[nodiscard]] static QWidget *onGenerateRouteForPriceList(const VDRouteSettings &settings);
    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }

private:
    VDNavigator *m_navigator;
};
