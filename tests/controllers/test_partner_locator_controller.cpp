/*
 * Checks how PartnerLocatorController searches and filters a small fixed list of partners, and how
 * it resets. Each table row feeds a query and a set of filters to the static visiblePartners() and
 * compares the names that remain, order included, so that test needs no controller state. The
 * reset test works on the shared instance and counts changes of the filters through a Qt property
 * notifier.
 */
#include "controllers/partner_locator/partner_locator_controller.h"

#include <QtTest>

namespace {

// An empty argument leaves its optional unset, so "Blue Dune" has no country, type or technology
// at all, which is not the same as holding empty texts.
PartnerLocatorSinglePartnerRemoteModel partner(const QString &name, const QString &country, const QString &continent,
                                               const QString &type, const QString &technology, const QString &work)
{
    PartnerLocatorSinglePartnerRemoteModel p;
    p.companyName = name;
    if (!country.isEmpty())
        p.country = country;
    if (!continent.isEmpty())
        p.continent = continent;
    if (!type.isEmpty())
        p.partnerType = type;
    if (!technology.isEmpty())
        p.technology = technology;
    if (!work.isEmpty())
        p.workSpecialization = work;
    return p;
}

const QList<PartnerLocatorSinglePartnerRemoteModel> &samplePartners()
{
    static const QList<PartnerLocatorSinglePartnerRemoteModel> partners{
        partner("Café Net", "Brazil", "South America", "Gold Partner", "IP Cameras, NVR", "Surveillance"),
        partner("Nordlicht Netzwerke", "Germany", "Europe", "Distributor", "Switches", "Networking"),
        partner("Savanna Links", "Kenya", "Africa", "gold partner", "Routers", "Wireless"),
        partner("Blue Dune", "", "", "", "", ""),
    };
    return partners;
}

// An absent name becomes an empty text and is not skipped, so the result has one entry per
// partner.
QStringList namesOf(const QList<PartnerLocatorSinglePartnerRemoteModel> &partners)
{
    QStringList names;
    for (const auto &p : partners)
        names << p.companyName.value_or(QString());
    return names;
}

} // namespace

class TestPartnerLocatorController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void visiblePartners_data();
    void visiblePartners();
    void resetClearsSearchAndFilters();
};

void TestPartnerLocatorController::visiblePartners_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<PartnerLocatorFiltersEntity>("filters");
    QTest::addColumn<QStringList>("shown");
    const QStringList all{"Café Net", "Nordlicht Netzwerke", "Savanna Links", "Blue Dune"};
    QTest::newRow("no search shows all") << "  " << PartnerLocatorFiltersEntity() << all;
    QTest::newRow("name without its accent") << "cafe" << PartnerLocatorFiltersEntity() << QStringList{"Café Net"};
    // "etz" occurs only inside "Netzwerke", so a plain substring search would wrongly find that
    // partner.
    QTest::newRow("query at a word start only") << "etz" << PartnerLocatorFiltersEntity() << QStringList{};
    QTest::newRow("query in the region") << "afri" << PartnerLocatorFiltersEntity() << QStringList{"Savanna Links"};
    QTest::newRow("specialization contains, any case")
        << "" << PartnerLocatorFiltersEntity{.workSpecializations = {"NET"}} << QStringList{"Nordlicht Netzwerke"};
    QTest::newRow("expertise against technology")
        << "" << PartnerLocatorFiltersEntity{.categoryIntersted = {"nvr"}} << QStringList{"Café Net"};
    // "Savanna Links" has the type "gold partner" in lower case and stays out: this group minds
    // the case, while the specialization, expertise and country rows do not.
    QTest::newRow("partnership exactly") << "" << PartnerLocatorFiltersEntity{.partnership = {"Gold Partner"}}
                                         << QStringList{"Café Net"};
    QTest::newRow("country equal ignoring case")
        << "" << PartnerLocatorFiltersEntity{.countries = {"germany"}} << QStringList{"Nordlicht Netzwerke"};
    QTest::newRow("country is not contained")
        << "" << PartnerLocatorFiltersEntity{.countries = {"German"}} << QStringList{};
    // Groups and query widen the result: "Brazil" brings Café Net, "africa" brings Savanna Links
    // and the text "blue" brings Blue Dune. Nordlicht meets none of them and is the only one
    // missing.
    QTest::newRow("groups and query add up")
        << "blue" << PartnerLocatorFiltersEntity{.regions = {"africa"}, .countries = {"Brazil"}}
        << QStringList{"Café Net", "Savanna Links", "Blue Dune"};
}

void TestPartnerLocatorController::visiblePartners()
{
    QFETCH(QString, query);
    QFETCH(PartnerLocatorFiltersEntity, filters);
    QFETCH(QStringList, shown);
    QCOMPARE(namesOf(PartnerLocatorController::visiblePartners(samplePartners(), query, filters)), shown);
}

void TestPartnerLocatorController::resetClearsSearchAndFilters()
{
    PartnerLocatorController &controller = PartnerLocatorController::instance();
    controller.setSearchText(QStringLiteral("acme"));
    controller.setFilters(PartnerLocatorFiltersEntity{.regions = {"Asia"}});
    int changes = 0;
    // The notifier works only as long as the returned object lives, so it has to be kept in a
    // variable. It is added after setFilters(), so the count covers the reset alone.
    const QPropertyNotifier notifier = controller.bindableFilters().addNotifier([&] { ++changes; });
    controller.resetFilters();
    QCOMPARE(controller.searchText(), QString());
    QVERIFY(!controller.filters().isFiltering());
    QCOMPARE(changes, 1);
}

QTEST_MAIN(TestPartnerLocatorController)
#include "test_partner_locator_controller.moc"
