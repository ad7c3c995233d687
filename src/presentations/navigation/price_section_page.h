#pragma once

#include "presentations/navigation/vd_navigator.h"

#include <QWidget>

#include <algorithm>
#include <cstddef>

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

// A name given to a price section as a template argument.
template<std::size_t N>
struct PriceSectionName {
    constexpr PriceSectionName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

// One price section: the name of its navigator's key, its home route, the route of its product
// page and its home page.
template<PriceSectionName Key, PriceSectionName Home, PriceSectionName Highlight, class HomePage>
class PriceSection final : public PriceSectionPage {
public:
    static constexpr const char *homeRoute = Home.chars;
    static constexpr const char *highlightRoute = Highlight.chars;

    explicit PriceSection(QWidget *parent = nullptr)
        : PriceSectionPage({&navigatorKey(), homeRoute, highlightRoute,
                            [](QWidget *host) { return static_cast<QWidget *>(new HomePage(host)); }},
                           parent)
    {
    }

    // The section's navigator, one for the process.
    [[nodiscard]] static VDNavigatorKey &navigatorKey()
    {
        static VDNavigatorKey key(QString::fromLatin1(Key.chars));
        return key;
    }
};
