#pragma once

#include "presentations/navigation/vd_navigator.h"

#include <QWidget>

#include <algorithm>
#include <cstddef>

// The shell of a sidebar section that keeps a navigator of its own: the section's home page and,
// for a section that lists products (the price sections, documents, favourites, gallery), the
// product page of a product opened from it.
class SectionPage : public QWidget {
    Q_OBJECT
public:
    struct Routes {
        VDNavigatorKey *navigatorKey = nullptr;
        const char *homeRoute = "";
        // Empty: the section has no product page.
        const char *highlightRoute = "";
        QWidget *(*makeHome)(QWidget *parent) = nullptr;
    };

    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }
    // The home page; the product page, with the stored or partner product it is given (none for
    // any other argument); nothing for other names.
    [[nodiscard]] static QWidget *routeFor(const Routes &routes, const VDRouteSettings &settings, QWidget *parent);

protected:
    SectionPage(const Routes &routes, QWidget *parent);

private:
    VDNavigator *m_navigator;
};

// A name given to a section as a template argument.
template<std::size_t N>
struct SectionName {
    constexpr SectionName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

// One section: the name of its navigator's key, its home route, the route of its product page
// (empty for none) and its home page.
template<SectionName Key, SectionName Home, SectionName Highlight, class HomePage>
class Section : public SectionPage {
public:
    static constexpr const char *homeRoute = Home.chars;
    static constexpr const char *highlightRoute = Highlight.chars;

    explicit Section(QWidget *parent = nullptr) : SectionPage(routes(), parent) {}

    // The section's navigator, one for the process.
    [[nodiscard]] static VDNavigatorKey &navigatorKey()
    {
        static VDNavigatorKey key(QString::fromLatin1(Key.chars));
        return key;
    }
    // The page of a route on the section's navigator (see routeFor).
    [[nodiscard]] static QWidget *route(const VDRouteSettings &settings, QWidget *parent = nullptr)
    {
        return routeFor(routes(), settings, parent);
    }

private:
    [[nodiscard]] static Routes routes()
    {
        return {&navigatorKey(), homeRoute, highlightRoute,
                [](QWidget *host) { return static_cast<QWidget *>(new HomePage(host)); }};
    }
};
