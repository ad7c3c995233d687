/*
 * Runs the two price pages in a real window against the sample back-end process, saving
 * screenshots on the way. Each row signs in, reusing the synced data when the account is the same
 * as before, then builds a new window in its language and moves to the page under test. One test
 * compares the export and upload kinds on offer with what the account should get and opens their
 * menus. The other goes through the row menu, pinning and search, then edit mode where the account
 * has that right. Controllers outlive the window, so the second test puts back the filters, edit
 * mode and selection it changed.
 */
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/my_price_list_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "core/controller_registry.h"
#include "core/local_data_folder.h"
#include "core/shared_task.h"
#include "data/models/remote/download_price/download_price_enums.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "functions/file_operations.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/download_price/download_price_download_button.h"
#include "presentations/menu/download_price/download_price_section.h"
#include "presentations/menu/download_price/download_price_upload_button.h"
#include "presentations/my_price_list/my_price_list_download_price_list_button.h"
#include "presentations/my_price_list/my_price_list_home_page.h"
#include "presentations/my_price_list/my_price_list_products_list_view_pp_widget.h"
#include "presentations/my_price_list/my_price_list_section.h"
#include "presentations/my_price_list/my_prict_list_edit_products_widget.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/root_home.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/vantorix_desk_app.h"
#include "sample_backend_accounts.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_split_menu_button.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/custom/products_data/products_list_view_pp_widget.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using TestSupport::await;

// The Download Price and My Price List pages as each demo account of the sample back-end meets
// them, in English and Arabic: what the account may export, upload and edit, with screenshots of
// the pages, their menus and the edit dialog in the build folder.
class TestPricePagesByAccount final : public QObject {
    Q_OBJECT
private:
    SampleBackendAppScope m_start;
    std::unique_ptr<SampleBackendProcess> m_backend;
    std::unique_ptr<VantorixDeskApp> m_app;
    // The account signed in and synced for the rows before, which the next row of it takes on.
    QString m_signedIn;

    RootHome *home() const { return qobject_cast<RootHome *>(m_app->rootNavigator()->pageAt(0)); }

    // Needs an open window, since home() reads through m_app. Repeating the pass lets a page
    // created by one round of events have its own transition ended in the next.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            home()->body()->finishTransitions();
            for (VDNavigator *navigator : m_app->findChildren<VDNavigator *>())
                navigator->finishTransitions();
        }
    }

    // Settles first, so no picture catches a page halfway through a transition. Without a widget
    // it takes the whole window; a menu card or dialog can be passed to be pictured alone. A
    // failed save marks the test as failed, but QVERIFY returns from this helper, not from the
    // test that called it.
    void shot(const QString &name, QWidget *widget = nullptr)
    {
        settle();
        // Without VTX_BUILD_DIR the pictures go below the system's temporary folder. mkpath
        // accepts a folder that already exists, so repeating it for each picture is fine.
        const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        QWidget *target = widget ? widget : m_app->window();
        QVERIFY(target->grab().save(dir + QStringLiteral("/price_pages_") + name + QStringLiteral(".png")));
    }

    // Whether the widget draws something dark enough to be seen (an icon, a text).
    static bool showsInk(QWidget *widget)
    {
        // Stops at the first pixel that is more than half opaque and has a lightness below 200 on
        // a scale of 0 to 255. White (255) does not count, a mid grey (128) does, and an empty
        // image gives false.
        const QImage image = widget->grab().toImage();
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (const QColor c = image.pixelColor(x, y); c.alpha() > 128 && c.lightness() < 200)
                    return true;
        return false;
    }

    // Signs in and syncs the account's data once for its rows (one per language): a row of the
    // account signed in before goes on with its data.
    [[nodiscard]] bool signInAs(const QString &email, const QString &password)
    {
        // Both parts are needed: m_signedIn tells whose data was synced, and isLoggedIn tells that
        // the session still stands.
        if (email == m_signedIn && AuthController::instance().isLoggedIn())
            return true;
        // Forgotten before the attempt, so a failed sign-in leaves no account on record and the
        // next row signs in afresh. The name is set again once the sync has been waited for.
        m_signedIn.clear();
        if (!SampleBackendAccounts::signIn(email, password))
            return false;
        await(SharedTask::wait(AppController::instance().loadAndSyncAppData(true)));
        m_signedIn = email;
        return true;
    }

    // Opens the section and waits until the page it replaces has gone from view.
    void goToSection(SideBarEnum section)
    {
        // The guarded pointer turns null if the old page is deleted, so the wait below accepts a
        // page that is destroyed as well as one that is merely hidden. A plain pointer would
        // dangle in the first case.
        QPointer<QWidget> previous = home()->body()->currentPage();
        QVERIFY(RootRoutes::goToSection(section));
        settle();
        QTRY_VERIFY(!previous || !previous->isVisible());
    }

    void openShell(const QString &language)
    {
        // Assigning the new window directly would construct it while the old one still lived.
        // Resetting first keeps two windows from sharing the controllers.
        m_app.reset();
        // Starts each window from the dashboard, whatever section the last row ended on, so
        // goToSection has a different page to leave.
        RootController::instance().updateSideBarEnum(SideBarEnum::dashboard);
        m_app = std::make_unique<VantorixDeskApp>(language);
        m_app->resize(1440, 900);
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
        m_app->rootNavigator()->finishTransitions();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_start.start(40));
        // Set on the class before a window is built, so it holds for the pages of all rows.
        MyPriceListHomePage::pauses() = {0, 0};
        AppTheme::apply(*qApp);
        RootRoutes::resetRegistrations();
        // These are the sections the tests below visit; a test for another section needs its
        // registration here as well.
        DownloadPriceSection::registerSection();
        MyPriceListSection::registerSection();
        m_backend = std::make_unique<SampleBackendProcess>();
        QVERIFY(m_backend->start());
    }

    // The order matters: pages go before the controllers they use, and the sign-out needs both its
    // controller and the back-end, so it comes before the registry is cleared.
    void cleanupTestCase()
    {
        m_app.reset();
        if (AuthController::instance().isLoggedIn())
            await(AuthController::instance().signOut());
        ControllerRegistry::clear();
        m_start.finish();
    }

    // Administrators export every kind and upload prices; logistics users never see a price
    // export or upload.
    void downloadPrice_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("language");
        // The expected result, used three times in the test: whether a price export is offered,
        // whether it is the kind selected at the start, and whether a price upload is offered.
        QTest::addColumn<bool>("prices");
        // Rows of one account stand next to each other so that signInAs can keep its data: four
        // rows need two syncs.
        QTest::newRow("admin en") << "admin@demo.vantorix.test"
                                  << "Admin#2025"
                                  << "en" << true;
        QTest::newRow("admin ar") << "admin@demo.vantorix.test"
                                  << "Admin#2025"
                                  << "ar" << true;
        QTest::newRow("logistics en") << "logistics@demo.vantorix.test"
                                      << "Logistics#2025"
                                      << "en" << false;
        QTest::newRow("logistics ar") << "logistics@demo.vantorix.test"
                                      << "Logistics#2025"
                                      << "ar" << false;
    }
    void downloadPrice()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, language);
        QFETCH(bool, prices);
        // Comes before the window is built, so its pages open on data that is already synced.
        QVERIFY(signInAs(email, password));
        QVERIFY(!ProductsController::instance().products().isEmpty());
        openShell(language);
        goToSection(SideBarEnum::downloadPrice);
        auto *download = m_app->findChild<DownloadPriceDownloadButton *>();
        auto *upload = m_app->findChild<DownloadPriceUploadButton *>();
        QVERIFY(download && upload);
        QTRY_VERIFY(m_app->findChild<QTableView *>());
        const QString who = email.section(QLatin1Char('@'), 0, 0) + QLatin1Char('_') + language;
        shot(QStringLiteral("download_price_") + who);
        // The shared table's row menu, at the pointer over the first row.
        auto *table = m_app->findChild<ProductsListViewPPWidget *>();
        QVERIFY(table);
        // The point comes from the cell's own rectangle, so the click lands on the first row
        // whatever the column widths or text direction. The menu, its card and the card's
        // visibility are then waited for together.
        table->secondaryClickAt(table->cellRect(0, ProductDataColumnEnum::partcode).center());
        QTRY_VERIFY(table->rowMenu() && table->rowMenu()->card() && table->rowMenu()->card()->isVisible());
        // Guarded so that the wait after Escape can tell that the menu object is gone, not just
        // hidden.
        QPointer<PriceTableRowMenu> rowMenu = table->rowMenu();
        shot(QStringLiteral("download_price_row_menu_") + who, rowMenu->card());
        shot(QStringLiteral("download_price_row_menu_window_") + who);
        QTest::keyClick(rowMenu, Qt::Key_Escape);
        QTRY_VERIFY(!rowMenu);
        auto *refresh = m_app->findChild<QWidget *>(QStringLiteral("priceListRefresh"));
        // A button can be visible and still blank, for instance without its icon, so its pixels
        // are looked at too.
        QVERIFY(refresh && refresh->isVisible() && showsInk(refresh));

        using K = DownloadPriceDownloadActionType;
        QCOMPARE(download->kinds().contains(K::price), prices);
        // Must hold before the next line dereferences it. That line then expects an account with
        // price exports to start on price, and one without to start on another kind.
        QVERIFY(download->effectiveKind());
        QCOMPARE(*download->effectiveKind() == K::price, prices);
        QCOMPARE(upload->kinds().contains(DownloadPriceUploadActionType::price), prices);

        download->splitButton()->openMenu();
        QTRY_VERIFY(download->dropDown()->isOpen());
        auto *box = download->dropDown()->menuLayer()->findChild<VDDropDownMenuBox *>();
        QVERIFY(box);
        // Every kind's title keeps its room before the sub-menu arrow: the widest blank run
        // between the first and the last ink of the row.
        for (int i = 0; i < box->rowCount(); ++i) {
            VDDropDownTile *tile = box->tile(i);
            QVERIFY(tile);
            const QImage ink = tile->grab().toImage();
            // A blank run counts when ink follows it, which leaves out both margins. With ink in
            // columns 5 to 40 and 60 to 66, the 5 blank columns at the start are dropped, columns
            // 41 to 59 give a run of 19, and the blanks after 66 are not taken over into
            // widestBlank.
            int firstInk = -1, widestBlank = 0, blank = 0;
            for (int x = 0; x < ink.width(); ++x) {
                bool inked = false;
                // One dark pixel is enough to mark the column as inked. The limit is stricter than
                // in showsInk: a lightness of 160 to 199 is ink there but blank here.
                for (int y = 0; y < ink.height() && !inked; ++y)
                    if (const QColor c = ink.pixelColor(x, y); c.alpha() > 128 && c.lightness() < 160)
                        inked = true;
                if (inked) {
                    if (firstInk >= 0)
                        widestBlank = std::max(widestBlank, blank);
                    firstInk = firstInk < 0 ? x : firstInk;
                    blank = 0;
                } else {
                    ++blank;
                }
            }
            // A tile without ink fails on the first part, and a widest gap of 13 fails on the
            // second. The gap is counted in image pixels, which are finer than widget units on a
            // scaled screen. The message names the tile and its gap.
            QVERIFY2(firstInk >= 0 && widestBlank >= 14, qPrintable(tile->entity().title.value_or(QString())
                                                                    + QLatin1Char(' ') + QString::number(widestBlank)));
        }
        box->setFocusedIndex(std::pair{true, 0});
        settle();
        shot(QStringLiteral("download_price_export_") + who);
        // The key goes to the widget that has the focus, as a real key press would. focusWidget is
        // null when nothing has it, and the window then receives the key instead. The export menu
        // has to close before the upload menu opens, so each picture holds one menu.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_app.get(), Qt::Key_Escape);
        QTRY_VERIFY(!download->dropDown()->isOpen());

        upload->dropDown()->open();
        QTRY_VERIFY(upload->dropDown()->isOpen());
        shot(QStringLiteral("download_price_upload_") + who);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_app.get(), Qt::Key_Escape);
        QTRY_VERIFY(!upload->dropDown()->isOpen());
    }

    // Partners and their team members see their partner's list; the edit right brings edit mode
    // and its dialog.
    void myPriceList_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("language");
        // There is no column for the edit right: the test asks the signed-in account's access
        // level near its end.
        QTest::newRow("partner en") << "partner@demo.vantorix.test"
                                    << "Partner#2025"
                                    << "en";
        QTest::newRow("partner ar") << "partner@demo.vantorix.test"
                                    << "Partner#2025"
                                    << "ar";
        QTest::newRow("team en") << "team@demo.vantorix.test"
                                 << "Team#2025"
                                 << "en";
        QTest::newRow("team ar") << "team@demo.vantorix.test"
                                 << "Team#2025"
                                 << "ar";
    }
    void myPriceList()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, language);
        QVERIFY(signInAs(email, password));
        MyPriceListController &controller = MyPriceListController::instance();
        // Retried rather than checked once, since this list may still be empty when signInAs
        // returns.
        QTRY_VERIFY(!controller.products().isEmpty());
        openShell(language);
        goToSection(SideBarEnum::myPriceList);
        auto *page = m_app->findChild<MyPriceListHomePage *>();
        QVERIFY(page);
        QTRY_VERIFY(page->table());
        const QString who = email.section(QLatin1Char('@'), 0, 0) + QLatin1Char('_') + language;
        shot(QStringLiteral("my_price_list_") + who);
        auto *refresh = page->findChild<QWidget *>(QStringLiteral("myPriceListRefresh"));
        QVERIFY(refresh && refresh->isVisible() && showsInk(refresh));
        // The header labels in the header style's grey, not the theme's accent.
        const QImage header = page->table()->view()->horizontalHeader()->grab().toImage();
        // Looks at the inked pixels of the whole header. Saturation runs from 0 to 255, so a pure
        // grey (0) passes while a strong colour near 255 fails, and the message gives the first
        // such colour found.
        for (int x = 0; x < header.width(); ++x)
            for (int y = 0; y < header.height(); ++y)
                if (const QColor c = header.pixelColor(x, y); c.alpha() > 128 && c.lightness() < 200)
                    QVERIFY2(c.hsvSaturation() < 60, qPrintable(c.name()));

        // The row menu of the first product, at the pointer: its card and the window under it.
        QTableView *view = page->table()->view();
        const QRect cell = view->visualRect(page->table()->model()->index(0, 2));
        // Emitting the signal stands in for a right click. For a scroll area such as this view,
        // the signal's position is in viewport coordinates, which is also what visualRect returns,
        // so no mapping is needed.
        Q_EMIT view->customContextMenuRequested(cell.center());
        QTRY_VERIFY(page->table()->rowMenu() && page->table()->rowMenu()->card()
                    && page->table()->rowMenu()->card()->isVisible());
        QPointer<MyPriceListRowMenu> menu = page->table()->rowMenu();
        // The whole list is compared in order, so an extra, absent or moved entry fails. The
        // expected texts come from the translations, which lets the same line serve both
        // languages.
        QCOMPARE(menu->captions(), (QStringList{Tr::constantPin(), Tr::buttonCopy()}));
        shot(QStringLiteral("my_price_list_row_menu_") + who, menu->card());
        shot(QStringLiteral("my_price_list_row_menu_window_") + who);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu);

        // Pin the first product and search: the scope card under the download button.
        FiltersController &filters = FiltersController::instance(FiltersManagerController::instance().currentPage());
        // A copy, so it stays usable while pinning and searching change what the controller lists.
        const PartnerProductLocalModel first = controller.products().first().second;
        filters.setPinnedPartnerProducts(QList<PartnerProductLocalModel>{first});
        // The search uses the start of the pinned product's own part code, so that product matches
        // it: a code of AB123 gives AB. A code shorter than two characters is used whole.
        filters.setSearchText(first.partcode.left(2));
        auto *download = page->findChild<MyPriceListDownloadPriceListButton *>();
        QVERIFY(download);
        QTRY_VERIFY(download->splitButton()->isMenuShown());
        // The label rows, a hovered row's buttons and the download button's divider.
        QTRY_VERIFY(page->table() && page->table()->model()->isLabel(0));
        // Row 0 is a label by now, so the pointer goes to row 1. It enters at the description and
        // then moves to the part code, which exercises a move within one row before the buttons
        // are checked.
        page->table()->pointerMovedTo(page->table()->cellRect(1, MyPriceListTableModel::Column::description).center());
        page->table()->pointerMovedTo(page->table()->cellRect(1, MyPriceListTableModel::Column::partcode).center());
        QVERIFY(page->table()->delegate()->showsHoverButtons(1));
        shot(QStringLiteral("my_price_list_hover_") + who);
        download->splitButton()->openMenu();
        QTRY_VERIFY(download->splitButton()->dropDown()->isOpen() || QApplication::activePopupWidget());
        shot(QStringLiteral("my_price_list_scopes_") + who);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_app.get(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Undone before the early return below, because the filters outlive the window and the
        // account's next row goes on with the same data without a new sync.
        filters.setSearchText(std::nullopt);
        filters.setPinnedPartnerProducts(QList<PartnerProductLocalModel>());

        // For an account without the edit right the test ends here as passed; the rest needs that
        // right.
        if (!AuthController::instance().accessLevel().myProductMatrixEdit)
            return;
        controller.setEditMode(true);
        // The page is asked for its table on each try, so a table replaced by the change of mode
        // is followed.
        QTRY_VERIFY(page->table() && page->table()->params().editMode);
        page->table()->activateRow(1);
        // The dialog is opened after the controller holds a selection, as selecting a row may not
        // take effect at once.
        QTRY_VERIFY(!controller.selectedProducts().isEmpty());
        shot(QStringLiteral("my_price_list_edit_mode_") + who);
        auto *dialog = MyPrictListEditProductsWidget::open(m_app.get());
        // Cancelling may or may not delete the dialog, so it is tracked here. The delete below
        // then removes a dialog that still exists and does nothing when the pointer has become
        // null.
        QPointer<MyPrictListEditProductsWidget> alive(dialog);
        QTRY_VERIFY(dialog->isVisible());
        shot(QStringLiteral("my_price_list_edit_dialog_") + who, dialog);
        // A price is typed before the cancel, so that there is input to discard.
        dialog->priceField(0)->setText(QStringLiteral("12.50"));
        dialog->onCancelPressed();
        settle();
        shot(QStringLiteral("my_price_list_discard_") + who);
        // The active modal widget may be null or the edit dialog itself; a separate picture is
        // taken when another one is on top. Its absence does not fail the test.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != dialog)
            shot(QStringLiteral("my_price_list_discard_dialog_") + who, modal);
        delete alive.data();
        // The controller is a singleton, so edit mode or a selection left on would carry over into
        // the next row's window.
        controller.setEditMode(false);
        controller.setSelectedProducts(QList<PartnerProductLocalModel>());
    }
};

QTEST_MAIN(TestPricePagesByAccount)
#include "test_price_pages_by_account.moc"
