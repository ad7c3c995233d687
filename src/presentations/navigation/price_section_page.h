#pragma once

#include <QWidget>

class VDNavigatorKey;
class VDNavigator;
struct VDRouteSettings;

// The shell of a price section (Price List, Download Price, My Price List): a navigator of its
// own with the section's home page and the product page of a product opened from its table.
class PriceSectionPage : public QWidget {
    Q_OBJECT
public:
    struct Routes {
        VDNavigatorKey *navigatorKey = nullptr;
        const char *homeRoute = "";
        const char *highlightRoute = "";
        QWidget *(*makeHome)(QWidget *parent) = nullptr;
    };

    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }
    // The home page, the product page with a stored or partner product, nothing for other names.
    [[nodiscard]] static QWidget *routeFor(const Routes &routes, const VDRouteSettings &settings, QWidget *parent);

protected:
    PriceSectionPage(const Routes &routes, QWidget *parent);

private:
    VDNavigator *m_navigator;
};
