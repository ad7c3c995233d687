/*
 * Checks the state that the analysis panels share: controllers found by tag, the entities that
 * each controller holds by position, the graph option labels, and the static maps of the customer
 * analysis. The cases ask for a controller by tag, write into its entities and ask again, so they
 * depend on instance() giving back the registered object. The language and the static maps live
 * outside the registry, and the cases set them directly.
 */
#include "controllers/analysis/analysis_controller.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "l10n/app_localizations.h"

#include <QtTest>

// The per-panel view state of the analysis blocks and the panels' process-wide statics.
class TestAnalysisController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every case, so a tag registered in one case cannot carry its
    // entities into the next.
    void cleanup() { ControllerRegistry::clear(); }
    void graphOptionsInIndexOrder();
    void entitiesKeepTheirPlaces();
    void deleteUnregistersItsOwnTag();
    void resetKeepsTheSectionFilters();
};

void TestAnalysisController::graphOptionsInIndexOrder()
{
    // With no current language the labels must still come out, and match the English ones.
    AppLocalizations::clearCurrent();
    QCOMPARE(AnalysisController::getGraphOptions(), QStringList({"Value ($)", "Volume", "Value (%)", "Volume (%)"}));
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    QCOMPARE(AnalysisController::getGraphOptions(), QStringList({"Value ($)", "Volume", "Value (%)", "Volume (%)"}));
    AppLocalizations::setCurrentLanguage(QStringLiteral("de"));
    const QStringList german = AnalysisController::getGraphOptions();
    QVERIFY(german.at(0).endsWith(" ($)"));
    // chopped(4) takes off " ($)", which is four characters, so the check holds for whatever word
    // the German text uses: "X ($)" at index 0 requires "X (%)" at index 2.
    QCOMPARE(german.at(2), german.at(0).chopped(4) + " (%)");
    AppLocalizations::clearCurrent();
}

void TestAnalysisController::entitiesKeepTheirPlaces()
{
    AnalysisController &controller = AnalysisController::instance(QStringLiteral("panel"));
    // Each position gets its own number, so two positions sharing one entity would show up below
    // as a wrong tabIndex.
    for (int position = 0; position < 3; ++position)
        controller.entityAt(position)->tabIndex = position;
    QCOMPARE(controller.entityCount(), 3);
    // A rebuild finds the same entities, with the choices written into them.
    AnalysisController &again = AnalysisController::instance(QStringLiteral("panel"));
    // Compares addresses: the same tag must give the same object, not an equal copy.
    QCOMPARE(&again, &controller);
    for (int position = 0; position < 3; ++position)
        QCOMPARE(again.entityAt(position)->tabIndex, std::optional<int>(position));
    // Asking again for known positions must not add entities.
    QCOMPARE(again.entityCount(), 3);
}

void TestAnalysisController::deleteUnregistersItsOwnTag()
{
    AnalysisController &first = AnalysisController::instance(QStringLiteral("orders"));
    first.entityAt(0)->graphType = GraphTypeEnum::barChart;
    (void)AnalysisController::instance(QStringLiteral("quotes")).entityAt(0);
    QCOMPARE(AnalysisController::lastTag(), std::optional<QString>("quotes"));

    // The controller deleted here is not the one opened last. A removal that went by lastTag()
    // would take out "quotes" and leave "orders", failing both checks below.
    first.deleteController();
    QVERIFY(!ControllerRegistry::isRegistered<AnalysisController>(QStringLiteral("orders")));
    QVERIFY(ControllerRegistry::isRegistered<AnalysisController>(QStringLiteral("quotes")));
    // A reopened panel starts with defaults.
    QCOMPARE(AnalysisController::instance(QStringLiteral("orders")).entityAt(0)->graphType,
             std::optional<GraphTypeEnum>());
}

void TestAnalysisController::resetKeepsTheSectionFilters()
{
    using Globals = CustomerAnalysisGlobalVariablesDataEntity;
    // Two kinds of state are filled before the reset: the aspect ratio and the selected order,
    // which it must empty, and the section filters, which it must leave alone.
    Globals::ordersAspectRatio.insert(QStringLiteral("O-1"), 1.5);
    Globals::quoteFilters.insert(QStringLiteral("quoteTool"), {GraphAnalysisTimelineFilterEnum::q1, nullptr});
    Globals::orderFilters.insert(QStringLiteral("orderMatrix"), {GraphAnalysisTimelineFilterEnum::y3, nullptr});
    Globals::lastSelectedOrder = QJsonObject{{"order_id", "7"}};
    Globals::resetGlobalVariables();
    QVERIFY(Globals::ordersAspectRatio.isEmpty());
    QVERIFY(!Globals::lastSelectedOrder.has_value());
    QCOMPARE(Globals::quoteFilters.value(QStringLiteral("quoteTool")).timeline, GraphAnalysisTimelineFilterEnum::q1);
    // The count of 1 relies on no earlier case in this process having put an entry into
    // orderFilters.
    QCOMPARE(Globals::orderFilters.size(), 1);
}

QTEST_GUILESS_MAIN(TestAnalysisController)
#include "test_analysis_controller.moc"
