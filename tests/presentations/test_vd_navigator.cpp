/*
 * Drives a navigator's page stack through pushes, replacements, removals and pops, and compares
 * the route names left from bottom to top. Pages come from makeLabel, which turns a route into a
 * plain label and returns null for one name, so refusals can be tested without real pages. Further
 * tests follow the slide of an arriving page, the deletion of pages that leave and the link
 * between a navigator and its key. The last one calls the route makers of three real sections
 * directly, without a navigator.
 */
#include "presentations/navigation/vd_navigator.h"

#include "presentations/gallery/gallery_page.h"
#include "presentations/menu/downloads/products_softwares_page.h"
#include "presentations/partners_locator/partners_locator_page.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Pages are labels named after their route; "refused" has no route.
QWidget *makeLabel(const VDRouteSettings &settings, QWidget *parent)
{
    // A null page is how a route maker refuses a route.
    if (settings.name == QLatin1String("refused"))
        return nullptr;
    auto *label = new QLabel(settings.name, parent);
    label->setProperty("arg", settings.arguments);
    // Records the parent at the moment of creation, so a page that was made elsewhere and
    // reparented later can still be told apart.
    label->setProperty("madeUnder", QVariant::fromValue<QObject *>(parent));
    return label;
}

// A section's route maker.
using SectionRoute = QWidget *(*)(const VDRouteSettings &settings, QWidget *parent);

} // namespace

class TestVDNavigator final : public QObject {
    Q_OBJECT
private slots:
    void initialRoutesExpand_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("routes");
        QTest::newRow("section") << "/dashboard-screen-sb" << QStringList{"/", "/dashboard-screen-sb"};
        // A path with a leading slash opens one page for each of its prefixes, root first, while a
        // name without the slash stays a single route with no root below it.
        QTest::newRow("nested") << "/a/b" << QStringList{"/", "/a", "/a/b"};
        QTest::newRow("root") << "/" << QStringList{"/"};
        QTest::newRow("no slash") << "crm-screen-sb" << QStringList{"crm-screen-sb"};
    }
    void initialRoutesExpand()
    {
        QFETCH(QString, initial);
        QFETCH(QStringList, routes);
        // Declared before the navigator so that it is destroyed after it: the navigator clears
        // itself from the key when it goes.
        VDNavigatorKey key(QStringLiteral("test"));
        VDNavigator nav(&key, initial, &makeLabel);
        QCOMPARE(nav.routeNames(), routes);
        QCOMPARE(key.navigator(), &nav);
        // The navigator is never shown in this test, so isVisible() would be false for both pages;
        // isVisibleTo() asks whether a page would show along with it.
        QVERIFY(nav.currentPage()->isVisibleTo(&nav));
        if (nav.depth() > 1)
            QVERIFY(!nav.pageAt(0)->isVisibleTo(&nav));
    }

    void stackOperations()
    {
        VDNavigator nav(nullptr, QStringLiteral("/home"), &makeLabel);
        nav.resize(400, 300);
        QVERIFY(nav.pushNamed(QStringLiteral("a"), 7));
        QCOMPARE(nav.currentPage()->property("arg").toInt(), 7);
        QVERIFY(nav.pushNamed(QStringLiteral("b")));
        QVERIFY(nav.pushReplacementNamed(QStringLiteral("c")));
        // The replacement took "b" off and put "c" in its place, leaving "a" below untouched.
        QCOMPARE(nav.routeNames(), (QStringList{"/", "/home", "a", "c"}));

        // Pages are removed from the top until the predicate accepts one, and that one stays: "c"
        // and "a" go, "/home" is kept and "d" lands on it.
        QVERIFY(nav.pushNamedAndRemoveUntil(QStringLiteral("d"),
                                            [](const VDRouteSettings &s) { return s.name == QLatin1String("/home"); }));
        QCOMPARE(nav.routeNames(), (QStringList{"/", "/home", "d"}));

        QPointer<QWidget> dropped = nav.currentPage();
        // Keeps just the bottom page: "/home" and "d" go, and "e" lands on "/".
        QVERIFY(nav.pushNamedAndRemoveAboveFirst(QStringLiteral("e")));
        QCOMPARE(nav.routeNames(), (QStringList{"/", "e"}));
        // The removed page may outlive the call, so the test waits for the QPointer to turn null.
        QTRY_VERIFY(dropped.isNull());

        QVERIFY(nav.pop());
        QCOMPARE(nav.routeNames(), QStringList{"/"});
        // The last page cannot be popped: the call returns false and the depth stays 1.
        QVERIFY(!nav.pop());
        QCOMPARE(nav.depth(), 1);
    }

    // A page is made under the navigator, not adopted by it afterwards: adopting a page styles its
    // whole tree again, and measures its texts again, under a style sheet.
    void pagesAreMadeUnderTheNavigator()
    {
        VDNavigator nav(nullptr, QStringLiteral("/home"), &makeLabel);
        QVERIFY(nav.pushNamed(QStringLiteral("a")));
        for (int i = 0; i < nav.depth(); ++i)
            QCOMPARE(nav.pageAt(i)->property("madeUnder").value<QObject *>(), &nav);
    }

    void refusedRouteLeavesStack()
    {
        VDNavigator nav(nullptr, QStringLiteral("/home"), &makeLabel);
        QSignalSpy changes(&nav, &VDNavigator::routesChanged);
        QVERIFY(!nav.pushNamed(QStringLiteral("refused")));
        // This call and the next would also take pages away, so the new page has to be obtained
        // before anything is removed; otherwise a refusal would cost "/home".
        QVERIFY(!nav.pushNamedAndRemoveAboveFirst(QStringLiteral("refused")));
        QVERIFY(!nav.pushReplacementNamed(QStringLiteral("refused")));
        QCOMPARE(nav.routeNames(), (QStringList{"/", "/home"}));
        QCOMPARE(changes.count(), 0);
    }

    void transitionSlidesUpAndHidesBelow()
    {
        VDNavigator nav(nullptr, QStringLiteral("/"), &makeLabel);
        // The size is what the arriving page must fill once it comes to rest.
        nav.resize(400, 300);
        nav.show();
        QWidget *below = nav.currentPage();
        QVERIFY(nav.pushNamed(QStringLiteral("next")));
        QWidget *page = nav.currentPage();
        // No events have been processed since the push, so the slide is still at its start and the
        // page sits below its final place.
        QVERIFY(nav.isAnimating());
        QVERIFY(page->y() > 0);
        QVERIFY(below->isVisible()); // shown under the arriving page until it has arrived
        QTRY_VERIFY(!nav.isAnimating());
        QCOMPARE(page->geometry(), QRect(0, 0, 400, 300));
        QVERIFY(page->graphicsEffect() == nullptr);
        QVERIFY(!below->isVisible());

        QPointer<QWidget> leaving = page;
        QVERIFY(nav.pop());
        // The page underneath has to be visible at once, while the one above it is still leaving
        // and not yet deleted.
        QVERIFY(below->isVisible());
        QTRY_VERIFY(leaving.isNull());
    }

    void keyForgetsDestroyedNavigator()
    {
        VDNavigatorKey key(QStringLiteral("test"));
        {
            VDNavigator nav(&key, QStringLiteral("/"), &makeLabel);
            QVERIFY(key.navigator());
        }
        QVERIFY(key.navigator() == nullptr);
    }

    // A section makes only its own pages: no page for another name, and none at all for a product
    // page it does not have (its empty product route matches no name, the empty one included).
    void sectionsMakeOnlyTheirPages_data()
    {
        QTest::addColumn<SectionRoute>("route");
        QTest::addColumn<QString>("name");
        const SectionRoute partners = &PartnersLocatorPage::route;
        const SectionRoute softwares = &ProductsSoftwaresPage::route;
        const SectionRoute gallery = &GalleryPage::route;
        QTest::newRow("no product page, empty name") << partners << QString();
        QTest::newRow("no product page, its would-be route")
            << partners << QStringLiteral("/partners-locator-screen-sb/product-highlight");
        QTest::newRow("downloads, empty name") << softwares << QString();
        QTest::newRow("downloads, another section's home") << softwares << QStringLiteral("/gallery-screen-sb");
        QTest::newRow("with a product page, empty name") << gallery << QString();
        QTest::newRow("with a product page, another name") << gallery << QStringLiteral("/gallery-screen-sb/other");
    }
    void sectionsMakeOnlyTheirPages()
    {
        QFETCH(SectionRoute, route);
        QFETCH(QString, name);
        QWidget host;
        // The result alone would miss a page that was built under the host and then not returned,
        // so the host must also have no children.
        QCOMPARE(route({name, {}}, &host), nullptr);
        QVERIFY(host.children().isEmpty());
    }
};

QTEST_MAIN(TestVDNavigator)
#include "test_vd_navigator.moc"
