#include "app/app_main.h"
#include "controllers/app_controller.h"
#include "presentations/notifications/vd_notifications_center_widget.h"
#include "presentations/root/vantorix_desk_app.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/custom/products_data/products_list_view_pp_loader_widget.h"

#include <QCoroTask>
#include <QtTest>

#include <memory>

// The real window after its first sync against the sample back-end, with every section started as
// the app starts them (the gallery's processing runs while its local load publishes). Once the
// sync's notification has gone, nothing on it moves: no indicator, shimmer or loader turns, and the
// notification column's frame timer is stopped.
class TestWindowAtRest final : public QObject {
    Q_OBJECT
private:
    SampleBackendAppScope m_scope;
    SampleBackendProcess m_backend;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_scope.start());
        QVERIFY(m_backend.start());
        // Every section, as the app starts them: their sync stages, the notification centre.
        AppMain::initGetControllers();
        AppMain::registerSections();
    }

    void nothingMovesAfterTheFirstSync()
    {
        auto window = std::make_unique<VantorixDeskApp>();
        window->resize(1440, 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoro::waitFor(AppController::instance().syncOrJoin(false));
        QVERIFY(AppController::instance().isFirstSyncDone());
        const QList<NotificationCenterColumn *> columns = window->findChildren<NotificationCenterColumn *>();
        QVERIFY(!columns.isEmpty());
        // The sync's own card counts down while it is shown, then closes.
        for (NotificationCenterColumn *column : columns)
            QTRY_COMPARE_WITH_TIMEOUT(column->count(), qsizetype(0), 30000);
        for (NotificationCenterColumn *column : columns)
            QVERIFY(!column->isCounting());
        for (const auto *indicator : window->findChildren<VDCircularProgressIndicator *>())
            QVERIFY2(!indicator->isAnimating(), qPrintable(indicator->parentWidget()->metaObject()->className()));
        for (const auto *shimmer : window->findChildren<VDShimmerBox *>())
            QVERIFY2(!shimmer->isAnimating(), qPrintable(shimmer->parentWidget()->metaObject()->className()));
        for (const auto *loader : window->findChildren<ProductsListViewPPLoaderWidget *>())
            QVERIFY(!loader->isAnimating());
    }

    void cleanupTestCase() { m_scope.finish(); }
};

QTEST_MAIN(TestWindowAtRest)
#include "test_window_at_rest.moc"
