/*
 * Tests the product page and its parts against a sample back-end started for the run, with
 * database and downloads kept in temporary folders. A page is built from a product held in a
 * QVariant and handed to a Host, whose window owns it. The account and the gallery list live in
 * shared controllers, so tests that depend on them set them before building the page. The last
 * test stores datasheet records and follows a download from the button to the saved PDF and on to
 * a cancelled run.
 */
#include "catalog_screen_fixture.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "core/env.h"
#include "core/web_address.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "widgets/shared/partner_price_edit_hook.h"
#include "data/repositories/local/catalog/datasheet_local_repository.h"
#include "data/store/app_database.h"
#include "functions/file_operations.h"
#include "notification_recorder.h"
#include "presentations/products/product_datasheet_download_button.h"
#include "presentations/products/product_details_widget.h"
#include "presentations/my_price_list/my_prict_list_edit_products_widget.h"
#include "widgets/shared/product_weight_type_selector_widget.h"
#include "presentations/products/product_highlight_page.h"
#include "presentations/products/product_related_videos_row_widget.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/custom/vd_selection_area.h"
#include "widgets/custom/youtube_video_player_widget.h"

#include <QClipboard>
#include <QDir>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

using namespace CatalogScreenFixture;

namespace {
// A switch of the sample back-end (it serves its datasheet PDF), with every document and a long
// list of highlights.
ProductLocalModelV2 sampleSwitch()
{
    ProductLocalModelV2 p = product(QStringLiteral("VS-M101"), QStringLiteral("switches"), QStringLiteral("managed"),
                                    QStringLiteral("1.1.1"), QStringLiteral("Managed switch"));
    // This id is also the tag of the product's DownloaderController and the guideId of its
    // datasheet record, so the download test has to use the same spelling.
    p.modelId = QStringLiteral("vs-m101");
    p.hasDatasheet = p.hasCLI = p.hasGUI = true;
    // Sixty lines make the page tall enough to scroll past 460. A scroll bar clamps setValue to
    // its maximum, so a short page could not reach 461.
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines.append(QStringLiteral("Feature %1").arg(i));
    p.hardwareSpecification = lines;
    return p;
}

PartnerProductLocalModel partnerProduct(const std::optional<QString> &stock, const std::optional<QString> &price,
                                        const std::optional<QString> &symbol)
{
    // Stock, price and symbol stay optional, so that a test can tell an absent value from an empty
    // or "null" one. The part code is the one the editor check looks for.
    PartnerProductLocalModel p;
    p.modelId = QStringLiteral("5003");
    p.partcode = QStringLiteral("VS-2016P");
    p.series = QStringLiteral("VS-2000");
    p.stock = stock;
    p.price = price;
    p.symbol = symbol;
    return p;
}

GalleryVideoLocalModelV2 video(int n, const QString &title)
{
    // The id is v plus the number, which lets the matching test check the result's order by id
    // alone.
    GalleryVideoLocalModelV2 v;
    v.videoId = QStringLiteral("v%1").arg(n);
    v.title = title;
    return v;
}

// Shows a page in a window of the given width, 800 high. Adding the page to the layout makes it a
// child of the window, so a page made with new is deleted with its Host and must not be used after
// it.
struct Host {
    explicit Host(QWidget *page, int width = 1280)
    {
        window.resize(width, 800);
        auto *layout = new QVBoxLayout(&window);
        // Without margins the page gets the full width of the window, so the widths in the data
        // rows are the page's own.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window.show();
    }
    QWidget window;
};
} // namespace

namespace {
// Overwrites the stored bytes of the one record of a collection whose bytes hold `key`, from a
// connection of the test's own: reading that record back then fails.
bool damageStoredRecord(const QString &folder, const QString &collection, const QString &key)
{
    sqlite3 *db = nullptr;
    const QByteArray file = QDir(folder).filePath(QStringLiteral("VANTORIX Desk.sqlite")).toUtf8();
    bool done = false;
    // Opened without the create flag, so a wrong path fails here instead of making an empty
    // database.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // A table name cannot be bound as a parameter, so it goes into the text as a quoted
        // identifier. The key is bound; instr gives 0 where its bytes do not occur, which leaves
        // that row alone.
        const QByteArray sql =
            QStringLiteral("UPDATE \"%1\" SET obj = x'0102' WHERE instr(obj, ?) > 0").arg(collection).toUtf8();
        sqlite3_stmt *statement = nullptr;
        const QByteArray needle = key.toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
            // Bound as a blob, so that instr compares bytes when obj is a blob too.
            // SQLITE_TRANSIENT makes SQLite take its own copy.
            sqlite3_bind_blob(statement, 1, needle.constData(), int(needle.size()), SQLITE_TRANSIENT);
            // True means that exactly one row changed. A key found in no row or in several gives
            // false, though in the latter case the rows have been overwritten by then.
            done = sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) == 1;
        }
        // Finalizing a null statement does nothing, so this also serves when preparing failed. The
        // close below runs after a failed open too, since SQLite normally hands out a connection
        // even then.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return done;
}
} // namespace

// The product page against the sample back-end: its actions by product kind and scroll, the data
// panel by account, the related videos and the datasheet download.
class TestProductHighlightPage final : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_data;
    QTemporaryDir m_downloads;
    SampleBackendProcess m_backend;

    // Empty strings sign out. A failed QVERIFY marks the test as failed but returns just from this
    // helper, so the calling test goes on.
    void signInAs(const QString &email, const QString &password)
    {
        QVERIFY(SampleBackendAccounts::signIn(email, password));
    }

    // The sample back-end's pause before every file answer.
    void paceFiles(int ms)
    {
        // The setting stays in the back-end after the call, so the download test sets it to 0
        // again when it is done.
        QVERIFY(SampleBackendControl::post(QStringLiteral("pace"), {{QStringLiteral("ms"), QString::number(ms)}}));
    }

private slots:
    void initTestCase()
    {
        // Set before anything else, so that code asking for the configuration folder later finds
        // the temporary one and not the user's own.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(m_backend.start());
        AppDatabase::load(m_data.path());
        FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
        // releaseDelay() returns a reference to the setting itself, so this assignment holds for
        // the buttons of the tests that follow.
        ProductDatasheetDownloadButton::releaseDelay() = std::chrono::milliseconds(0);
    }

    // Signs out, gives the downloads folder its default again and clears the controllers last,
    // after the calls that may still use them.
    void cleanupTestCase()
    {
        signInAs({}, {});
        FileOperations::setDownloadsDirectoryOverride(std::nullopt);
        ControllerRegistry::clear();
    }

    // Qt Test calls this before each test function and each data row, so a page starts with the
    // side bar on products whatever ran before it.
    void init() { RootController::instance().updateSideBarEnum(SideBarEnum::products); }

    // The rows stand on both sides of the limit. At 460 the bar still has its short list; at 461
    // it also takes the document and share actions. A partner product, or an argument that is no
    // product, leaves Copy alone.
    void appBarActionsByKindAndScroll_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("catalog at rest") << "catalog" << 0 << QStringList{"Copy", "Download Data Sheet", "Like"};
        QTest::newRow("catalog at 460") << "catalog" << 460 << QStringList{"Copy", "Download Data Sheet", "Like"};
        QTest::newRow("catalog at 461") << "catalog" << 461
                                        << QStringList{"Copy",      "Download Data Sheet", "Data Sheet",
                                                       "CLI Guide", "GUI Guide",           "Share",
                                                       "Like"};
        QTest::newRow("partner") << "partner" << 0 << QStringList{"Copy"};
        QTest::newRow("neither") << "neither" << 0 << QStringList{"Copy"};
    }
    void appBarActionsByKindAndScroll()
    {
        QFETCH(QString, kind);
        QFETCH(int, scroll);
        QFETCH(QStringList, actions);
        // The integer is kept for the "neither" row, where the page must manage with an argument
        // that holds no product.
        QVariant argument = QVariant(3);
        if (kind == QLatin1String("catalog"))
            argument = QVariant::fromValue(sampleSwitch());
        else if (kind == QLatin1String("partner"))
            argument =
                QVariant::fromValue(partnerProduct(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("$")));
        auto *page = new ProductHighlightPage(argument);
        Host host(page);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        page->scrollArea()->verticalScrollBar()->setValue(scroll);
        // The flag is true strictly above 460. Waiting for it first makes sure that the actions
        // read next belong to the new scroll position.
        QTRY_COMPARE(page->hasScrollAboveAppbar(), scroll > 460);
        QCOMPARE(page->appBarActions(), actions);
        QCOMPARE(page->highlights() != nullptr, kind == QLatin1String("catalog"));
        QCOMPARE(page->headerButton(QStringLiteral("Share")) != nullptr, kind == QLatin1String("catalog"));
        if (kind == QLatin1String("catalog") && scroll > 460) {
            // Going back to exactly 460 has to clear the flag, so the same limit holds in both
            // directions.
            page->scrollArea()->verticalScrollBar()->setValue(460);
            QTRY_VERIFY(!page->hasScrollAboveAppbar());
        }
    }

    void headerButtonsFitTheWidth_data()
    {
        QTest::addColumn<int>("width");
        for (const int width : {960, 1000, 1030, 1400})
            QTest::newRow(qPrintable(QString::number(width))) << width;
    }
    // The Documentation and Showcase rows wrap: every button lies whole inside the page.
    void headerButtonsFitTheWidth()
    {
        QFETCH(int, width);
        auto *page = new ProductHighlightPage(QVariant::fromValue(sampleSwitch()));
        Host host(page, width);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QWidget *view = page->scrollArea()->viewport();
        // A window can end up wider than asked when its content demands it, so the width is
        // checked before the buttons are measured.
        QTRY_COMPARE(host.window.width(), width);
        for (const char *caption : {"Data Sheet", "CLI Guide", "GUI Guide", "Gallery", "Share"}) {
            QWidget *button = page->headerButton(QString::fromLatin1(caption));
            QVERIFY2(button && button->isVisible(), caption);
            // Mapped to the viewport, so that buttons under different parents can be compared with
            // its edges. QRect::right() is left + width - 1, so a button that just touches the
            // edge gives view width - 1 and passes.
            const QRect inView(button->mapTo(view, QPoint(0, 0)), button->size());
            QVERIFY2(inView.left() >= 0 && inView.right() < view->width(), caption);
            // A button below its size hint would have been squeezed instead of wrapped to the next
            // row.
            QVERIFY2(button->width() >= button->sizeHint().width(), caption);
        }
    }

    // Without document details (or the stored "null") the header's Share is disabled.
    void shareNeedsDocumentDetails()
    {
        ProductLocalModelV2 p = sampleSwitch();
        p.documentDetails = QStringLiteral("null");
        auto *page = new ProductHighlightPage(QVariant::fromValue(p));
        Host host(page);
        QVERIFY(!page->headerButton(QStringLiteral("Share"))->isEnabled());
        // The first page was given a copy of the product in its QVariant, so this change reaches
        // just the second page.
        p.documentDetails = QStringLiteral("{\"datasheet\":true}");
        auto *shared = new ProductHighlightPage(QVariant::fromValue(p));
        Host other(shared);
        QVERIFY(shared->headerButton(QStringLiteral("Share"))->isEnabled());
    }

    // The panel's views by account; a guest has stock and prices, signed out there is no panel.
    void panelViewsByAccount()
    {
        signInAs({}, {});
        auto *signedOut = new ProductHighlightPage(QVariant::fromValue(sampleSwitch()));
        Host host(signedOut);
        QVERIFY(!signedOut->dataPanel());

        signInAs(QStringLiteral("guest@demo.vantorix.test"), QStringLiteral("Guest#2025"));
        auto *guest = new ProductHighlightPage(QVariant::fromValue(sampleSwitch()));
        Host guestHost(guest);
        auto *panel = qobject_cast<ProductDetailsWidget *>(guest->dataPanel());
        QVERIFY(panel);
        // The views are compared in order. Stock comes first and is also the one selected at the
        // start.
        QVERIFY(panel->views() == (QList<ProductDataViewEnum>{ProductDataViewEnum::stock, ProductDataViewEnum::price}));
        QVERIFY(panel->selectedView() == std::optional(ProductDataViewEnum::stock));
        QVERIFY(panel->selector());
        // A country and currency chosen while stocks are shown switches to prices.
        panel->chooseCountryCurrency(0, 0);
        QVERIFY(panel->selectedView() == std::optional(ProductDataViewEnum::price));
    }

    // The partner's table: its own stock (0 without one) and its price in the product's own
    // currency, "$" only without one.
    void partnerTable_data()
    {
        QTest::addColumn<std::optional<QString>>("stock");
        QTest::addColumn<std::optional<QString>>("price");
        QTest::addColumn<std::optional<QString>>("symbol");
        QTest::addColumn<QString>("stockText");
        QTest::addColumn<QString>("priceText");
        QTest::newRow("own currency") << std::optional<QString>("14") << std::optional<QString>("4590.5")
                                      << std::optional<QString>("AED") << "14"
                                      << "AED4,590.5";
        // The text null counts as no stock, even with blanks around it, and gives 0. The price
        // 1234.5 is grouped to 1,234.5 and takes the dollar sign, as there is no symbol.
        QTest::newRow("no symbol") << std::optional<QString>(" null ") << std::optional<QString>("1234.5")
                                   << std::optional<QString>() << "0"
                                   << "$1,234.5";
        // An empty price reads N/A with no currency sign, although a symbol is given.
        QTest::newRow("nothing") << std::optional<QString>() << std::optional<QString>("")
                                 << std::optional<QString>("$") << "0"
                                 << "N/A";
    }
    void partnerTable()
    {
        QFETCH(std::optional<QString>, stock);
        QFETCH(std::optional<QString>, price);
        QFETCH(std::optional<QString>, symbol);
        QFETCH(QString, stockText);
        QFETCH(QString, priceText);
        const PartnerProductLocalModel p = partnerProduct(stock, price, symbol);
        // Both texts are made by static functions from the product alone, so this test needs
        // neither a page nor an account.
        QCOMPARE(ProductDetailsWidget::partnerStockText(p), stockText);
        QCOMPARE(ProductDetailsWidget::partnerPriceText(p), priceText);
    }

    void partnerPageShowsTheTable()
    {
        signInAs(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025"));
        // With the partner's editor at hand, the page still shows one Edit: its data panel's.
        PartnerPriceEditHook::setOpener([](QWidget *, const PartnerProductLocalModel &) {});
        // The guard removes the opener on every way out, including the return from a failed check
        // and the skip below. Otherwise the opener would stay set for later tests.
        const auto unhook = qScopeGuard([] { PartnerPriceEditHook::setOpener({}); });
        auto *page = new ProductHighlightPage(
            QVariant::fromValue(partnerProduct(QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("AED"))));
        Host host(page);
        QCOMPARE(page->appBarActions(), QStringList{"Copy"});
        for (const ProductActionIconButton *action : page->findChildren<ProductActionIconButton *>())
            QVERIFY2(action->toolTip() != QLatin1String("Edit"), "an Edit in the app bar");
        auto *panel = qobject_cast<ProductDetailsWidget *>(page->dataPanel());
        QVERIFY(panel);
        if (panel->views().isEmpty())
            QSKIP("the partner account has none of the three views");
        QVERIFY(panel->partnerTable());
        QVERIFY(!panel->partnerColumns().isEmpty());
        // Edit opens the partner's own price-list editor on this product; closing it redraws.
        if (AuthController::instance().accessLevel().myProductMatrixEdit) {
            // Remembered to tell a redraw from an untouched table: once the editor is closed,
            // partnerTable() must give another widget.
            QWidget *table = panel->partnerTable();
            panel->openPartnerEditor();
            auto *editor = qobject_cast<MyPrictListEditProductsWidget *>(panel->partnerEditor());
            QVERIFY(editor);
            // The editor holds this one product, not the partner's whole list.
            QCOMPARE(editor->rows().size(), 1);
            QCOMPARE(editor->rows().first().partcode, QStringLiteral("VS-2016P"));
            editor->onCancelPressed();
            QTRY_VERIFY(!panel->partnerEditor());
            QVERIFY(panel->partnerTable() && panel->partnerTable() != table);
        }
        signInAs({}, {});
    }

    // The weight unit chooser stands with the Carton view only: beside the price chooser in a wide
    // panel, on the second row in a narrow one.
    void cartonViewHasTheWeightChooser_data()
    {
        // These are window widths. Whether the panel counts as narrow is its own decision, which
        // the test reads from isNarrow().
        QTest::addColumn<int>("windowWidth");
        QTest::newRow("wide") << 1280;
        QTest::newRow("narrow") << 900;
    }
    void cartonViewHasTheWeightChooser()
    {
        QFETCH(int, windowWidth);
        signInAs(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
        auto *page = new ProductHighlightPage(QVariant::fromValue(sampleSwitch()));
        Host host(page, windowWidth);
        auto *panel = qobject_cast<ProductDetailsWidget *>(page->dataPanel());
        QVERIFY(panel);
        QVERIFY(panel->views().contains(ProductDataViewEnum::carton));
        // The chooser exists just while Carton is selected: weightSelector() is null here, set
        // after selectView(carton) and null again after the change to stock.
        QVERIFY(!panel->weightSelector());
        panel->selectView(ProductDataViewEnum::carton);
        QWidget *weight = panel->weightSelector();
        QVERIFY(qobject_cast<ProductWeightTypeSelectorWidget *>(weight));
        QTRY_VERIFY(weight->isVisible());
        // Both edges are taken in the panel's coordinates. In a narrow panel the chooser has to
        // start at or below the selector's lower edge, in a wide one above that edge.
        const int weightTop = weight->mapTo(panel, QPoint(0, 0)).y();
        const int selectorBottom = panel->selector()->mapTo(panel, QPoint(0, panel->selector()->height())).y();
        QCOMPARE(weightTop >= selectorBottom, panel->isNarrow());
        // Checked when the panel has the other chooser and shows it: the two tops must then agree,
        // in a wide and in a narrow panel alike.
        if (QWidget *chooser = panel->chooser(); chooser && chooser->isVisible())
            QTRY_COMPARE(chooser->mapTo(panel, QPoint(0, 0)).y(), weight->mapTo(panel, QPoint(0, 0)).y());
        panel->selectView(ProductDataViewEnum::stock);
        QVERIFY(!panel->weightSelector());
        signInAs({}, {});
    }

    // Two rows of four at most; View All once there are more. Every tile keeps its full size and
    // lies inside the section, also where the window is narrow.
    void viewAllAfterTwoRows_data()
    {
        // At 1400 a row takes four tiles, so 8 videos fill two rows and the ninth brings View All.
        // At 1000 two rows hold 4 tiles, two in each, whether there are 9 videos or 30.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("viewAll");
        QTest::newRow("8 videos") << 1400 << 8 << 8 << false;
        QTest::newRow("9 videos") << 1400 << 9 << 8 << true;
        QTest::newRow("narrow window") << 1000 << 9 << 4 << true;
        QTest::newRow("narrow window, many") << 1000 << 30 << 4 << true;
    }
    void viewAllAfterTwoRows()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(bool, viewAll);
        QList<GalleryVideoLocalModelV2> videos;
        for (int i = 0; i < count; ++i)
            videos.append(video(i, QStringLiteral("vs-m101 part %1").arg(i)));
        // This title does not name the product, so videos() has to give count and not count + 1.
        videos.append(video(99, QStringLiteral("Unrelated")));
        GalleryController::instance().setVideosList(videos);
        auto *page = new ProductHighlightPage(QVariant::fromValue(sampleSwitch()));
        Host host(page, windowWidth);
        ProductRelatedVideosRowWidget *row = page->relatedVideos();
        QCOMPARE(row->videos().size(), count);
        QCOMPARE(row->shownCount(), shown);
        QCOMPARE(row->viewAllButton() != nullptr, viewAll);
        QTRY_COMPARE(row->findChildren<ProductRelatedVideoTile *>().size(), shown);
        // Lets pending layout requests run, so that the tile positions read below are settled.
        QCoreApplication::processEvents();
        // Never more than two rows of tiles, however narrow the section.
        QSet<int> rows;
        // Tiles of one row share their top edge, so the number of different y values is the number
        // of rows.
        for (ProductRelatedVideoTile *tile : row->findChildren<ProductRelatedVideoTile *>())
            rows.insert(tile->mapTo(row, QPoint(0, 0)).y());
        QVERIFY2(rows.size() <= 2, qPrintable(QString::number(rows.size())));
        for (ProductRelatedVideoTile *tile : row->findChildren<ProductRelatedVideoTile *>()) {
            // The fixed sizes show that tiles are left out, not shrunk, when there is less room.
            QCOMPARE(tile->width(), 276);
            QWidget *thumbnail = tile->layout()->itemAt(0)->widget();
            QCOMPARE(thumbnail->size(), QSize(276, 135));
            const QRect inRow(tile->mapTo(row, QPoint(0, 0)), tile->size());
            QVERIFY2(
                row->rect().contains(inRow),
                qPrintable(QStringLiteral("tile at %1 outside a row %2 wide").arg(inRow.right()).arg(row->width())));
        }
        // The gallery controller is shared, so its list is emptied for the tests that follow.
        GalleryController::instance().setVideosList(QList<GalleryVideoLocalModelV2>());
    }

    // The page's texts select with a drag and copy as one text; a click on a video tile's title
    // still plays the video.
    void bodyTextSelectsAndTilesStillPlay()
    {
        GalleryController::instance().setVideosList({video(1, QStringLiteral("vs-m101 setup"))});
        auto *page = new ProductHighlightPage(QVariant::fromValue(sampleSwitch()));
        Host host(page, 1400);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        auto *area = page->findChild<VDSelectionArea *>();
        QVERIFY(area);
        QLabel *title = nullptr;
        // Takes the last visible label that holds just the part code. Hidden labels are passed
        // over, since the drag below needs one that is on screen.
        for (QLabel *label : area->findChildren<QLabel *>())
            if (label->text() == QLatin1String("VS-M101") && label->isVisible())
                title = label;
        QVERIFY(title);
        const int middle = title->height() / 2;
        // Drags along the middle of the label from its left edge to its right. The move half-way
        // makes it a drag in steps, and both ends lie inside the label, so the whole text is
        // selected.
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(1, middle));
        QTest::mouseMove(title, QPoint(title->width() / 2, middle));
        QTest::mouseMove(title, QPoint(title->width() - 1, middle));
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(title->width() - 1, middle));
        QCOMPARE(area->selectedText(), QStringLiteral("VS-M101"));
        QTest::keySequence(area, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("VS-M101"));

        QTRY_COMPARE(page->relatedVideos()->findChildren<ProductRelatedVideoTile *>().size(), 1);
        ProductRelatedVideoTile *tile = page->relatedVideos()->findChildren<ProductRelatedVideoTile *>().first();
        QLabel *tileTitle = tile->findChild<QLabel *>();
        QVERIFY(tileTitle);
        // The click goes to the title label and not to the tile: the label lies in the selection
        // area, which must pass a plain click on.
        QTest::mouseClick(tileTitle, Qt::LeftButton, {}, tileTitle->rect().center());
        QTRY_VERIFY(host.window.findChild<YoutubeVideoPlayerWidget *>());
        GalleryController::instance().setVideosList(QList<GalleryVideoLocalModelV2>());
    }

    void relatedVideosMatchPartCodeThenKey()
    {
        // The first title names both part code and key, the second the key alone. The third video
        // has the part code in its description, so that field is searched as well.
        GalleryVideoLocalModelV2 both = video(1, QStringLiteral("VS-M101 in the managed range"));
        GalleryVideoLocalModelV2 key = video(2, QStringLiteral("All about Managed"));
        GalleryVideoLocalModelV2 code = video(3, QStringLiteral("Other"));
        code.description = QStringLiteral("see vs-m101");
        // The escape takes four hex digits, so the title is VS-M1, an o with umlaut, then 01. It
        // must not match: dropping that letter would turn it into VS-M101.
        GalleryVideoLocalModelV2 accents = video(4, QStringLiteral("VS-M1\u00f601"));
        const QList<GalleryVideoLocalModelV2> found = ProductRelatedVideosRowWidget::loadVideos(
            {key, both, code, accents}, QStringLiteral("VS-M101"), QStringLiteral("managed"));
        QStringList ids;
        for (const GalleryVideoLocalModelV2 &v : found)
            ids.append(v.videoId);
        // Part code matches come first, in input order (v1, v3), then those of the key (v2). The
        // first video matches both ways and still appears once.
        QCOMPARE(ids, (QStringList{"v1", "v3", "v2"}));

        ProductRelatedVideosDialog dialog(found, QStringLiteral("managed Videos"), nullptr);
        // Outer blanks and case are ignored, so this finds the one title with the word range. The
        // next search, "ange", starts inside that word and finds nothing.
        dialog.setSearch(QStringLiteral("  RANGE "));
        QCOMPARE(dialog.shownVideos().size(), 1);
        dialog.setSearch(QStringLiteral("ange"));
        QVERIFY(dialog.shownVideos().isEmpty());
        QVERIFY(dialog.emptyView());
    }

    // The dialog's header lies flat at the top and is raised, its shadow falling on the grid,
    // once the grid has scrolled 5 or more; back above that it lies flat again.
    void relatedVideosHeaderRaisesOnScroll()
    {
        QList<GalleryVideoLocalModelV2> many;
        for (int n = 1; n <= 40; ++n)
            many.append(video(n, QStringLiteral("Managed switch video %1").arg(n)));
        QWidget window;
        window.resize(1000, 640);
        ProductRelatedVideosDialog dialog(many, QStringLiteral("managed Videos"), &window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *scroll = dialog.findChild<QScrollArea *>();
        QVERIFY(scroll);
        // setValue stops at the maximum, so the list must scroll further than 5 before the steps
        // below can test the limit.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 5);
        const QWidget *header = dialog.findChild<textfields::VDTextField *>()->parentWidget();
        // The row of pixels just under the header, in the padding above the grid's first tiles.
        const auto underHeader = [&] {
            // bottom() is the header's last row of pixels, so + 2 is the second row beneath it.
            const int y = header->geometry().bottom() + 2;
            return dialog.grab(QRect(header->x(), y, header->width(), 1)).toImage();
        };
        const QImage flat = underHeader();
        const QString shots = qEnvironmentVariable("VTX_SCREENSHOTS");
        if (!shots.isEmpty())
            dialog.grab().save(shots + QStringLiteral("/related_videos_flat.png"));
        QVERIFY(!dialog.isHeaderRaised());
        // The limit from both sides: 4 is still flat, 5 is raised.
        scroll->verticalScrollBar()->setValue(4);
        QVERIFY(!dialog.isHeaderRaised());
        scroll->verticalScrollBar()->setValue(5);
        QVERIFY(dialog.isHeaderRaised());
        scroll->verticalScrollBar()->setValue(0);
        QVERIFY(!dialog.isHeaderRaised());
        // The strip must equal the first picture pixel for pixel, so nothing of the shadow may
        // remain.
        QCOMPARE(underHeader(), flat);
        scroll->verticalScrollBar()->setValue(5);
        const QImage raised = underHeader();
        if (!shots.isEmpty())
            dialog.grab().save(shots + QStringLiteral("/related_videos_raised.png"));
        const QPoint middle(raised.width() / 2, 0);
        // A lower grey value is darker. The same pixel is compared in both pictures, in the middle
        // of the header's width.
        QVERIFY2(qGray(raised.pixel(middle)) < qGray(flat.pixel(middle)), "no shadow under the raised header");
    }

    // The datasheet of a stored record lands in the Downloads folder and reads back; a missing
    // record is "Something went wrong"; a cancelled download says so and the button returns.
    void datasheetDownloadAndCancel()
    {
        // Three runs build on each other: one without a stored record, one with it and one
        // cancelled. The record saved for the second also serves the third.
        NotificationRecorder notices;
        const ProductLocalModelV2 p = sampleSwitch();
        DownloaderController::instance(QStringLiteral("vs-m101"))
            .setPauses(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        TestSupport::await(ProductDatasheetDownloadButton::onTapDatasheetDownload(p));
        QTRY_COMPARE(notices.lastBody(NotificationType::error), QStringLiteral("Something went wrong"));
        // The failed run must leave nothing in the folder, not even an empty file.
        QVERIFY(QDir(m_downloads.path()).isEmpty());

        DatasheetLocalModelV2 record;
        // The record belongs to the product because its guideId equals the model id. The last part
        // of the PDF path becomes the file name in Downloads.
        record.guideId = p.modelId;
        record.details.datasheetPdf = QStringLiteral("datasheets/vs-m101/vs-m101.pdf");
        DatasheetLocalRepository repository;
        TestSupport::await(repository.save(record));
        // Another product's record that no longer reads stops nothing: only the own one is read.
        DatasheetLocalModelV2 other;
        other.guideId = QStringLiteral("other-model");
        other.details.datasheetPdf = QStringLiteral("datasheets/other.pdf");
        TestSupport::await(repository.save(other));
        // The record has to be stored before its bytes can be damaged. Just one row may hold this
        // id, so the product's own record stays readable.
        QVERIFY(damageStoredRecord(m_data.path(), QStringLiteral("DatasheetLocalModelV2"), other.guideId));

        auto *page = new ProductHighlightPage(QVariant::fromValue(p));
        Host host(page);
        ProductDatasheetDownloadButton *button = page->downloadButton();
        QVERIFY(button);
        DownloaderController::instance(QStringLiteral("vs-m101"))
            .setPauses(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        button->button()->click();
        QTRY_COMPARE_WITH_TIMEOUT(notices.lastBody(NotificationType::success),
                                  QStringLiteral("VS-M101 Data Sheet Download Complete"), 15000);
        const QString saved = QDir(m_downloads.path()).filePath(QStringLiteral("vs-m101.pdf"));
        QVERIFY(QFile::exists(saved));
        QProcess pdftotext;
        // The external pdftotext has to be installed; the dash sends the text to standard output.
        // If the program cannot start, waitForFinished gives false and the test fails there.
        pdftotext.start(QStringLiteral("pdftotext"), {saved, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(15000));
        QVERIFY(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(QStringLiteral("VS-M101 Datasheet")));

        // Holding file answers back for three seconds keeps the next download running long enough
        // to be cancelled by a click.
        paceFiles(3000);
        // One button both starts and cancels, so the previous download must be over first, or the
        // next click would cancel instead of start.
        QTRY_VERIFY(!button->showsCancel());
        DownloaderController::instance(QStringLiteral("vs-m101"))
            .setPauses(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        button->button()->click();
        QTRY_VERIFY(button->showsCancel());
        QCOMPARE(button->button()->toolTip(), QStringLiteral("Cancel Download"));
        button->button()->click();
        // The earlier error had another text, so that old notice cannot satisfy this wait.
        QTRY_COMPARE_WITH_TIMEOUT(notices.lastBody(NotificationType::error), QStringLiteral("Download Cancelled"),
                                  10000);
        QTRY_VERIFY(!button->showsCancel());
        QCOMPARE(button->button()->toolTip(), QStringLiteral("Download Data Sheet"));
        paceFiles(0);
    }
};

// Supplies main(), which runs the private slots as tests. The class with Q_OBJECT is defined in
// this .cpp, so the moc output has to be included below for it to link.
QTEST_MAIN(TestProductHighlightPage)
#include "test_product_highlight_page.moc"
