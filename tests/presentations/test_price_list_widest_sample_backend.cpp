/*
 * Starts the sample back-end as a process, signs in to its accounts and measures the price table's
 * texts in a real application window. Rows are laid out by account, then language, then window
 * size, and the test body relies on that order: it signs in and syncs again when the account
 * changes, rebuilds the window when the language changes, and otherwise resizes the window left by
 * the row before. Within a row it selects each country and currency through the shared settings
 * controller, lets the window settle, saves a screenshot and gathers faults from the fixed and the
 * scrolling part of the table.
 */
#include "app/app_main.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "core/shared_task.h"
#include "presentations/menu/pricelist/price_list_home_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/root_home.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/vantorix_desk_app.h"
#include "sample_backend_accounts.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "table_text_check.h"
#include "test_share.h"
#include "test_support.h"
#include "widgets/custom/products_data/price_table_model.h"
#include "widgets/custom/products_data/products_list_view_pp_widget.h"

#include <QDir>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <memory>

using TestSupport::await;

// The Price List as the sample back-end's accounts with the most price columns meet it in the
// whole window: every column switch on, each price column (country and currency) the account is
// granted in turn, at the four window sizes in English and Arabic. Every text of the table stays
// in its cell or header section, or ends in an ellipsis with its whole text as the tooltip.
class TestPriceListWidestSampleBackend final : public QObject {
    Q_OBJECT
private:
    // Declared first, so it is destroyed last, after the window and the back-end process.
    SampleBackendAppScope m_start;
    std::unique_ptr<SampleBackendProcess> m_backend;
    std::unique_ptr<VantorixDeskApp> m_app;
    QString m_email;
    QString m_language;

    RootHome *home() const { return qobject_cast<RootHome *>(m_app->rootNavigator()->pageAt(0)); }

    // Ends page transitions instead of waiting for them. Handling events can start a transition
    // and ending one can post more events, so the pair is repeated. Four passes are a fixed bound,
    // not proof that nothing is left, so callers still retry for content that comes later.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            home()->body()->finishTransitions();
            for (VDNavigator *navigator : m_app->findChildren<VDNavigator *>())
                navigator->finishTransitions();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_start.start(40));
        AppTheme::apply(*qApp);
        RootRoutes::resetRegistrations();
        AppMain::registerSections();
        m_backend = std::make_unique<SampleBackendProcess>();
        QVERIFY(m_backend->start());
    }

    // The window goes before the controllers its pages use. The sign-out runs while the back-end
    // process is still held, and before the registry is cleared, because it still goes through a
    // controller.
    void cleanupTestCase()
    {
        m_app.reset();
        if (AuthController::instance().isLoggedIn())
            await(AuthController::instance().signOut());
        ControllerRegistry::clear();
        m_start.finish();
    }

    void everyPriceColumn_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("window");
        const QList<std::pair<QString, QString>> accounts{{"admin@demo.vantorix.test", "Admin#2025"},
                                                          {"staff@demo.vantorix.test", "Staff#2025"}};
        const QList<QString> languages{QStringLiteral("en"), QStringLiteral("ar")};
        const QList<QSize> sizes{QSize(1280, 720), QSize(1280, 1000), QSize(1600, 1000), QSize(1920, 1080)};
        const qsizetype rows = accounts.size() * languages.size() * sizes.size();
        // Counts each combination whether or not this run takes it, so an index from 0 to 15 (2
        // accounts x 2 languages x 4 sizes) means the same row in each share of the work.
        qsizetype row = 0;
        for (const auto &[email, password] : accounts)
            for (const QString &language : languages)
                for (const QSize size : sizes)
                    if (TestShare::takes(row++, rows))
                        QTest::addRow("%s %s %dx%d", qPrintable(email.section(QLatin1Char('@'), 0, 0)),
                                      qPrintable(language), size.width(), size.height())
                            << email << password << language << size;
    }

    void everyPriceColumn()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, language);
        QFETCH(QSize, window);
        // The old window is dropped first, so no page is alive while the shared controllers move
        // to another account. m_email is set after the sync succeeds, so a failed sign-in is tried
        // again by the account's next row.
        if (email != m_email) {
            m_app.reset();
            QVERIFY(SampleBackendAccounts::signIn(email, password));
            await(SharedTask::wait(AppController::instance().loadAndSyncAppData(true)));
            QVERIFY(!ProductsController::instance().products().isEmpty());
            m_email = email;
            // Forces the next block to run. Without it, a share of the rows that goes from one
            // account in Arabic to the next in Arabic would skip building the window, and the
            // resize below would use a null m_app.
            m_language.clear();
        }
        if (language != m_language) {
            m_app.reset();
            // The current section lives in a singleton and outlasts the window, so it is set back
            // before the new shell is built.
            RootController::instance().updateSideBarEnum(SideBarEnum::dashboard);
            m_app = std::make_unique<VantorixDeskApp>(language);
            m_app->resize(window);
            m_app->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
            m_app->rootNavigator()->finishTransitions();
            QVERIFY(RootRoutes::goToSection(SideBarEnum::priceList));
            m_language = language;
        }
        m_app->resize(window);
        // Every column the account may be shown, as a user turns them on in the filter panel.
        auto &switches = ProductsDataVisibilityController::instance();
        // Each entry holds a name and a pointer to the member function that returns its switch, so
        // a column switch added to that list later is turned on here too, provided its name ends
        // in "Column".
        for (const auto &entry : ProductsDataVisibilityController::switches())
            if (QByteArray(entry.name).endsWith("Column"))
                (switches.*(entry.member))().setValue(true);
        settle();
        auto *page = m_app->findChild<PriceListHomePage *>();
        QVERIFY(page);
        QTRY_VERIFY(page->table() && page->table()->isVisible());
        const QList<ProductPriceV2ColumnFilterDataEntity> regions =
            AuthController::instance().accessLevel().getAccessLevelDataList();
        QVERIFY(!regions.isEmpty());
        SettingsController &settings = SettingsController::instance();
        const QString who = email.section(QLatin1Char('@'), 0, 0);
        const QString dir = qEnvironmentVariable("VTX_SCREENSHOTS", QDir::tempPath());
        int checked = 0;
        for (int region = 0; region < regions.size(); ++region) {
            for (int currency = 0; currency < regions.at(region).currencies.size(); ++currency) {
                // Country before currency: the currency index counts within the chosen country's
                // own list.
                settings.setSelectedPriceCountryIndex(region);
                settings.setSelectedPriceCurrencyIndex(currency);
                settle();
                ProductsListViewPPWidget *table = page->table();
                QTRY_VERIFY(table && table->model()->rowCount() > 0);
                const QString column =
                    regions.at(region).country + QLatin1Char('_') + regions.at(region).currencies.at(currency).currency;
                // Saved before the check, so a picture exists for a column that fails. The folder
                // must already exist, as saving does not create it.
                QVERIFY(m_app->grab().save(dir
                                           + QStringLiteral("/price_list_account_%1_%2_%3x%4_%5.png")
                                                 .arg(who, language)
                                                 .arg(window.width())
                                                 .arg(window.height())
                                                 .arg(column)));
                const int columns = table->model()->columnCount();
                // Columns 0 and 1 are measured in the frozen view and 2 to the last in the
                // scrolling view, so with 12 columns the second part covers 2 to 11.
                TableTextCheck::Result result = TableTextCheck::check(
                    table->frozenView(), TableTextCheck::cellAt(table->frozenView(), 0, 1), column + " fixed cell");
                result.add(TableTextCheck::check(table->frozenView()->horizontalHeader(),
                                                 TableTextCheck::sectionAt(table->frozenView(), 0, 1),
                                                 column + " fixed header"));
                result.add(TableTextCheck::checkScrolling(table->view(), 2, columns - 1, column));
                QVERIFY2(result.faults.isEmpty(), qPrintable(result.faults.join(QLatin1Char('\n'))));
                // Taken before the scroll bar is put back, so it shows the table where the
                // scrolling check left it.
                QVERIFY(m_app->grab().save(dir
                                           + QStringLiteral("/price_list_account_end_%1_%2_%3x%4_%5.png")
                                                 .arg(who, language)
                                                 .arg(window.width())
                                                 .arg(window.height())
                                                 .arg(column)));
                table->view()->horizontalScrollBar()->setValue(0);
                checked += result.checked;
            }
        }
        // Keeps a row from passing because hardly any text was looked at; the sum runs over all
        // price columns of the row.
        QVERIFY(checked > 100);
    }
};

QTEST_MAIN(TestPriceListWidestSampleBackend)
#include "test_price_list_widest_sample_backend.moc"
