/*
 * Checks the state and the texts behind the quote and order matrix filters: the filter record, its
 * date summary and tooltip, the controllers that hold it, and the button that shows it. A record
 * points to its date selection through a shared pointer, so copies made with copyWith() see the
 * same dates, and several checks compare that pointer and not just the values. The text tests
 * build their own records with recordWith(), while the others work on shared controller instances
 * that cleanup() clears. A changed record reaches the button when the matrix publishes, not when
 * setFilters() is called.
 */
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/filters/quote_order_matrix_date_selection.h"
#include "data/models/entities/filters/quote_order_matrix_filters_params_entity.h"
#include "functions/filters/quote_order_matrix_filters_texts.h"
#include "l10n/app_localizations.h"
#include "temporary_database.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_icon_button.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using Mode = QuoteOrderMatrixSelectionMode;
using Values = QuoteOrderMatrixDateSelection::Values;
namespace T = QuoteOrderMatrixFiltersTexts;

namespace {

// Makes a new selection object at each call, so two records built here don't share dates. Empty
// values still give a selection object, which is a different case from a record that has none.
QuoteOrderMatrixFiltersParamsEntity recordWith(Mode mode, const Values &values)
{
    QuoteOrderMatrixFiltersParamsEntity record;
    record.selectionMode = mode;
    record.datePickerController = std::make_shared<QuoteOrderMatrixDateSelection>();
    record.datePickerController->setValues(values);
    return record;
}

// Consecutive days from 1 March 2026: a count of 2 gives the 1st and the 2nd, and 0 gives an empty
// list. March ends at 31, so a larger count would add invalid dates.
QList<QDate> daysFrom(int count)
{
    QList<QDate> days;
    for (int i = 0; i < count; ++i)
        days << QDate(2026, 3, 1 + i);
    return days;
}

} // namespace

class TestQuoteOrderFilters final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup() { ControllerRegistry::clear(); }

    void recordTests();
    void dateSummary_data();
    void dateSummary();
    void buttonLines_data();
    void buttonLines();
    void resetKeepsTheSharedSelection();
    void buttonFollowsRefreshAndTab();
    void orderAccountManagersFromReply();

private:
    TemporaryDatabase m_db;
};

void TestQuoteOrderFilters::initTestCase()
{
    m_db.open();
    // The expected texts below are English literals, so the language must be set before any of
    // them is built.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

void TestQuoteOrderFilters::recordTests()
{
    QuoteOrderMatrixFiltersParamsEntity plain;
    QVERIFY(!plain.isFiltering());
    QVERIFY(!plain.isFilteringDates()); // no selection object at all
    QCOMPARE(T::dateSummary(plain), QString());

    QuoteOrderMatrixFiltersParamsEntity empty = recordWith(Mode::single, {});
    QVERIFY(!empty.isFilteringDates());
    // A list that is there but empty still counts as a date filter.
    empty.datePickerController->setValues(Values{std::nullopt, QList<QDate>{}, std::nullopt, std::nullopt});
    QVERIFY(empty.isFilteringDates());

    // copyWith keeps what is not given, and always the same selection.
    const auto weeks = empty.copyWith(QuoteOrderViewPickerEnum::weeks);
    // A grouping by weeks counts as filtering without any date or manager.
    QVERIFY(weeks.isFiltering());
    QCOMPARE(weeks.datePickerController, empty.datePickerController);
    const auto ams = weeks.copyWith(std::nullopt, Mode::multiRange, QStringList{"7"});
    // The missing first argument left the weeks of the record before in place.
    QCOMPARE(ams.viewPicker, QuoteOrderViewPickerEnum::weeks);
    QCOMPARE(ams.selectionMode, Mode::multiRange);
    // One manager id is enough on its own, with the default grouping and no selection object.
    QVERIFY(QuoteOrderMatrixFiltersParamsEntity().copyWith(std::nullopt, std::nullopt, QStringList{"1"}).isFiltering());

    QCOMPARE(T::sortingOption("weeks"), QStringLiteral("By Weeks"));
    QCOMPARE(T::sortingOption("default_"), QStringLiteral("Default"));
    // An unknown key gives an empty text and no error.
    QCOMPARE(T::sortingOption("yearly"), QString());
}

void TestQuoteOrderFilters::dateSummary_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count"); // dates or ranges
    QTest::addColumn<QString>("summary");
    const QString d = QStringLiteral("\u2022 Dates \u2013\u2013 ");
    QTest::newRow("single") << int(Mode::single) << 1 << QStringLiteral("\u2022 Date \u2013\u2013 01-Mar-2026");
    // The dates are broken over lines: two on the first, then up to three on each following one.
    // Four dates give 2 + 2, and the seven of the next row give 2 + 3 + 2.
    QTest::newRow("four dates: two, then two")
        << int(Mode::multiple) << 4 << d + "\"01-Mar-2026\", \"02-Mar-2026\", \n\"03-Mar-2026\", \"04-Mar-2026\"";
    QTest::newRow("seven dates: two, three, two")
        << int(Mode::multiple) << 7
        << d
               + "\"01-Mar-2026\", \"02-Mar-2026\", \n\"03-Mar-2026\", \"04-Mar-2026\", \"05-Mar-2026\", \n"
                 "\"06-Mar-2026\", \"07-Mar-2026\"";
    // The range has a start and no end, so the text stops after the dash with nothing behind it.
    QTest::newRow("range") << int(Mode::extendableRange) << 1
                           << QStringLiteral("\u2022 Date Range \u2013\u2013 \"01-Mar-2026 \u2013 \"");
    // The second range has neither start nor end. It is left out, but the third keeps its number 3
    // and isn't moved up to 2.
    QTest::newRow("ranges skip the empty one, numbering stays")
        << int(Mode::multiRange) << 3
        << QStringLiteral("\u2022 Date Ranges:\n1: 01-Mar-2026 \u2013 02-Mar-2026,\n3: 05-Mar-2026 \u2013 06-Mar-2026");
    QTest::newRow("plain range mode says nothing") << int(Mode::range) << 1 << QString();
}

void TestQuoteOrderFilters::dateSummary()
{
    QFETCH(int, mode);
    QFETCH(int, count);
    QFETCH(QString, summary);
    Values values;
    // Fills just the member that belongs to the mode. `count` is used by the multiple mode alone;
    // multiRange uses its three fixed ranges, the middle one unset.
    switch (Mode(mode)) {
    case Mode::single: values.date = QDate(2026, 3, 1); break;
    case Mode::multiple: values.dates = daysFrom(count); break;
    // Both range modes get the same open range, so the empty text expected for the plain one comes
    // from the mode and not from missing dates.
    case Mode::extendableRange:
    case Mode::range: values.range = QuoteOrderMatrixDateRange{QDate(2026, 3, 1), std::nullopt}; break;
    case Mode::multiRange:
        values.ranges = QList<QuoteOrderMatrixDateRange>{{QDate(2026, 3, 1), QDate(2026, 3, 2)},
                                                         {std::nullopt, std::nullopt},
                                                         {QDate(2026, 3, 5), QDate(2026, 3, 6)}};
        break;
    }
    QCOMPARE(T::dateSummary(recordWith(Mode(mode), values)), summary);
}

void TestQuoteOrderFilters::buttonLines_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("withDate");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("tooltip");
    const QString sort = QStringLiteral("\u2022 Sort \u2013\u2013 \"By Weeks\"");
    const QString am = QStringLiteral("\u2022 AM \u2013\u2013 \"Bea, 9\"");
    const QString date = QStringLiteral("\u2022 Date \u2013\u2013 01-Mar-2026");
    // The record in buttonLines() has a grouping and two managers in all rows. On tab 2 neither
    // counts, so the button is inactive and the tooltip falls back to its plain title.
    QTest::newRow("other tab ignores grouping and managers") << 2 << false << false << "Filters";
    QTest::newRow("first tab lists them") << 0 << false << true << sort + "\n" + am;
    QTest::newRow("dates count on every tab") << 3 << true << true << date;
    QTest::newRow("all three on the first tab") << 0 << true << true << sort + "\n" + am + "\n" + date;
}

void TestQuoteOrderFilters::buttonLines()
{
    QFETCH(int, tab);
    QFETCH(bool, withDate);
    QFETCH(bool, active);
    QFETCH(QString, tooltip);
    Values values;
    if (withDate)
        values.date = QDate(2026, 3, 1);
    // Manager "9" is no longer known: it shows as its id.
    const auto record =
        recordWith(Mode::single, values).copyWith(QuoteOrderViewPickerEnum::weeks, std::nullopt, QStringList{"2", "9"});
    // Id "1" is known but not selected, so "Al" must not show up. The selected "2" and "9" give
    // "Bea, 9".
    const QList<QPair<QString, QString>> managers{{"1", "Al"}, {"2", "Bea"}};
    QCOMPARE(T::isButtonActive(record, tab), active);
    QCOMPARE(T::tooltip(&record, tab, managers), tooltip);
    // A null record is allowed and gives the plain title too.
    QCOMPARE(T::tooltip(nullptr, 0, managers), QStringLiteral("Filters"));
}

void TestQuoteOrderFilters::resetKeepsTheSharedSelection()
{
    QuoteMatrixController &quotes = QuoteMatrixController::instance();
    QVERIFY(!quotes.filters().datePickerController);
    quotes.ensureDateSelection();
    const auto selection = quotes.filters().datePickerController;
    // A second call must keep the existing object: a new one would cut off those who already hold
    // the first.
    quotes.ensureDateSelection();
    QCOMPARE(quotes.filters().datePickerController, selection);
    // Written through the shared pointer and not through setFilters(), so the controller's record
    // sees the date without being replaced.
    selection->setValues(Values{QDate(2026, 1, 2), std::nullopt, std::nullopt, std::nullopt});
    quotes.setFilters(quotes.filters().copyWith(QuoteOrderViewPickerEnum::months, Mode::single, QStringList{"1"}));
    quotes.setSelectedSubTab(QuoteMatrixSubTabEntity{QStringLiteral("Won"), QStringLiteral("Won")});
    quotes.setDateDependentListReady(QStringLiteral("company"));
    // An unknown list name is ignored, without an error and without being remembered.
    quotes.setDateDependentListReady(QStringLiteral("nowhere"));
    QVERIFY(quotes.hasDateDependentList(QStringLiteral("company")));
    QVERIFY(!quotes.hasDateDependentList(QStringLiteral("nowhere")));

    // The refresh flag is a bool that flips, so its value says nothing by itself and has to be
    // compared with the one before.
    const bool before = quotes.refresh();
    quotes.resetFilters();
    quotes.publish();
    // Reset and publish together must flip the flag an odd number of times. If resetFilters()
    // flipped it as well, the two flips would cancel out and the change would go unnoticed.
    QCOMPARE(quotes.refresh(), !before);
    QVERIFY(!quotes.hasDateDependentList(QStringLiteral("company")));
    // The selection is emptied in place and not replaced, so whoever holds the pointer sees the
    // reset.
    QCOMPARE(quotes.filters().datePickerController, selection);
    QVERIFY(!selection->hasSelection());
    QVERIFY(!quotes.filters().isFiltering());
    QCOMPARE(quotes.selectedStatus(), std::nullopt);
    QCOMPARE(QuoteMatrixController::tabValues().first(), QStringLiteral("all"));
    QCOMPARE(OrderMatrixController::tabValues().first(), QStringLiteral("po"));

    // Sign-out: the first record again, without a selection.
    quotes.logout();
    // The controller lets go of its pointer; the object itself lives on here through the local
    // `selection`.
    QVERIFY(!quotes.filters().datePickerController);
}

void TestQuoteOrderFilters::buttonFollowsRefreshAndTab()
{
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("quoteMatrix"));
    SettingsController::instance().setVtxAndChangeAms({{"1", "Al"}, {"2", "Bea"}});
    // The button is bound to this property and its callback writes to `pressed`, so both are
    // declared before the button and outlive it.
    QProperty<int> tab{0};
    int pressed = 0;
    QuoteOrderFiltersIconButton button([&] { ++pressed; }, QBindable<int>(&tab));
    QVERIFY(!button.isActive());
    QCOMPARE(button.tooltipText(), QStringLiteral("Filters"));

    QuoteMatrixController &quotes = QuoteMatrixController::instance();
    // The ids are in the order chosen, "2" before "1", and the tooltip keeps that order: "Bea,
    // Al", not sorted by name.
    quotes.setFilters(quotes.filters().copyWith(std::nullopt, std::nullopt, QStringList{"2", "1"}));
    QVERIFY(!button.isActive()); // nothing published yet
    quotes.publish();
    QVERIFY(button.isActive());
    QCOMPARE(button.tooltipText(), QStringLiteral("\u2022 AM \u2013\u2013 \"Bea, Al\""));
    // Managers count on the first tab, so leaving it turns the button off although the record is
    // unchanged.
    tab = 1;
    QVERIFY(!button.isActive());

    // The order matrix's record is another one.
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("orderMatrix"));
    tab = 0;
    // The quote matrix still has its managers selected, but the button now reads the record of the
    // order matrix, which has none.
    QVERIFY(!button.isActive());
    static_cast<QAbstractButton *>(button.button())->click();
    QCOMPARE(pressed, 1);
}

void TestQuoteOrderFilters::orderAccountManagersFromReply()
{
    SettingsController &settings = SettingsController::instance();
    settings.setVtxAndChangeAms({});
    // Ids may come as strings or as numbers. The entries without an id or with a null name are
    // left out, and the rest are sorted by name, so Amy comes before Zed although she arrives
    // second.
    const QJsonArray users =
        QJsonDocument::fromJson(
            R"([{"id":"5","name":"Zed"},{"id":3,"name":"Amy"},{"name":"no id"},{"id":"8","name":null}])")
            .array();
    OrderMatrixController::fillAccountManagers(users);
    QCOMPARE(settings.vtxAndChangeAms(), (IdNameList{{"3", "Amy"}, {"5", "Zed"}}));
    // Ids the map lacks join it in name order; known ids keep their name.
    OrderMatrixController::fillAccountManagers(
        QJsonArray{QJsonObject{{"id", "1"}, {"name", "B"}}, QJsonObject{{"id", "5"}, {"name", "Other"}}});
    // "B" is sorted in between Amy and Zed, and id "5" stays "Zed" although the reply calls it
    // "Other".
    QCOMPARE(settings.vtxAndChangeAms(), (IdNameList{{"3", "Amy"}, {"1", "B"}, {"5", "Zed"}}));
}

QTEST_MAIN(TestQuoteOrderFilters)
#include "test_quote_order_filters.moc"
