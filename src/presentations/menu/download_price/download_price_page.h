#pragma once

#include <QWidget>

class VDNavigatorKey;
class VDNavigator;
struct VDRouteSettings;

// The Download Price section: a navigator of its own with the home page and the product page of
// a product opened from the table.
class DownloadPricePage final : public QWidget {
    Q_OBJECT
public:
    static constexpr auto homeRoute = "/download-price-screen-sb";
    static constexpr auto highlightRoute = "/download-price-screen-sb/product-highlight";

    explicit DownloadPricePage(QWidget *parent = nullptr);

    // "Navigator Key for Download Price".
    [[nodiscard]] static VDNavigatorKey &downloadPriceNavigator();
    // The home page, the product page with a stored or partner product, nothing for other names.
    [[nodiscard]] static QWidget *onGenerateRouteForDownloadPrice(const VDRouteSettings &settings);
    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }

private:
    VDNavigator *m_navigator;
};
