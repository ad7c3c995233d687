/*
 * Drives the real desk window through the quote tool and reads the results back from the singleton
 * controllers. One back-end process, one sign-in and one synchronised catalog are set up at the
 * start and shared by the whole run. A test that needs the page first builds a window with
 * openShell, then enters the section with openSection and usually feeds lines through the bulk
 * editor with typeLines; the order matters, because the page helpers look everything up from the
 * current window. The controllers outlive the window, so what a test leaves in them reaches the
 * next one unless cleanup or the test itself puts it back.
 */
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/root_controller.h"
#include "core/local_data_folder.h"
#include "core/shared_task.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "functions/file_operations.h"
#include "notification_recorder.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/quotes/build_product_history_tooltip.h"
#include "presentations/quotes/bulk_products_suggestions_widget.h"
#include "presentations/quotes/bulk_products_text_field_widget.h"
#include "functions/quote_tool/quote_bulk_suggestions.h"
#include "presentations/quotes/product_history_tooltip_hover.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"
#include "controllers/catalog/filters_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/short_timeago_messages.h"
#include "presentations/quotes/bulk_text_field_filters_widget.h"
#include "presentations/quotes/bulk_text_field_toolbar_widget.h"
#include "presentations/quotes/qt_product_action_drop_down_widget.h"
#include "controllers/settings/settings_controller.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/textfields/line_edit_start_keeper.h"
#include "widgets/base/textfields/vd_text_field_base.h"
#include "widgets/base/textfields/styleable_text_field_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/shared/product_weight_type_selector_widget.h"
#include "presentations/quotes/customer_details_and_selector_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "presentations/quotes/quote_products_cell_delegate.h"
#include "presentations/quotes/quote_products_table_model.h"
#include "presentations/quotes/quote_products_table_widget.h"
#include "presentations/quotes/quote_tool_body_widget.h"
#include "presentations/quotes/quote_tool_home_page.h"
#include "presentations/quotes/quote_tool_page.h"
#include "presentations/quotes/quote_tool_routes.h"
#include "presentations/quotes/quote_tool_sidebar_widget.h"
#include "presentations/quotes/quote_tool_shortcuts_widget.h"
#include "presentations/quotes/qt_date_picker_icon_button.h"
#include "presentations/quotes/qt_products_table_toggle_widget.h"
#include "widgets/base/vd_switch_widget.h"
#include "presentations/quotes/quote_tool_view_grand_total_details_widget.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/root_home.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/vantorix_desk_app.h"
#include "sample_backend_accounts.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QDialog>
#include <QScrollArea>
#include <QtTest>

#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <memory>

using TestSupport::await;

// The quote tool page against the sample back-end, signed in as the partner: opening, leaving,
// new quote and reload; both arrangements in English and Arabic; the key bindings; the bulk
// editor; and the products tables' sorting, dragging and cell editors.
class TestQuoteToolPage final : public QObject {
    Q_OBJECT
private:
    // Started before anything else in initTestCase and finished last in cleanupTestCase, so that
    // it spans the work of the other members.
    SampleBackendAppScope m_start;
    // Held for the whole run. Members are destroyed in reverse order of declaration, so a window
    // still open would go before the process it talks to.
    std::unique_ptr<SampleBackendProcess> m_backend;
    // Null between tests, because cleanup drops it. The helpers below dereference it without a
    // check, so they may be called only after openShell.
    std::unique_ptr<VantorixDeskApp> m_app;
    // The catalog's part codes in the order in which the products map lists them, filled once
    // after the first synchronisation. Tests pick from it by index up to 3, which initTestCase
    // guards with its size check.
    QStringList m_codes;

    // The root page is expected at index 0 of the root navigator; the cast gives null if another
    // kind of page stands there.
    RootHome *home() const { return qobject_cast<RootHome *>(m_app->rootNavigator()->pageAt(0)); }
    // Null while another section is shown, which is how the tests tell that the quote tool has
    // been left.
    QuoteToolPage *section() const { return qobject_cast<QuoteToolPage *>(home()->body()->currentPage()); }
    QuoteToolHomePage *page() const
    {
        // The page sits one navigator deeper than the section. It is looked up on each call, so
        // the result follows a replaced page, while a pointer kept by a test still refers to the
        // old one.
        return section() ? qobject_cast<QuoteToolHomePage *>(section()->navigator()->currentPage()) : nullptr;
    }
    // Null when the section is closed; callers use the result directly and so must have opened the
    // section before.
    QuoteToolBodyWidget *body() const { return page() ? page()->body() : nullptr; }

    // Brings the window to rest: pending events are delivered, objects given to deleteLater are
    // destroyed, and running page transitions are ended. It does not wait for time to pass, so
    // whatever depends on a timer or on a reply from the back-end still needs a QTRY_ check.
    void settle()
    {
        // Several rounds, because ending a transition or deleting a page can itself post events
        // and schedule further deletions, which only the next round handles.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            // Qt does not deliver deferred deletions through a plain processEvents() called from a
            // test function, so a page that was left would stay alive without this explicit call.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            home()->body()->finishTransitions();
            // After leaving the section there is no inner navigator to finish.
            if (section())
                section()->navigator()->finishTransitions();
        }
    }

    // Builds a fresh window in the given language. The default width of 1440 gives the wide
    // arrangement, as the rows of arrangements_data show; 1200 gives the narrow one.
    void openShell(const QString &language, int width = 1440)
    {
        m_app.reset();
        // The chosen section lives in a controller that outlives the window. Setting it to the
        // dashboard before the window is built keeps a previous test's quote tool from being the
        // starting section.
        RootController::instance().updateSideBarEnum(SideBarEnum::dashboard);
        m_app = std::make_unique<VantorixDeskApp>(language);
        m_app->resize(width, 900);
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
        m_app->activateWindow();
        // Focus and key checks read QApplication::focusWidget(), which is set only while one of
        // the application's windows is active.
        QVERIFY(QTest::qWaitForWindowActive(m_app.get()));
        m_app->rootNavigator()->finishTransitions();
    }

    // Enters through the same route function that leaving uses. goToSection answers false when the
    // move is refused, and page() must exist once the window is at rest.
    void openSection()
    {
        QVERIFY(RootRoutes::goToSection(SideBarEnum::quoteTool));
        settle();
        QVERIFY(page());
    }

    // For departures that go through without a question only: when a changed reopened quote makes
    // the page ask first, goToSection answers false and this check fails.
    // leaveAsksForReopenedQuote therefore calls the route itself.
    void leaveSection()
    {
        QVERIFY(RootRoutes::goToSection(SideBarEnum::dashboard));
        settle();
        QVERIFY(!section());
    }

    // Saves a picture for people to look at; nothing compares it. The name "table_switch", for
    // example, ends up as screenshots/quote_tool_table_switch.png under VTX_BUILD_DIR, or under
    // the temporary folder when that variable is not set.
    void shot(const QString &name)
    {
        settle();
        const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        QVERIFY(m_app->window()->grab().save(dir + QStringLiteral("/quote_tool_") + name + QStringLiteral(".png")));
    }

    // Types the text into the bulk editor and waits for the lines it makes.
    void typeLines(const QString &text, int expected)
    {
        BulkProductsTextFieldWidget *editor = body()->bulkEditor();
        editor->editor()->setPlainText(text);
        // Polled, because the editor evaluates its text after a delay. The wait ends as soon as
        // the count matches, so the expected count has to differ from the number of lines the
        // quote had before the call.
        QTRY_COMPARE(QuoteToolController::instance().products().size(), qsizetype(expected));
        settle();
    }

    // What the bindings may change of a quote (the sender branch arrives by itself meanwhile).
    static QStringList shortcutFields(const QuoteEntity &quote)
    {
        // Each line is reduced to its code and quantity, so a code A-1 with quantity 2 becomes
        // "A-1 2", and the lines are joined by commas further down. Comparing the resulting list
        // of strings covers just these fields and leaves the rest of the quote free to change.
        QStringList lines;
        for (const QuoteProductEntity &line : quote.products)
            lines << line.partcode + QLatin1Char(' ') + QString::number(line.qty);
        // The enums are compared by their number, and a quote without a customer gives an empty
        // id, so gaining or losing a customer with an id shows as a difference.
        return {quote.quoteType.code,
                quote.exwork.code,
                quote.currency.code,
                QString::number(int(quote.globalPriceFormat)),
                QString::number(int(quote.levelPriceFormat)),
                lines.join(QLatin1Char(',')),
                quote.customer ? quote.customer->id.value_or(QString()) : QString()};
    }

    // Reads the quote's controller and not the page, so it still works after leaveSection has
    // destroyed the page.
    QStringList lineCodes() const
    {
        QStringList codes;
        for (const QuoteSingleProductModel &line : QuoteToolController::instance().products())
            codes << line.partcode + QLatin1Char(' ') + QString::number(line.qty);
        return codes;
    }

private slots:
    // The order is fixed: the back-end must run before the sign-in, the sign-in must succeed
    // before the data is loaded and synchronised, and the catalog can be read only after that.
    void initTestCase()
    {
        QVERIFY(m_start.start());
        AppTheme::apply(*qApp);
        ShortTimeagoMessages::registerAll();
        // The registrations belong to RootRoutes and not to a window, so they are cleared once
        // here before the quote tool's pages are added.
        RootRoutes::resetRegistrations();
        QuoteToolRoutes::registerPages();
        m_backend = std::make_unique<SampleBackendProcess>();
        QVERIFY(m_backend->start());
        QVERIFY(SampleBackendAccounts::signIn(QStringLiteral("partner@demo.vantorix.test"),
                                              QStringLiteral("Partner#2025")));
        // Waits until the load and synchronisation are over; without it the loop below could run
        // over a catalog that is still empty.
        await(SharedTask::wait(AppController::instance().loadAndSyncAppData()));
        for (const ProductLocalModelV2 &product : ProductsController::instance().products().values())
            m_codes << product.partcode;
        // The tests use the indexes 0 to 3, so four codes are the minimum.
        QVERIFY(m_codes.size() >= 4);
    }

    // QtTest calls this after each test function and also after each data row. The window goes
    // first, because its widgets work on the quote that the next call deletes. The number is
    // cleared as well, otherwise the next test's draft would count as a reopened quote and be
    // dropped on leaving.
    void cleanup()
    {
        m_app.reset();
        QuoteToolController::deleteCurrent();
        QuoteToolManagerController::instance().setQuoteNumber(std::nullopt);
    }

    // The sign-out comes while the back-end process is still running and the controllers still
    // exist; only then is the registry cleared and the scope finished.
    void cleanupTestCase()
    {
        m_app.reset();
        await(AuthController::instance().signOut());
        ControllerRegistry::clear();
        m_start.finish();
    }

    // A draft with lines and no number survives leaving the section; an empty draft and a
    // reopened quote do not; New Quote replaces the page with an empty quote.
    void openLeaveAndNewQuote()
    {
        openShell(QStringLiteral("en"));
        openSection();
        typeLines(m_codes.at(0) + QStringLiteral(" 2\n") + m_codes.at(1) + QStringLiteral(" 3\n"), 2);
        leaveSection();
        openSection();
        // The lines are kept in the controller, while the page that took them is gone; this is a
        // new page over the old draft.
        QCOMPARE(QuoteToolController::instance().products().size(), qsizetype(2));
        // The new editor started empty and was filled from the quote, so its text has to be the
        // form that lineText gives the lines.
        QCOMPARE(body()->bulkEditor()->text(), QuoteBulkEntry::lineText(QuoteToolController::instance().products()));

        // Giving the same two lines a number makes them a reopened quote. Leaving then clears the
        // number, and the next page begins without lines.
        QuoteToolManagerController::instance().setQuoteNumber(QStringLiteral("Q-1001"));
        leaveSection();
        QVERIFY(!QuoteToolManagerController::instance().quoteNumber());
        openSection();
        QVERIFY(QuoteToolController::instance().products().isEmpty());

        typeLines(m_codes.at(2) + QStringLiteral(" 1"), 1);
        // Kept for comparing addresses after the press. The page behind it is replaced, so it must
        // not be dereferenced once settle() has run.
        QuoteToolHomePage *before = page();
        auto *newQuote = before->findChild<VDPrimaryTextButton *>(QStringLiteral("newQuoteButton"));
        QVERIFY(newQuote && newQuote->isEnabled());
        // The flag is on for 2 s from the press: its changes are recorded, so that a slow page
        // rebuild cannot outlast the window in which it is looked at.
        QuoteToolManagerController &manager = QuoteToolManagerController::instance();
        // The lambda writes into this local list by reference, which is why the connection is kept
        // and cut again before the function ends.
        QList<bool> reloading;
        const QMetaObject::Connection recording =
            connect(&manager, &QuoteToolManagerController::isReloadingChanged, this,
                    [&reloading, &manager] { reloading << manager.isReloading(); });
        QTest::mouseClick(newQuote, Qt::LeftButton);
        // Checked without any waiting: the flag rises within the click itself, before the page is
        // rebuilt.
        QCOMPARE(reloading, QList<bool>{true});
        settle();
        QVERIFY(page() && page() != before);
        QVERIFY(QuoteToolController::instance().products().isEmpty());
        // The flag falls about 2 s after the press; 4 s leave room for a slow rebuild. The full
        // list also shows that it rose and fell only once.
        QTRY_COMPARE_WITH_TIMEOUT(reloading, (QList<bool>{true, false}), 4000);
        disconnect(recording);
    }

    // The bulk editor: what is typed just before the page closes still reaches the quote; a
    // paste cleans its lines; an empty clipboard says so.
    void bulkEditorPasteAndClose()
    {
        // Has to exist before the paste below, so that the error notice is raised while someone is
        // recording.
        NotificationRecorder notices;
        openShell(QStringLiteral("en"));
        openSection();
        BulkProductsTextFieldWidget *editor = body()->bulkEditor();
        // The empty editor's placeholder: muted, its caption, a blank line and four catalog examples.
        QCOMPARE(BulkProductsTextFieldWidget::placeholderFor({"A-1", "B-2", "C-3", "D-4"}),
                 QStringLiteral("Enter Product Code and Quantity\n\nA-1    2\nB-2    50\n100    C-3\n10    D-4"));
        // Without catalog codes only the caption is left, with no blank line after it.
        QCOMPARE(BulkProductsTextFieldWidget::placeholderFor({}), QStringLiteral("Enter Product Code and Quantity"));
        // The colour is read from the palette, and a style may set it only when the widget is
        // polished; this forces that step instead of relying on a paint having happened.
        editor->editor()->ensurePolished();
        QCOMPARE(editor->editor()->palette().color(QPalette::PlaceholderText), QColor(0x9B, 0x9B, 0xAF));
        const QStringList placeholder = editor->editor()->placeholderText().split(QLatin1Char('\n'));
        // Six lines are the caption, the blank line and four examples. Index 2 is the first
        // example, written code first, so the part before its first space is the code: "A-1    2"
        // gives "A-1".
        QCOMPARE(placeholder.size(), 6);
        QVERIFY2(m_codes.contains(placeholder.at(2).section(QLatin1Char(' '), 0, 0)), qPrintable(placeholder.at(2)));
        QApplication::clipboard()->clear();
        editor->handlePasteIntent();
        QTRY_COMPARE(notices.lastBody(NotificationType::error), QStringLiteral("No Text Copied"));
        // The text mixes what a copied list may contain: a code in lower case, spaces around lines
        // and a blank line. With the codes a-1 and B-2, "  a-1 4\n\n B-2  7 \n" becomes "A-1
        // 4\nB-2  7\n": the ends are trimmed, the codes raised and the blank line dropped, while
        // the two spaces between code and quantity stay.
        QApplication::clipboard()->setText(QStringLiteral("  ") + m_codes.at(0).toLower() + QStringLiteral(" 4\n\n ")
                                           + m_codes.at(1) + QStringLiteral("  7 \n"));
        editor->handlePasteIntent();
        QCOMPARE(editor->text(),
                 m_codes.at(0).toUpper() + QStringLiteral(" 4\n") + m_codes.at(1).toUpper() + QStringLiteral("  7\n"));
        QTRY_COMPARE(QuoteToolController::instance().products().size(), qsizetype(2));

        editor->editor()->setPlainText(m_codes.at(3) + QStringLiteral(" 9"));
        // Proves that the evaluation has not run yet. If it had, leaving would find the quote
        // already up to date and the closing path would go untested.
        QVERIFY(editor->isEvaluationPending());
        leaveSection();
        // Leaving with lines keeps the draft, with what was typed last.
        QCOMPARE(lineCodes(), QStringList{m_codes.at(3) + QStringLiteral(" 9")});
    }

    // Lines evaluated while the editor is already hidden (the page on its way out) still reach
    // the quote when the editor closes.
    void bulkEditorHiddenEvaluationReachesQuote()
    {
        openShell(QStringLiteral("en"));
        openSection();
        BulkProductsTextFieldWidget *editor = body()->bulkEditor();
        editor->editor()->setPlainText(m_codes.at(2) + QStringLiteral(" 5"));
        QVERIFY(editor->isEvaluationPending());
        // Hiding only the editor reproduces the state of a page on its way out, without closing it
        // yet.
        editor->hide();
        // Lets the delayed evaluation run to its end while the editor is hidden. Nothing is
        // pending any more when the section is left, unlike in bulkEditorPasteAndClose, so the
        // result already worked out is what has to reach the quote.
        QTRY_VERIFY(!editor->isEvaluationPending());
        settle();
        leaveSection();
        QCOMPARE(lineCodes(), QStringList{m_codes.at(2) + QStringLiteral(" 5")});
    }

    // Lines added from the catalog before the page opens ("Add & Open Quote Tool"): the table's
    // columns take the view's whole width from the start.
    void linesAddedBeforeOpeningFillTheWidth()
    {
        openShell(QStringLiteral("en"));
        QList<QuoteSingleProductModel> lines;
        for (const ProductLocalModelV2 &product : ProductsController::instance().products().values()) {
            // Two products are enough; whichever the map lists first are taken.
            if (lines.size() == 2)
                break;
            QuoteSingleProductModel line;
            line.modelId = product.modelId;
            line.partcode = product.partcode;
            line.qty = 2;
            lines << line;
        }
        // Put straight into the controller while the dashboard is still shown, so the table finds
        // its lines when it is built and does not see them arrive.
        QuoteToolController::instance().setProducts(lines);
        openSection();
        QTableView *table = body()->productsTable()->tableView();
        // Hidden columns count as 0, because they take no room in the view.
        const auto columnsWidth = [table] {
            int sum = 0;
            for (int c = 0; c < table->model()->columnCount(); ++c)
                sum += table->isColumnHidden(c) ? 0 : table->columnWidth(c);
            return sum;
        };
        // Waits until the layout has given the view a real width; comparing earlier could match a
        // small size from before the first layout.
        QTRY_VERIFY(table->viewport()->width() > 600);
        // Widths are whole pixels, so sharing out the view can lose up to a pixel per column. Ten
        // columns of 100 in a view of 1003, for example, are 3 short, which is within the 10
        // allowed.
        QTRY_VERIFY2(qAbs(columnsWidth() - table->viewport()->width()) <= table->model()->columnCount(),
                     qPrintable(QStringLiteral("%1 of %2").arg(columnsWidth()).arg(table->viewport()->width())));
    }

    // The last column is the arrangement expected at that width, so the point where the page
    // changes over has to lie between 1200 and 1440.
    void arrangements_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("en wide") << "en" << 1440 << true;
        QTest::newRow("en narrow") << "en" << 1200 << false;
        QTest::newRow("ar wide") << "ar" << 1440 << true;
        QTest::newRow("ar narrow") << "ar" << 1200 << false;
    }

    // Both arrangements, mirrored in Arabic, with lines in the three tables.
    void arrangements()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(bool, wide);
        openShell(language, width);
        openSection();
        QCOMPARE(body()->isWide(), wide);
        // The settings column does the opposite of the body: it spreads into two columns exactly
        // when the page is narrow.
        QCOMPARE(body()->settingsColumn()->isTwoColumns(), !wide);
        QCOMPARE(page()->layoutDirection(), language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        const QString tag = language + (wide ? QStringLiteral("_wide") : QStringLiteral("_narrow"));
        shot(QStringLiteral("empty_") + tag);
        typeLines(m_codes.at(0) + QStringLiteral(" 2\n") + m_codes.at(1) + QStringLiteral(" 30\n") + m_codes.at(2)
                      + QStringLiteral(" 5\n"),
                  3);
        // The totals appear some time after the lines do, so they are waited for before the
        // pictures are taken.
        QTRY_VERIFY(body()->grandTotal()->shownTotals().has_value());
        for (const QTProductDataTableEnum view :
             {QTProductDataTableEnum::price, QTProductDataTableEnum::stock, QTProductDataTableEnum::carton}) {
            QuoteToolManagerController::instance().setProductsDataTable(view);
            // Makes the table take the chosen view now, so that the picture does not show the
            // previous one.
            body()->productsTable()->rebuildNow();
            shot(QStringLiteral("table") + QString::number(int(view)) + QLatin1Char('_') + tag);
        }
        // The chosen table belongs to a controller that outlives the page, and cleanup does not
        // touch it. Left on carton, it would be what the next test opens with.
        QuoteToolManagerController::instance().setProductsDataTable(QTProductDataTableEnum::price);
    }

    // The effect column is a small vocabulary that shortcuts() takes apart: "focus:" followed by
    // the object name of the widget that must get the focus, "nothing" for a key that must leave
    // the quote's fields alone, and single words for the other checks. Key and modifiers travel as
    // integers and are cast back there.
    void shortcuts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("effect");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+1 quote type") << int(Qt::Key_1) << ctrl << "quoteType";
        QTest::newRow("Ctrl+2 ex works") << int(Qt::Key_2) << ctrl << "exwork";
        QTest::newRow("Ctrl+3 currency") << int(Qt::Key_3) << ctrl << "currency";
        QTest::newRow("Ctrl+4 price format") << int(Qt::Key_4) << ctrl << "priceFormat";
        QTest::newRow("Ctrl+6 discount title") << int(Qt::Key_6) << ctrl << "focus:discountTitleField";
        QTest::newRow("Ctrl+7 percent") << int(Qt::Key_7) << ctrl << "focus:percentDiscountField";
        QTest::newRow("Ctrl+8 amount") << int(Qt::Key_8) << ctrl << "focus:amountDiscountField";
        QTest::newRow("Ctrl+9 shipping") << int(Qt::Key_9) << ctrl << "focus:shippingAmountField";
        QTest::newRow("Ctrl+K customer") << int(Qt::Key_K) << ctrl << "focus:customerSelector";
        QTest::newRow("Ctrl+J sender company") << int(Qt::Key_J) << ctrl << "focus:fromCompanySelector";
        QTest::newRow("Ctrl+L editor") << int(Qt::Key_L) << ctrl << "focus:bulkProductsEditor";
        QTest::newRow("Ctrl+I without end customer") << int(Qt::Key_I) << ctrl << "nothing";
        QTest::newRow("Ctrl+U without end customer") << int(Qt::Key_U) << ctrl << "nothing";
        QTest::newRow("Ctrl+O without end customer") << int(Qt::Key_O) << ctrl << "nothing";
        QTest::newRow("Ctrl+G without customer") << int(Qt::Key_G) << ctrl << "nothing";
        QTest::newRow("Ctrl+Y flag answered") << int(Qt::Key_Y) << ctrl << "flagsDown";
        QTest::newRow("Ctrl+B flag answered") << int(Qt::Key_B) << ctrl << "flagsDown";
        QTest::newRow("Ctrl+R reload") << int(Qt::Key_R) << ctrl << "reload";
        QTest::newRow("Ctrl+N new quote") << int(Qt::Key_N) << ctrl << "newQuote";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "nothing";
        // The rows "without lines" hold because cleanup deletes the quote after each row, so this
        // one starts with an empty one.
        QTest::newRow("Ctrl+Alt+E without lines")
            << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::AltModifier) << "nothing";
        QTest::newRow("Ctrl+Alt+P without lines")
            << int(Qt::Key_P) << int(Qt::ControlModifier | Qt::AltModifier) << "nothing";
    }

    // Each binding of the page, pressed with the focus inside the page.
    void shortcuts()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, effect);
        // Cleanup drops the window after each data row, so a row normally builds its own window
        // and section here; the two conditions keep the steps from being repeated when they are
        // already there.
        if (!m_app || !page())
            openShell(QStringLiteral("en"));
        if (!page())
            openSection();
        QuoteToolController &quote = QuoteToolController::instance();
        QuoteToolHomePage *before = page();
        // The bindings belong to the page, so the focus is put inside it before the key is sent.
        before->setFocus();
        // Taken as a copy before the key, since the controller itself changes under the test.
        const QuoteEntity snapshot = quote.exportQuoteData();
        // The reload row compares this with the future held afterwards: a reload replaces it, even
        // when the customers it brings are the same.
        const auto customersBefore = QuoteToolManagerController::instance().customersFuture();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : before, Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        settle();
        // Looked up again and not taken from the reference above: the controller has a
        // deleteCurrent(), so a new quote may come with a new instance.
        QuoteToolController &after = QuoteToolController::instance();
        if (effect == QLatin1String("quoteType"))
            QVERIFY(after.quoteType() != snapshot.quoteType);
        else if (effect == QLatin1String("exwork"))
            QVERIFY(after.exwork() != snapshot.exwork);
        else if (effect == QLatin1String("currency"))
            QVERIFY(after.currency() != snapshot.currency);
        else if (effect == QLatin1String("priceFormat") && !after.getLevelPriceList().isEmpty())
            QVERIFY(after.globalPriceFormat() != snapshot.globalPriceFormat);
        else if (effect == QLatin1String("priceFormat")) // quoting at volume prices only: nothing to switch
            QCOMPARE(shortcutFields(after.exportQuoteData()), shortcutFields(snapshot));
        else if (effect.startsWith(QLatin1String("focus:"))) {
            // mid(6) cuts off "focus:", so "focus:customerSelector" is compared as
            // "customerSelector". The focus is polled, because a request for it is answered by the
            // widget that owns the field and may take a moment.
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                  : QString(),
                                      effect.mid(6), 2000);
            // The focused field is inside the settings column's view, not below it.
            QWidget *field = QApplication::focusWidget();
            // Climbs to the nearest scroll area and stops there. A field that is not inside one,
            // for which the loop runs out, has nothing to check.
            for (QWidget *w = field ? field->parentWidget() : nullptr; w; w = w->parentWidget()) {
                if (auto *area = qobject_cast<QScrollArea *>(w)) {
                    const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
                    // The position is worked out afresh on each poll, because the area may still
                    // be scrolling. The rectangle taken before serves only the failure message, so
                    // the y it reports is the one from before the wait.
                    QTRY_VERIFY2(area->viewport()->rect().contains(
                                     QRect(field->mapTo(area->viewport(), QPoint(0, 0)), field->size())),
                                 qPrintable(QStringLiteral("%1 at y %2 of %3")
                                                .arg(effect)
                                                .arg(shown.y())
                                                .arg(area->viewport()->height())));
                    break;
                }
            }
        } else if (effect == QLatin1String("flagsDown")) {
            // The key raises a flag to ask for a form and whoever opens the form lowers it again;
            // a flag still up would mean that nobody answered.
            QVERIFY(!QuoteToolManagerController::instance().openAddCustomerForm()
                    && !QuoteToolManagerController::instance().openAddBulkCustomersForm());
            // Ctrl+Y opens the customer form: closed again for the next key.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
                    dialog->reject();
            settle();
        } else if (effect == QLatin1String("reload"))
            QVERIFY(!(QuoteToolManagerController::instance().customersFuture() == customersBefore));
        else if (effect == QLatin1String("newQuote"))
            QVERIFY(page() != before);
        else
            QCOMPARE(shortcutFields(after.exportQuoteData()), shortcutFields(snapshot));
        // A focus request no owner took is not left standing.
        QTRY_VERIFY(!after.focusTarget());
    }

    // The controls around the table: the table switch's menu, the quote date with its caption,
    // tooltip, bounds and Reset, the discount fields' shortcut captions, the local-currency
    // warning's "Select Customer", and the focus given back when the window is activated again.
    void toolbarDateAndSettingsControls()
    {
        openShell(QStringLiteral("en"));
        openSection();
        QuoteProductsTableWidget *table = body()->productsTable();
        QTProductsTableToggleWidget *toggle = table->tableToggle();
        QVERIFY(!toggle->isVisibleTo(table)); // no lines yet
        typeLines(m_codes.at(0) + QStringLiteral(" 2\n") + m_codes.at(1) + QStringLiteral(" 3\n"), 2);
        // A code the catalog does not know is underlined in red, a known one is drawn plain.
        {
            QPlainTextEdit *edit = body()->bulkEditor()->editor();
            // Appended as a last line, so that the first block stays a known code and both cases
            // can be read from one document.
            edit->appendPlainText(QStringLiteral("NOSUCHCODE9 4"));
            settle();
            const QTextBlock known = edit->document()->firstBlock();
            const QTextBlock unknown = edit->document()->lastBlock();
            QCOMPARE(unknown.text(), QStringLiteral("NOSUCHCODE9 4"));
            // Gives the colour of the wavy underline at a position, or nothing when there is none.
            // Highlighting is kept in the layout's formats and not in the document's own character
            // formats, so it has to be looked for here. A range covers start up to, but not
            // including, start + length.
            const auto wavyAt = [](const QTextBlock &block, int position) -> std::optional<QColor> {
                for (const QTextLayout::FormatRange &range : block.layout()->formats())
                    if (position >= range.start && position < range.start + range.length
                        && range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                        return range.format.underlineColor();
                return std::nullopt;
            };
            // In "NOSUCHCODE9 4" the code takes the positions 0 to 10, the space is 11 and the
            // quantity 12, which is size - 1. Only the code may be underlined.
            QCOMPARE(wavyAt(unknown, 0), std::optional<QColor>(QColor(0xDF, 0x51, 0x4C)));
            QVERIFY(!wavyAt(unknown, int(unknown.text().size()) - 1)); // the quantity
            QVERIFY(!wavyAt(known, 0));
            QVERIFY(!wavyAt(known, m_codes.at(0).size())); // the space after the code
            // Puts the two known lines back, so that the checks below work with the quote they
            // expect.
            edit->setPlainText(m_codes.at(0) + QStringLiteral(" 2\n") + m_codes.at(1) + QStringLiteral(" 3\n"));
            QTRY_COMPARE(QuoteToolController::instance().products().size(), qsizetype(2));
            settle();
        }
        // Which tables may be shown depends on the user's rights, so the expectations below are
        // derived from them. With fewer than two there is nothing to switch between and the toggle
        // stays hidden.
        const QList<QTProductDataTableEnum> allowed =
            QuoteProductsTableModel::allowedTables(AuthController::instance().accessLevel());
        QCOMPARE(toggle->isVisibleTo(table), allowed.size() >= 2);
        QCOMPARE(toggle->button()->text(), QStringLiteral("Price Table"));
        if (allowed.size() >= 2) {
            toggle->menu()->open();
            settle();
            QVERIFY(toggle->menu()->isOpen());
            VDDropDownMenuBox *box = toggle->menu()->menuLayer()->box();
            QCOMPARE(box->rowCount(), int(allowed.size()));
            QStringList titles;
            QStringList ticked;
            // The current table is recognised by the icon on its row. Collecting the ticked titles
            // in a list also shows that no second row carries one.
            for (int i = 0; i < box->rowCount(); ++i) {
                titles << box->tile(i)->entity().title.value_or(QString());
                if (!box->tile(i)->entity().iconGlyph.isEmpty())
                    ticked << titles.last();
            }
            QCOMPARE(titles.first(), QStringLiteral("Price Table"));
            QCOMPARE(ticked, QStringList{QStringLiteral("Price Table")});
            toggle->menu()->close();
            toggle->choose(allowed.at(1));
            table->rebuildNow();
            QCOMPARE(QuoteToolManagerController::instance().productsDataTable(), allowed.at(1));
            QCOMPARE(toggle->button()->text(), QTProductsTableToggleWidget::tableName(allowed.at(1)));
            table->model()->setIndexCellState(0, -1); // the first row under the pointer
            shot(QStringLiteral("table_switch"));
            // Back to the price table, in the menu's own controller, because this choice would
            // otherwise outlast the window.
            QuoteToolManagerController::instance().setProductsDataTable(QTProductDataTableEnum::price);
            table->rebuildNow();
        }

        // The quote date.
        auto *date = page()->findChild<QTDatePickerIconButton *>();
        QVERIFY(date);
        QCOMPARE(date->findChild<QLabel *>(QStringLiteral("quoteDateCaption"))->text(), QStringLiteral("Quote Date"));
        QCOMPARE(date->button()->toolTip(), QStringLiteral("Pick Date"));
        QCOMPARE(QTDatePickerIconButton::firstDate(), QDate(1800, 1, 1));
        // The last day follows the current year: in 2030 it is 1 January 3030.
        QCOMPARE(QTDatePickerIconButton::lastDate(), QDate(QDate::currentDate().year() + 1000, 1, 1));
        QuoteToolController &quote = QuoteToolController::instance();
        // A fixed day below 10 shows that the label pads it to two digits. It also gives Reset a
        // picked date to clear.
        quote.setQuoteDate(QDateTime(QDate(2001, 2, 3), QTime(10, 0)));
        QCOMPARE(date->dateLabel()->text(), QStringLiteral("Feb 03, 2001"));
        date->openPicker();
        QVERIFY(date->picker());
        // Taken before the click, so that the reset date can be told from the one of 2001 without
        // knowing the exact moment.
        const QDateTime beforeReset = QDateTime::currentDateTime();
        // Reset (a date is picked) reports no date: the quote date becomes the present moment.
        date->picker()->resetButton()->click();
        settle();
        // One second of slack, so that a stored time cut to whole seconds still passes.
        QVERIFY(quote.quoteDate() >= beforeReset.addSecs(-1));
        QTRY_VERIFY(!date->picker());

        // The shortcut captions of the discount fields.
        QuoteToolSidebarWidget *settings = body()->settingsColumn();
        // Two captions are expected, in this order; the title field carries its own in another
        // label, checked next.
        QStringList captions;
        for (QLabel *label : settings->findChildren<QLabel *>(QStringLiteral("fieldShortcutCaption")))
            captions << label->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("(Ctrl+7)"), QStringLiteral("(Ctrl+8)")}));
        auto *title = settings->findChild<QLineEdit *>(QStringLiteral("discountTitleField"));
        QCOMPARE(title->findChild<QLabel *>(QStringLiteral("fieldSuffix"))->text(), QStringLiteral("Ctrl+6"));
        // The title's text keeps clear of the caption at the field's end, right to left too.
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            title->setLayoutDirection(direction);
            QCoreApplication::processEvents();
            // Makes the layout place the caption for the new direction at once, so the geometry
            // read below is not that of the previous direction.
            title->layout()->activate();
            const QRect suffix = title->findChild<QLabel *>(QStringLiteral("fieldSuffix"))->geometry();
            // The room for the text is the field without its text margins. In a field 200 wide
            // with a margin of 60 on the right the text has 0 to 139, so a caption starting at 140
            // does not touch it.
            const QRect text = title->rect().marginsRemoved(title->textMargins());
            QVERIFY2(!text.intersects(suffix), direction == Qt::RightToLeft ? "right to left" : "left to right");
        }
        title->setLayoutDirection(Qt::LeftToRight);

        // Without a customer the local-currency warning offers "Select Customer", which focuses
        // the customer field.
        QVERIFY(!quote.customer());
        NotificationRecorder notifications;
        auto *localSwitch = settings->findChild<VDSwitchWidget *>(QStringLiteral("localCurrencySwitch"));
        QVERIFY(localSwitch);
        // A known starting state: the click below then turns the setting on, whatever it was
        // before.
        quote.setShowLocalCurrency(false);
        settle();
        localSwitch->click();
        QVERIFY(quote.showLocalCurrency());
        QTRY_COMPARE(notifications.lastBody(NotificationType::info),
                     QStringLiteral("Please select customer to view local currency"));
        // Kept as a copy, because its button's callback is called further down with the
        // notification as argument.
        const NotificationModel warning = notifications.seen().last();
        QVERIFY(warning.buttons() && warning.buttons()->size() == 1);
        QCOMPARE(warning.buttons()->first().label, QStringLiteral("Select Customer"));
        QVERIFY(warning.buttons()->first().primary);
        // Puts the focus somewhere else first, so that finding it on the customer field can only
        // be the callback's doing.
        title->setFocus();
        warning.buttons()->first().onPressed(warning);
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                     QStringLiteral("customerSelector"));
        quote.setShowLocalCurrency(false);

        // A long sender name shows from its first letter while its field has no focus.
        auto *from = page()->findChild<QLineEdit *>(QStringLiteral("fromCompanySelector"));
        QVERIFY(from);
        // Adding to the present name makes it too long for the field whatever the sender is
        // called. The caret is then set to the end, which is the position that would scroll the
        // beginning out of view.
        from->setText(from->text() + QStringLiteral(" with a name far longer than its field can show"));
        from->setCursorPosition(int(from->text().size()));
        settle();
        QCOMPARE(from->cursorPosition(), 0);
        QCOMPARE(from->toolTip(), from->text());
        // Cut at its end with an ellipsis; the field's own text comes back with the focus.
        auto *keeper = from->findChild<LineEditStartKeeper *>();
        // While the field has no focus this object holds a shortened copy of the text to show in
        // place of the field's own.
        QVERIFY(keeper);
        QVERIFY(keeper->shownCut().endsWith(QChar(0x2026)));
        // chopped(1) takes off the ellipsis: "Long na…" leaves "Long na", which must be the
        // beginning of the full text.
        QVERIFY(from->text().startsWith(keeper->shownCut().chopped(1)));
        // The field's own text is made fully transparent, otherwise it would show together with
        // the shortened one. The full text is still what text() returns.
        QCOMPARE(from->palette().color(QPalette::Text).alpha(), 0);
        from->setFocus();
        QTRY_VERIFY(keeper->shownCut().isEmpty());
        QVERIFY(from->palette().color(QPalette::Text).alpha() > 0);
        // Focused, the field selects its text with the caret at the start, so the name still
        // reads from its first letter; a name picked while it has the focus does the same.
        QTRY_COMPARE(from->selectedText(), from->text());
        QCOMPARE(from->cursorPosition(), 0);
        const QString picked = QStringLiteral("Picked sender whose name runs well past the end of its field");
        // The picked name goes in through the surrounding field widget and not through the line
        // edit itself, so the widget can select it and set the caret.
        auto *fromField = qobject_cast<VDTextFieldBase *>(from->parentWidget());
        QVERIFY(fromField);
        fromField->setText(picked);
        QTRY_COMPARE(from->selectedText(), picked);
        QCOMPARE(from->cursorPosition(), 0);
        // Typed text keeps the caret where the typing left it.
        from->end(false);
        // end(false) has dropped the selection and put the caret last, so the letters are
        // appended. With the name still selected the first key would replace it.
        QTest::keyClicks(from, QStringLiteral("xy"));
        settle();
        QCOMPARE(from->text(), picked + QStringLiteral("xy"));
        QCOMPARE(from->cursorPosition(), int(from->text().size()));
        from->clearFocus();
        QTRY_VERIFY(!keeper->shownCut().isEmpty());

        // The window activated again gives the focus back to the field that had it.
        auto *shortcutsObject = page()->findChild<QuoteToolShortcutsWidget *>();
        QVERIFY(shortcutsObject);
        title->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), title);
        // The page's shortcuts object remembers which field had the focus last; onWindowFocus()
        // uses this below.
        QCOMPARE(shortcutsObject->lastFocus(), title);
        // Another window takes the focus; the field loses it meanwhile, and the window comes back
        // with its own focus only.
        QApplication::setActiveWindow(nullptr);
        title->clearFocus();
        QApplication::setActiveWindow(m_app->window());
        // If the platform has already restored the focus, calling onWindowFocus() would prove
        // nothing, so the rest is skipped and not counted as passed.
        if (QApplication::focusWidget() == title)
            QSKIP("the platform gave the focus back by itself");
        // Called directly, so the check does not depend on when or whether the platform reports
        // the activation.
        shortcutsObject->onWindowFocus();
        QTRY_COMPARE(QApplication::focusWidget(), title);
    }

    // Sorting by a caption, moving a line by dragging and the cell editors of the price table.
    void tableSortDragAndEdit()
    {
        openShell(QStringLiteral("en"));
        openSection();
        typeLines(m_codes.at(0) + QStringLiteral(" 5\n") + m_codes.at(1) + QStringLiteral(" 20\n") + m_codes.at(2)
                      + QStringLiteral(" 1\n"),
                  3);
        QuoteProductsTableWidget *table = body()->productsTable();
        table->rebuildNow();
        QuoteProductsTableModel *model = table->model();
        // Found by kind and not by a fixed number, because which columns the model has can vary,
        // as the check on the discount column below allows for.
        const int quantityColumn = int(model->columns().indexOf(QuoteProductsTableModel::Column::quantity));
        // Read from the quote, not from the table: sorting and dragging have to reorder the lines
        // themselves and not just their display.
        const auto quantities = [] {
            QList<qint64> q;
            for (const QuoteSingleProductModel &line : QuoteToolController::instance().products())
                q << line.qty;
            return q;
        };
        // The flag is a signal whose change counts, not its value; the state before is kept in
        // order to notice the flip.
        const bool refreshBefore = QuoteToolManagerController::instance().productsEditorRefresh();
        table->tableView()->horizontalHeader()->sectionClicked(quantityColumn);
        // From 5, 20, 1 the first tap sorts downwards to 20, 5, 1 and the second tap upwards to 1,
        // 5, 20.
        QCOMPARE(quantities(), (QList<qint64>{20, 5, 1}));
        table->tableView()->horizontalHeader()->sectionClicked(quantityColumn);
        QCOMPARE(quantities(), (QList<qint64>{1, 5, 20}));
        // The editor is told once, after the last of the quick taps.
        QCOMPARE(QuoteToolManagerController::instance().productsEditorRefresh(), refreshBefore);
        QTRY_VERIFY(QuoteToolManagerController::instance().productsEditorRefresh() != refreshBefore);
        // After the signal the editor writes its text anew from the sorted lines, so both show the
        // same order again.
        QTRY_COMPARE(body()->bulkEditor()->text(),
                     QuoteBulkEntry::lineText(QuoteToolController::instance().products()));

        // The first line dropped after the third.
        table->rebuildNow();
        // Row 3 means before a fourth line, that is, at the end. The line with 1 is taken from the
        // front of 1, 5, 20 and put after 20, which gives 5, 20, 1.
        QMimeData *drag = model->mimeData({model->index(0, 0)});
        model->dropMimeData(drag, Qt::MoveAction, 3, 0, {});
        // A model's mimeData() hands the object over to its caller; in a real drag the drag object
        // would own it.
        delete drag;
        QTRY_COMPARE(quantities(), (QList<qint64>{5, 20, 1}));

        // A row is taken only by its handle: a press on another cell starts no drag.
        table->rebuildNow();
        QTableView *view = table->tableView();
        const int codeColumn = int(model->columns().indexOf(QuoteProductsTableModel::Column::productCode));
        const QPoint onCode = view->visualRect(model->index(0, codeColumn)).center();
        // The pointer is moved first, as a hand would do it, so that the view knows which row is
        // hovered before the press comes.
        QTest::mouseMove(view->viewport(), onCode);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onCode);
        // The view allows dragging only for the time of a press that began on the handle, so this
        // has to be read between press and release.
        QVERIFY(!view->dragEnabled());
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onCode);
        const QModelIndex handleCell = model->index(0, model->columnCount() - 1);
        // The handle is in the last column and shows on demand, so the role is waited for before
        // its place is pressed.
        QTRY_VERIFY(handleCell.data(QuoteProductsTableModel::DragHandleRole).toBool());
        // The handle's rectangle inside the cell depends on the layout direction, so it is asked
        // for with the view's own.
        const QPoint onHandle =
            QuoteProductsCellDelegate::dragHandleRect(view->visualRect(handleCell), view->layoutDirection()).center();
        QTest::mouseMove(view->viewport(), onHandle);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onHandle);
        QVERIFY(view->dragEnabled());
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onHandle);
        QCOMPARE(quantities(), (QList<qint64>{5, 20, 1}));

        table->rebuildNow();
        // Taken after the rebuild, because an index from before it may no longer be valid.
        const QModelIndex quantity = model->index(0, quantityColumn);
        // Zero and a text that is no number are refused by setData itself, and the line keeps its
        // quantity of 5.
        QVERIFY(!model->setData(quantity, QStringLiteral("0")));
        QVERIFY(!model->setData(quantity, QStringLiteral("abc")));
        QCOMPARE(quantities().first(), qint64(5));
        // The comma is accepted as a thousands separator, so "1,000" is stored as 1000.
        QVERIFY(model->setData(quantity, QStringLiteral("1,000")));
        QTRY_COMPARE(quantities().first(), qint64(1000));
        const int discountColumn = int(model->columns().indexOf(QuoteProductsTableModel::Column::discount));
        // indexOf gives -1 when the model has no discount column for this user; there is then
        // nothing to edit.
        if (discountColumn >= 0) {
            table->rebuildNow();
            // A discount of more than 100 percent is refused.
            QVERIFY(!model->setData(model->index(1, discountColumn), QStringLiteral("150")));
            const QuoteSingleProductModel second = QuoteToolController::instance().products().at(1);
            if (second.listPrice) {
                QVERIFY(model->setData(model->index(1, discountColumn), QStringLiteral("10")));
                QTRY_VERIFY(QuoteToolController::instance().products().at(1).priceEdited);
                // Ten percent off the list price: a list price of 200 has to give a unit price of
                // 180. The small tolerance is for the rounding of floating-point numbers.
                QVERIFY(qAbs(*QuoteToolController::instance().products().at(1).unitPrice - *second.listPrice * 0.9)
                        < 1e-9);
            }
        }
        shot(QStringLiteral("edited_en"));
    }

    // Leaving the section with a changed reopened quote asks first: cancelling stays, agreeing
    // leaves; an unchanged reopened quote leaves at once.
    // The page hosts the analysis panels once it follows the subjects: a subject set opens its
    // panel, the aggregate panel replaces a customer panel, Escape and the reload close them and
    // clear their subjects.
    void analysisPanels()
    {
        openShell(QStringLiteral("en"));
        openSection();
        // The panels' host is null at first and comes some time after the page has opened, so it
        // is waited for before it is used.
        QTRY_VERIFY(page()->panels());
        CustomerAnalysisPanelsHost *panels = page()->panels();
        CustomerAnalysisParamsEntity subject;
        subject.customerId = QStringLiteral("1");
        subject.customerName = QStringLiteral("Demo Customer");
        subject.customerType = QStringLiteral("Customer");
        QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
        OrdersAnalysisController &orders = OrdersAnalysisController::instance();
        quotes.setCustomerAnalysisParams(subject);
        QTRY_VERIFY(panels->panel(CustomerAnalysisPanelsHost::quotesPanel));
        shot(QStringLiteral("quotes_panel_en"));

        OrderOtherAnalysisTabParamsEntity entry;
        entry.id = m_codes.at(0);
        entry.name = m_codes.at(0);
        entry.type = QStringLiteral("product");
        // The aggregate panel belongs to the orders controller, yet opening it must also clear the
        // subject that the quotes controller holds; otherwise the closed customer panel would
        // still have a subject.
        orders.openOtherTabEntry(entry);
        QTRY_VERIFY(panels->panel(CustomerAnalysisPanelsHost::otherTabPanel));
        QTRY_VERIFY(!panels->panel(CustomerAnalysisPanelsHost::quotesPanel));
        QTRY_VERIFY(!quotes.customerAnalysisParams());

        QTest::keyClick(page(), Qt::Key_Escape);
        QTRY_VERIFY(!panels->panel(CustomerAnalysisPanelsHost::otherTabPanel));
        QTRY_VERIFY(!orders.otherTabAnalysisParams());

        // The same subject opens the panel again, since the controller had been emptied in
        // between.
        quotes.setCustomerAnalysisParams(subject);
        QTRY_VERIFY(panels->panel(CustomerAnalysisPanelsHost::quotesPanel));
        page()->handlePageReload();
        QTRY_VERIFY(!panels->panel(CustomerAnalysisPanelsHost::quotesPanel));
        // Once the panel is gone the subject and the analysis loaded for it must both be cleared,
        // so these two are not polled.
        QVERIFY(!quotes.customerAnalysisParams());
        QVERIFY(!quotes.customerQuotesAnalysis());
    }

    // Whether the page asks is decided by comparing the quote with the state that
    // rememberLoadedQuote() took. The first half changes the quote after that call and gets the
    // question, the second half does not and leaves freely.
    void leaveAsksForReopenedQuote()
    {
        openShell(QStringLiteral("en"));
        openSection();
        typeLines(m_codes.at(0) + QStringLiteral(" 2\n"), 1);
        QuoteToolManagerController::instance().setQuoteNumber(QStringLiteral("Q-2001"));
        // Takes the single line as the loaded state. The second line typed next is the change that
        // makes leaving ask.
        QuoteToolHomePage::rememberLoadedQuote();
        typeLines(m_codes.at(0) + QStringLiteral(" 2\n") + m_codes.at(1) + QStringLiteral(" 1\n"), 2);
        // The route answers false at once and leaves the dialog open; the section changes only
        // after the dialog has been answered.
        QVERIFY(!RootRoutes::goToSection(SideBarEnum::dashboard));
        auto *dialog = m_app->findChild<ConfirmationDialogWidget *>();
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel *>() != nullptr);
        shot(QStringLiteral("leave_ask_en"));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        settle();
        QVERIFY(page());
        QVERIFY(!RootRoutes::goToSection(SideBarEnum::dashboard));
        // Looked up again, because each attempt to leave opens its own dialog and the cancelled
        // one is no longer valid after settle().
        dialog = m_app->findChild<ConfirmationDialogWidget *>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // Polled, because the departure follows the dialog's answer and does not happen within the
        // click.
        QTRY_VERIFY(!section());
        settle();
        QTRY_VERIFY(!QuoteToolManagerController::instance().quoteNumber());

        openSection();
        typeLines(m_codes.at(2) + QStringLiteral(" 3\n"), 1);
        QuoteToolManagerController::instance().setQuoteNumber(QStringLiteral("Q-2002"));
        // Called after the last edit, so the quote equals its remembered state and leaveSection()
        // finds nothing that would hold it back.
        QuoteToolHomePage::rememberLoadedQuote();
        leaveSection();
    }

    void lineMenu_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }

    // The line menu of a row: opened by a right-click, its entries by the partner's rights, the
    // levels re-pricing the line, Reset and Remove; the toolbar's Edit Products and weight unit.
    void lineMenu()
    {
        QFETCH(QString, language);
        openShell(language);
        openSection();
        typeLines(m_codes.at(0) + QStringLiteral(" 5\n") + m_codes.at(1) + QStringLiteral(" 2\n"), 2);
        QuoteProductsTableWidget *table = body()->productsTable();
        table->rebuildNow();
        QTableView *view = table->tableView();
        const QRect second = view->visualRect(table->model()->index(1, 2));
        QTest::mouseMove(view->viewport(), second.center());
        // The menu opens on the press of the right button; no release is sent.
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, second.center());
        settle();
        VDDropdownWidget *dropdown = table->lineMenu()->dropdown();
        QVERIFY(dropdown->isOpen());
        // The line on which the menu's entries act, counted from 0: the right-click was on the
        // second row.
        QCOMPARE(table->lineMenu()->position(), 1);
        // Opened by a right-click: the row is hovered, its index button not in the accent style.
        QCOMPARE(table->model()->hoveredRow(), 1);
        QCOMPARE(table->model()->menuRow(), -1);
        QStringList titles;
        VDDropDownMenuBox *box = dropdown->menuLayer()->box();
        for (int i = 0; i < box->rowCount(); ++i)
            if (VDDropDownTile *tile = box->tile(i))
                titles << tile->entity().title.value_or(QString());
        const AppAccessLevelEntity access = AuthController::instance().accessLevel();
        // Edit is there exactly when the user may edit the product matrix. Reset is absent, as
        // this line has not been given another price.
        QCOMPARE(titles.contains(AppLocalizations::current()->constantEdit()), access.productMatrixEdit);
        QVERIFY(titles.contains(AppLocalizations::current()->constantHighlights()));
        QVERIFY(!titles.contains(AppLocalizations::current()->constantReset()));
        shot(QStringLiteral("line_menu_") + language);
        dropdown->close();
        settle();
        // Closing the menu must also let go of the row, or it would stay marked although the
        // pointer's menu is gone.
        QCOMPARE(table->model()->hoveredRow(), -1);

        // The index button opens the menu in the accent style.
        const QRect index = view->visualRect(table->model()->index(0, 0));
        QTest::mouseMove(view->viewport(), index.center());
        // The role that the index cell is drawn by: 1 while the row is hovered, and 2 below, while
        // the menu opened from this button is showing.
        QCOMPARE(table->model()->index(0, 0).data(QuoteProductsTableModel::IndexButtonRole).toInt(), 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, index.center());
        settle();
        QVERIFY(dropdown->isOpen());
        QCOMPARE(table->model()->index(0, 0).data(QuoteProductsTableModel::IndexButtonRole).toInt(), 2);
        shot(QStringLiteral("line_menu_button_") + language);
        dropdown->close();
        settle();

        QuoteToolController &quote = QuoteToolController::instance();
        // The level prices can be tried only by a user who may see prices and this level in
        // particular.
        if (access.priceView && access.showL1price) {
            QTProductActionDropDownWidget::applyLevel(0, ProductPriceFormatEnum::l1);
            QCOMPARE(quote.products().at(0).priceFormat, std::optional(ProductPriceFormatEnum::l1));
            QTProductActionDropDownWidget::resetLine(0);
            // Reset removes the line's own price format altogether and does not pick another one,
            // so the line follows the quote again.
            QCOMPARE(quote.products().at(0).priceFormat, std::nullopt);
        }
        // Read before the removal; as with sorting, the change of the flag is what tells the
        // editor to write its text anew.
        const bool refresh = QuoteToolManagerController::instance().productsEditorRefresh();
        QTProductActionDropDownWidget::removeLine(0);
        QCOMPARE(quote.products().size(), qsizetype(1));
        QTRY_VERIFY(QuoteToolManagerController::instance().productsEditorRefresh() != refresh);
        QTRY_COMPARE(body()->bulkEditor()->text(), QuoteBulkEntry::lineText(quote.products()));

        // Edit Products with the editor right; the weight unit only in the carton table.
        table->rebuildNow();
        QCOMPARE(table->editProductsButton()->isVisibleTo(table), access.productMatrixEdit);
        // The price table is showing at this point, so the weight unit has no use and its selector
        // is hidden.
        QVERIFY(!table->weightSelector()->isVisibleTo(table));
        if (access.cartonView) {
            QuoteToolManagerController::instance().setProductsDataTable(QTProductDataTableEnum::carton);
            table->rebuildNow();
            QVERIFY(table->weightSelector()->isVisibleTo(table));
            // Set back because the choice would otherwise still stand when the next row or test
            // opens the page.
            QuoteToolManagerController::instance().setProductsDataTable(QTProductDataTableEnum::price);
        }
    }

    // The Bulk Addition dialog: it opens on the first category with every product ticked;
    // unticking one keeps it out of "Add", whose lines arrive in catalog order.
    // The cell texts of the price history: a missing or unreadable text is "–"; the currency's
    // symbol goes before the amount, none for AED or a blank currency, the code of one the app
    // does not know.
    void historyCellTexts_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("priceText");
        QTest::addColumn<QString>("qtyText");
        // The amount gets a thousands separator but is not filled up to two decimals: 1234.5
        // becomes "$1,234.5".
        QTest::newRow("usd") << "USD"
                             << "1234.5"
                             << "1200"
                             << "$1,234.5"
                             << "1,200";
        QTest::newRow("symbol") << "₹"
                                << "99.99"
                                << "3"
                                << "₹99.99"
                                << "3";
        // The currency is matched without regard to case.
        QTest::newRow("rmb lower") << "rmb"
                                   << "10"
                                   << "1"
                                   << "¥10"
                                   << "1";
        QTest::newRow("aed") << "AED"
                             << "367"
                             << "2"
                             << "367"
                             << "2";
        // A currency of spaces only counts as none, and needless zeros are dropped, so 50.00
        // becomes "50".
        QTest::newRow("blank currency") << "  "
                                        << "50.00"
                                        << "2"
                                        << "50"
                                        << "2";
        QTest::newRow("unknown currency") << "EUR"
                                          << "12.25"
                                          << "2"
                                          << "EUR 12.25"
                                          << "2";
        QTest::newRow("unreadable") << "USD"
                                    << "n/a"
                                    << "ten"
                                    << "–"
                                    << "–";
        // The null strings stand for values that are not there; historyCellTexts turns them into
        // nullopt.
        QTest::newRow("missing") << "USD" << QString() << QString() << "–"
                                 << "–";
    }
    void historyCellTexts()
    {
        QFETCH(QString, currency);
        QFETCH(QString, price);
        QFETCH(QString, qty);
        // Only a null string becomes a missing value; an empty but existing text would be passed
        // on as it is.
        const auto text = [](const QString &t) { return t.isNull() ? std::nullopt : std::optional<QString>(t); };
        // QTEST compares the result with the column of that name in the current data row.
        QTEST(BuildProductHistoryTooltip::priceText(currency, text(price)), "priceText");
        QTEST(BuildProductHistoryTooltip::quantityText(text(qty)), "qtyText");
        QCOMPARE(BuildProductHistoryTooltip::dateText(std::nullopt), QStringLiteral("–"));
    }

    void priceHistoryTooltip_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    // The code of a line in the price table shows the customer's history of that product: its
    // orders and quotes side by side, each opening its panel, the code opening the product's
    // order analysis; a product without history says so; without a customer, in presentation
    // mode or without the price right there is only the plain description.
    void priceHistoryTooltip()
    {
        QFETCH(QString, language);
        openShell(language);
        openSection();
        QuoteToolController &quote = QuoteToolController::instance();
        CustomerRemoteModel customer;
        customer.id = QStringLiteral("C-101");
        customer.type = QStringLiteral("customer");
        customer.companyName = QStringLiteral("Mumbai Networks Pvt Ltd");
        customer.country = QStringLiteral("India");
        customer.currency = QStringLiteral("INR");
        customer.countryIso2 = QStringLiteral("IN");
        quote.setCustomer(customer);
        // Setting the customer starts loading the history. The entity is there while loading as
        // well, so both its presence and the end of the loading are waited for.
        QTRY_VERIFY_WITH_TIMEOUT(quote.productsHistory() && !quote.productsHistory()->isLoading, 10000);
        // A copy, for two reasons: the pointers found below point into it, and the quote's own
        // history is replaced by a loading one later and restored from here.
        const CustomerProductsHistoryEntity history = *quote.productsHistory();
        QVERIFY(!history.error);
        // A product quoted three times and ordered once, and one the customer never had.
        const CustomerProductHistoryEntity *quoted = nullptr;
        // Looks for a product with three quotes that was also ordered. The tooltip then has sides
        // of different length, which the row checks below depend on.
        for (const CustomerProductHistoryEntity &product : history.quotedProducts)
            if (product.entries.size() == 3
                && CustomerProductsHistoryEntity::find(history.poProducts, product.modelId, product.partcode))
                quoted = &product;
        QVERIFY(quoted);
        const CustomerProductHistoryEntity *ordered =
            CustomerProductsHistoryEntity::find(history.poProducts, quoted->modelId, quoted->partcode);
        QCOMPARE(ordered->entries.size(), qsizetype(1));
        QString without;
        // find() takes a model id and a part code; the lower-case code serves as the id here, as
        // the catalog lists only the codes in this test.
        for (const QString &code : std::as_const(m_codes))
            if (!CustomerProductsHistoryEntity::find(history.quotedProducts, code.toLower(), code)
                && !CustomerProductsHistoryEntity::find(history.poProducts, code.toLower(), code))
                without = code;
        QVERIFY(!without.isEmpty());
        // The order typed is the order of the rows: row 0 has a history, row 1 has none.
        typeLines(quoted->partcode + QStringLiteral(" 2\n") + without + QStringLiteral(" 1\n"), 2);

        QuoteProductsTableWidget *table = body()->productsTable();
        table->rebuildNow();
        const int codeColumn = int(table->model()->columns().indexOf(QuoteProductsTableModel::Column::productCode));
        QVERIFY(codeColumn >= 0);
        ProductHistoryTooltipHover *hover = table->historyHover();
        // Opens the tooltip for that cell at once, without a pointer resting on it.
        hover->openAt(table->model()->index(0, codeColumn));
        // A guarded pointer, because the tooltip deletes itself later on; becoming null is how the
        // test sees that it has closed.
        QPointer<BuildProductHistoryTooltip> tooltip = hover->tooltip();
        QVERIFY(tooltip && tooltip->isVisible());
        QCOMPARE(tooltip->content(), BuildProductHistoryTooltip::Content::history);
        // The longer side decides the number of rows: one order beside three quotes gives three.
        QCOMPARE(tooltip->rowCount(), 3);
        using Side = BuildProductHistoryTooltip::Side;
        using Cell = BuildProductHistoryTooltip::Cell;
        const CustomerProductHistoryDataEntity &order = ordered->entries.first();
        QCOMPARE(tooltip->cellText(0, Side::ordered, Cell::qty), BuildProductHistoryTooltip::quantityText(order.qty));
        QCOMPARE(tooltip->cellText(0, Side::ordered, Cell::price),
                 BuildProductHistoryTooltip::priceText(order.currency, order.unitPrice));
        QCOMPARE(
            tooltip->cellText(2, Side::quoted, Cell::price),
            BuildProductHistoryTooltip::priceText(quoted->entries.at(2).currency, quoted->entries.at(2).unitPrice));
        QVERIFY(!tooltip->cellText(0, Side::quoted, Cell::date).isEmpty());
        // With a single order the ordered side is blank from the second row on. A blank differs
        // from "–", which stands for an entry whose value is missing.
        QVERIFY(tooltip->cellText(1, Side::ordered, Cell::qty).isEmpty());
        settle();
        // The tooltip is saved on its own here, since shot() pictures the main window, into the
        // same folder.
        const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        QVERIFY(tooltip->grab().save(dir + QStringLiteral("/quote_tool_history_tooltip_") + language
                                     + QStringLiteral(".png")));
        // The description under the code starts where the panel reads from: on the right in
        // Arabic, although it is Latin text.
        auto *description = tooltip->findChild<QLabel *>(QStringLiteral("productHistoryDescription"));
        QVERIFY(description);
        const QImage descriptionInk = description->grab().toImage();
        int inkLeft = -1, inkRight = -1;
        // Goes through the columns from left to right and takes opaque, dark pixels as text. The
        // first such column sets inkLeft, the last one leaves its number in inkRight.
        for (int x = 0; x < descriptionInk.width(); ++x)
            for (int y = 0; y < descriptionInk.height(); ++y)
                if (const QColor c = descriptionInk.pixelColor(x, y); c.alpha() > 128 && c.lightness() < 140) {
                    inkLeft = inkLeft < 0 ? x : inkLeft;
                    inkRight = x;
                }
        QVERIFY(inkLeft >= 0);
        // A quarter of the width tells the two sides apart. At 400 pixels, English text must begin
        // before 8 and end before 300, and in Arabic it must begin after 100 and end after 392.
        const int margin = descriptionInk.width() / 4;
        if (language == QStringLiteral("ar"))
            QVERIFY2(inkLeft > margin && inkRight > descriptionInk.width() - 8, qPrintable(QString::number(inkLeft)));
        else
            QVERIFY2(inkLeft < 8 && inkRight < descriptionInk.width() - margin, qPrintable(QString::number(inkRight)));

        // A drag from the first order's quantity to the first quote's price selects the texts
        // between them, and the copy key copies them although the tooltip has no keyboard.
        const auto cell = [&tooltip](int row, Side side, Cell c) {
            // Each cell is a label named by its row and the numbers of its side and kind, which is
            // what makes single cells reachable from here.
            return tooltip->findChild<QLabel *>(
                QStringLiteral("productHistoryCell_%1_%2_%3").arg(row).arg(int(side)).arg(int(c)));
        };
        QLabel *from = cell(0, Side::ordered, Cell::qty);
        QLabel *to = cell(0, Side::quoted, Cell::price);
        QVERIFY(from && to);
        const QPoint start(from->width() / 2, from->height() / 2);
        // While a button is held the pressed widget goes on receiving the moves, so the end point
        // is given in the coordinates of the label where the drag began, even though it lies over
        // another one.
        const QPoint end = from->mapFromGlobal(to->mapToGlobal(QPoint(to->width() / 2, to->height() / 2)));
        QTest::mousePress(from, Qt::LeftButton, Qt::NoModifier, start);
        // Built by hand so that the left button counts as held during the move; a move without a
        // held button would be mere hovering and select nothing.
        QMouseEvent drag(QEvent::MouseMove, QPointF(end), QPointF(from->mapToGlobal(end)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(from, &drag);
        QTest::mouseRelease(from, Qt::LeftButton, Qt::NoModifier, end);
        const QString selected = tooltip->selectedText();
        // The two cells between start and end, the order's price and the quote's quantity, prove
        // that the selection runs across the cells and from one side to the other.
        QVERIFY2(selected.contains(tooltip->cellText(0, Side::ordered, Cell::price)), qPrintable(selected));
        QVERIFY2(selected.contains(tooltip->cellText(0, Side::quoted, Cell::qty)), qPrintable(selected));
        // Releasing after a drag must not count as a click on the entry, which would close the
        // tooltip.
        QVERIFY(tooltip->isVisible());
        // Emptied first, so that a match afterwards can only come from this copy.
        QApplication::clipboard()->clear();
        QTest::keySequence(m_app.get(), QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), selected);

        // A click without a drag still opens the entry: the customer's quotes panel on that
        // quote, and every tooltip closes.
        QTest::mouseClick(cell(1, Side::quoted, Cell::qty), Qt::LeftButton);
        QTRY_VERIFY(!tooltip);
        QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
        // The id is taken over as it is, while the type given in lower case above arrives as
        // "Customer".
        QCOMPARE(quotes.customerAnalysisParams()->customerId, std::optional<QString>("C-101"));
        QCOMPARE(quotes.customerAnalysisParams()->customerType, std::optional<QString>("Customer"));
        // The click was on row 1, so the selected quote has to be the source of the second entry.
        QCOMPARE(quotes.selectedQuote(), std::optional<CustomerAnalysisQuoteSource>(
                                             std::get<CustomerAnalysisQuoteSource>(quoted->entries.at(1).source)));
        QTRY_VERIFY(page()->panels()->panel(CustomerAnalysisPanelsHost::quotesPanel));
        // Waits until the panel is away, so the next step starts from a page without panels.
        await(page()->panels()->hideAll());

        // The code opens the product's order analysis as the first step of a fresh history.
        hover->openAt(table->model()->index(0, codeColumn));
        QVERIFY(hover->tooltip());
        hover->tooltip()->pressCode();
        OrdersAnalysisController &orders = OrdersAnalysisController::instance();
        // A history of one step means that there is nothing to go back to, whatever was looked at
        // before.
        QCOMPARE(orders.history().size(), qsizetype(1));
        QCOMPARE(orders.otherTabAnalysisParams()->id, std::optional<QString>(quoted->partcode));
        QCOMPARE(orders.otherTabAnalysisParams()->type, std::optional<QString>("product"));
        await(page()->panels()->hideAll());

        hover->openAt(table->model()->index(1, codeColumn));
        QCOMPARE(hover->tooltip()->content(), BuildProductHistoryTooltip::Content::empty);

        // While the history loads, the panel's shape shimmers.
        CustomerProductsHistoryEntity loading;
        loading.isLoading = true;
        quote.setProductsHistory(loading);
        // The open tooltip follows the quote's history by itself; it is not opened again for this.
        QCOMPARE(hover->tooltip()->content(), BuildProductHistoryTooltip::Content::loading);
        QTRY_VERIFY(hover->tooltip()->isLoadingAnimated());
        const QImage first = hover->tooltip()->grab().toImage();
        // The first picture is compared with later ones until one differs, which shows that the
        // shape really moves and not merely that an animation is marked as running.
        QTRY_VERIFY(hover->tooltip()->grab().toImage() != first);
        QVERIFY(hover->tooltip()->grab().save(dir + QStringLiteral("/quote_tool_history_loading_") + language
                                              + QStringLiteral(".png")));
        // The real history goes back in, so that the checks below depend on the mode, the right
        // and the customer alone.
        quote.setProductsHistory(history);

        // Plain descriptions only: presentation mode, then no price right.
        SettingsController::instance().bindablePresentationMode().setValue(true);
        // Each condition is taken away by itself and then given back, which shows that any one of
        // them is enough to leave only the plain description.
        QVERIFY(!BuildProductHistoryTooltip::isRich());
        SettingsController::instance().bindablePresentationMode().setValue(false);
        QVERIFY(BuildProductHistoryTooltip::isRich());
        const AppAccessLevelEntity access = AuthController::instance().accessLevel();
        AppAccessLevelEntity noPrices = access;
        noPrices.priceView = false;
        AuthController::instance().bindableAccessLevel().setValue(noPrices);
        QVERIFY(!BuildProductHistoryTooltip::isRich());
        // The access level is shared by the whole run and cleanup does not restore it, so the full
        // rights have to be put back here.
        AuthController::instance().bindableAccessLevel().setValue(access);
        quote.setCustomer(std::nullopt);
        QVERIFY(!BuildProductHistoryTooltip::isRich());
        hover->openAt(table->model()->index(0, codeColumn));
        QVERIFY(!hover->tooltip());
    }

    // The highlighting takes a catalog change 3 s after it: a code the catalog gains turns
    // plain, one it loses turns red. A change before the first synchronisation is done waits
    // for its end.
    void bulkEditorCodesRefresh()
    {
        openShell(QStringLiteral("en"));
        openSection();
        BulkProductsTextFieldWidget *editor = body()->bulkEditor();
        ProductsController &catalog = ProductsController::instance();
        // Kept as a copy to derive the changed catalog from and to restore the shared one at the
        // end.
        const ProductsCatalogMap before = catalog.products();
        QVERIFY(AppController::instance().isFirstSyncDone());
        const ProductLocalModelV2 leaving = before.values().first();
        const QString added = QStringLiteral("VTX-ADDED-1");
        editor->editor()->setPlainText(added + QStringLiteral(" 2\n") + leaving.partcode + QStringLiteral(" 1"));
        settle();
        // The second line starts after the first code and the three characters " 2\n". The added
        // code has 11 characters, so the leaving code begins at position 14.
        const int leavingAt = int(added.size()) + 3;
        StyleableTextFieldController *highlight = editor->styleController();
        // A rule at a position means that the text there is a code the catalog knows. The added
        // code has none yet, the leaving one does.
        QVERIFY(!highlight->ruleAt(0));
        QVERIFY(highlight->ruleAt(leavingAt));

        ProductsCatalogMap changed = before;
        ProductLocalModelV2 product = before.values().last();
        // The new product is a copy of an existing one with its own id and code. The list of
        // former codes is emptied, so that they do not belong to two products at once.
        product.modelId = QStringLiteral("vtx-added-1");
        product.partcode = added;
        product.productHistory = std::nullopt;
        changed.insert(product);
        changed.remove(leaving.modelId);
        catalog.setProducts(changed);
        QVERIFY(editor->isCodesRefreshPending());
        // The refresh is only scheduled at this point; the highlighting still goes by the codes
        // from before the change.
        QVERIFY(!highlight->ruleAt(0));
        // 8 s are a generous limit for a refresh due after 3 s. Both codes change in the same
        // refresh, so the second check needs no wait of its own.
        QTRY_VERIFY_WITH_TIMEOUT(highlight->ruleAt(0), 8000);
        QVERIFY(!highlight->ruleAt(leavingAt));

        AppController::instance().setFirstSyncDone(false);
        // With the first synchronisation marked as not done, this change does not start the
        // refresh; raising the flag two lines below does.
        catalog.setProducts(before);
        QVERIFY(!editor->isCodesRefreshPending());
        AppController::instance().setFirstSyncDone(true);
        QVERIFY(editor->isCodesRefreshPending());
        // The original catalog counts again, so the two codes swap back. Later tests find the
        // shared catalog as they expect it.
        QTRY_VERIFY_WITH_TIMEOUT(!highlight->ruleAt(0), 8000);
        QVERIFY(highlight->ruleAt(leavingAt));
    }

    void bulkEditorSuggestions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    // The codes under the caret follow the typed word; Up and Down go round the list, Enter
    // writes the focused code with the line's quantity; Escape closes the list until the next
    // change or Ctrl+Space. A former code shows which code replaced it while the pointer is on it.
    void bulkEditorSuggestions()
    {
        QFETCH(QString, language);
        openShell(language);
        openSection();
        BulkProductsTextFieldWidget *editor = body()->bulkEditor();
        QPlainTextEdit *field = editor->editor();
        field->setFocus();
        // The pointer away from where the list opens: a row under it takes the focus.
        QCursor::setPos(m_app->mapToGlobal(QPoint(1, 1)));
        settle();
        // The codes are compared in upper case, the form in which the editor offers them.
        QStringList upper;
        for (const QString &code : std::as_const(m_codes))
            upper << code.toUpper();
        // Two letters of a real code, with the expected list worked out by the same matching
        // function, keep the test independent of what the catalog holds. At least two matches are
        // needed, or moving through the list would show nothing.
        const QString word = upper.first().left(2);
        const QStringList expected = QuoteBulkSuggestions::matching(upper, word);
        QVERIFY(expected.size() >= 2);
        // The quantity stands before the code here, so the list has to follow the word at the
        // caret and not the start of the line.
        field->setPlainText(QStringLiteral("2 ") + word);
        // setPlainText() leaves the caret at the beginning; the word being typed is at the end.
        field->moveCursor(QTextCursor::End);
        QTRY_VERIFY(editor->suggestions());
        QCOMPARE(editor->suggestions()->codes(), expected);
        QCOMPARE(editor->suggestions()->focusedIndex(), 0);
        shot(QStringLiteral("bulk_suggestions_") + language);

        // With three matches the focus goes from 0 up to 2, down to 0 again and then to 1, which
        // is the code that Return takes.
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(editor->suggestions()->focusedIndex(), int(expected.size()) - 1);
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(editor->suggestions()->focusedIndex(), 0);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Return);
        // Only the typed word is replaced: the quantity in front of it stays, and a new line is
        // begun for the next product.
        QCOMPARE(editor->text(), QStringLiteral("2 ") + expected.at(1) + QLatin1Char('\n'));
        QVERIFY(!editor->suggestions());
        // The quote reads the line with the quantity first just as well; lineCodes() gives the
        // code first.
        QTRY_COMPARE(lineCodes(), QStringList{expected.at(1) + QStringLiteral(" 2")});

        // Goes onto the new line that Return has begun, so it is a fresh word.
        field->insertPlainText(word);
        QTRY_VERIFY(editor->suggestions());
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!editor->suggestions());
        // Escape has closed the list and nothing more; the section is still open.
        QVERIFY(section());
        // Moving the caret away and back changes no text, so the closed list must stay closed
        // until it is asked for with Ctrl+Space.
        field->moveCursor(QTextCursor::Left);
        field->moveCursor(QTextCursor::End);
        QVERIFY(!editor->suggestions());
        QTest::keyClick(field, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(editor->suggestions());

        // A former code of the catalog, and the bubble over it.
        QString former;
        QString current;
        // Takes the first product that lists a former code; the test on former keeps later ones
        // from replacing it.
        for (const ProductLocalModelV2 &product : ProductsController::instance().products().values())
            if (product.productHistory && !product.productHistory->isEmpty() && former.isEmpty()) {
                former = product.productHistory->first();
                current = product.partcode;
            }
        // A catalog without former codes has no bubble to show, so the test ends here.
        if (former.isEmpty())
            return;
        field->setPlainText(former + QStringLiteral(" 1"));
        settle();
        // A cursor of its own, set after the first letter, tells where the code is drawn without
        // moving the editor's caret.
        QTextCursor inside(field->document());
        inside.setPosition(1);
        // The pointer's moves as the viewport gets them (the test's pointer stays where it is).
        const auto pointerAt = [field](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, field->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(field->viewport(), &move);
        };
        const QRect caret = field->cursorRect(inside);
        // Three pixels to the right, so the point lies over a letter of the code and not on the
        // border between two.
        pointerAt(QPoint(caret.center().x() + 3, caret.center().y()));
        QTRY_VERIFY(editor->deprecationBubble());
        QCOMPARE(editor->deprecationBubble()->text(), QuoteBulkSuggestions::deprecationMessage(current, former));
        shot(QStringLiteral("bulk_deprecation_") + language);
        // The lower right corner is away from the single short line, so the pointer no longer
        // rests on the code and the bubble has to go.
        pointerAt(QPoint(field->viewport()->width() - 5, field->viewport()->height() - 5));
        QTRY_VERIFY(!editor->deprecationBubble());
    }

    void bulkAddition_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void bulkAddition()
    {
        QFETCH(QString, language);
        openShell(language);
        openSection();
        // One line is there beforehand, so that the count at the end also shows that adding keeps
        // what the quote had.
        typeLines(m_codes.at(0) + QStringLiteral(" 2\n"), 1);
        BulkTextFieldToolbarWidget *toolbar = body()->bulkEditor()->toolbar();
        // Only the number before the first space is compared, which works in both languages.
        QCOMPARE(toolbar->countText().section(QLatin1Char(' '), 0, 0), QStringLiteral("1"));
        QTest::mouseClick(toolbar->bulkAdditionButton(), Qt::LeftButton);
        settle();
        auto *dialog = m_app->window()->findChild<BulkTextFieldFiltersWidget *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->selectedCategories(), QList<int>{0});
        const QList<ProductLocalModelV2> listed = dialog->listedProducts();
        if (listed.isEmpty()) {
            // No product of the first category: the empty state, and Add adds nothing.
            shot(QStringLiteral("bulk_addition_empty_") + language);
            QVERIFY(dialog->selectedProducts().isEmpty());
            dialog->onApply();
            QTRY_VERIFY(!AppController::instance().appBusy());
            QCOMPARE(QuoteToolController::instance().products().size(), qsizetype(1));
            return;
        }
        // Everything listed is ticked from the start, so unticking is what the user does to leave
        // a product out.
        QCOMPARE(dialog->selectedProducts().size(), listed.size());
        shot(QStringLiteral("bulk_addition_") + language);
        // The first product is left out only when others remain, so that Add has at least one line
        // to bring.
        if (listed.size() > 1)
            dialog->setTicked(listed.first().modelId, false);
        const qsizetype adding = dialog->selectedProducts().size();
        // Without a category the list is empty, and the ticks go with it. This is the state from
        // which the next step has to recover.
        dialog->setSelectedCategories({});
        QVERIFY(dialog->listedProducts().isEmpty());
        QVERIFY(dialog->selectedProducts().isEmpty());
        dialog->setSelectedCategories({0});
        // After an empty result every product is ticked again.
        QCOMPARE(dialog->selectedProducts().size(), listed.size());
        // The same product is unticked once more, since the earlier choice was given up with the
        // empty list.
        if (listed.size() > 1)
            dialog->setTicked(listed.first().modelId, false);
        QCOMPARE(dialog->selectedProducts().size(), adding);
        dialog->onApply();
        // With five products listed and one unticked, four are added to the one line already
        // there, which makes five.
        QTRY_COMPARE(QuoteToolController::instance().products().size(), qsizetype(1 + adding));
        QTRY_VERIFY(!AppController::instance().appBusy());
        // The editor must take over the added lines too; otherwise its next evaluation would work
        // from a text that lacks them.
        QTRY_COMPARE(body()->bulkEditor()->text(),
                     QuoteBulkEntry::lineText(QuoteToolController::instance().products()));
    }
};

// Generates main() with a QApplication, which the widgets need. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestQuoteToolPage)
#include "test_quote_tool_page.moc"
