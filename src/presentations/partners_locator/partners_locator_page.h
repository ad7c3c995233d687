#pragma once

#include <QWidget>

class VDNavigator;
class VDNavigatorKey;
struct VDRouteSettings;

// The partner locator section: its navigator ("Navigator Key for Partners Locator") with the
// one page of the section.
class PartnersLocatorPage final : public QWidget {
    Q_OBJECT
public:
    explicit PartnersLocatorPage(QWidget *parent = nullptr);

    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }

    static constexpr auto homeRoute = "/partners-locator-screen-sb";

    [[nodiscard]] static VDNavigatorKey &partnersLocatorNavigator();
    // The home page for its route; no route for any other name.
    [[nodiscard]] static QWidget *onGenerateRouteForPartnersLocator(const VDRouteSettings &settings,
                                                                    QWidget *parent = nullptr);

private:
    VDNavigator *m_navigator;
};
