/*
 * Exercises the guide page with small HTML files written to a temporary folder. initTestCase opens
 * the database there, stores a CLI guide and a datasheet under one id and registers the guide
 * pages, and the tests rely on that setup. The opener test reaches the page through the tap
 * functions and a navigator, while the others build ProductGuide directly from titles and paths.
 * Loading and searching may finish later on the event loop, so results are awaited with QTRY
 * macros and signal spies.
 */
#include "controllers/app_controller.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/root_controller.h"
#include "data/models/local/catalog/cli_guide_local_model_v2.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/models/local/catalog/gui_guide_local_model_v2.h"
#include "data/repositories/local/catalog/cli_guide_local_repository.h"
#include "data/repositories/local/catalog/datasheet_local_repository.h"
#include "data/repositories/local/catalog/gui_guide_local_repository.h"
#include "data/store/app_database.h"
#include "functions/guide_markup.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/guides_routes.h"
#include "presentations/products/product_guide/guide_search_bar.h"
#include "presentations/products/product_guide/product_guide.h"
#include "presentations/products/product_guide/product_guide_side_bar_tile.h"
#include "l10n/app_localizations.h"
#include "presentations/root/root_routes.h"
#include "widgets/products/guides_navigation_function.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/products/html_widget_viewer.h"
#include "widgets/products/single_image_viewer_widget.h"

#include "notification_recorder.h"
#include "test_support.h"
#include "widgets/base/vd_circular_progress_indicator.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

// Serves the CLI and datasheet section models alike, as both have sectionname and
// localContentPath. An empty path leaves localContentPath untouched; the opener test expects such
// a section to be dropped from the side bar.
template<class Section>
Section section(const QString &name, const QString &path)
{
    Section s;
    s.sectionname = name;
    if (!path.isEmpty())
        s.localContentPath = path;
    return s;
}

// The first route gets a blank widget, so the navigator starts at depth 1 without building the
// real home page. Other routes go to the application's own route table.
QWidget *rootPage(const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name == QLatin1String("/"))
        return new QWidget(parent);
    return RootRoutes::onGenerateRouteForRoot(settings, parent);
}

} // namespace

class TestProductGuide final : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Filled in by initTestCase. No file is ever written at m_missing; it serves the cases where a
    // listed section has lost its file.
    QString m_intro, m_ports, m_missing;

    // Returns the path even if the file could not be opened, so a failed write shows up later as a
    // missing section. The QFile closes as it leaves scope, before a caller can load the path.
    QString write(const QString &name, const QString &text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
        return path;
    }

    // Titles and paths are parallel lists: 0 is Intro, 1 is Ports, 2 is Gone with the absent file.
    // Tests count on these positions, as in selectSection(1) for Ports.
    ProductGuideArgs cliArgs() const
    {
        return {QStringLiteral("CLI Guide"),
                QStringLiteral("M-1"),
                QStringLiteral("VT-100"),
                {QStringLiteral("Intro"), QStringLiteral("Ports"), QStringLiteral("Gone")},
                {m_intro, m_ports, m_missing}};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppDatabase::load(m_dir.path());
        m_intro = write(QStringLiteral("intro.html"), QStringLiteral("<h1>Intro</h1><p>Nothing here.</p>"));
        // Holds "port" four times when case is ignored: Port, port, Support and port. The counts
        // in the search test rest on these words.
        m_ports = write(QStringLiteral("ports.html"),
                        QStringLiteral("<h2>Port setup</h2><p>Every port &amp; Support.</p><p>Last port.</p>"));
        m_missing = m_dir.filePath(QStringLiteral("gone.html"));
        // A wait of 30 ms between typing and searching keeps the tests quick, yet leaves time to
        // see isSearching() before the result.
        ProductGuide::setSearchWait(std::chrono::milliseconds(30));
        GuidesRoutes::registerPages();

        // No GUI guide is saved for M-1, which the GUI rows of the opener test need.
        CLIGuideLocalModelV2 cli;
        cli.guideId = QStringLiteral("M-1");
        cli.sections = {section<CLISectionDataLocalModelV2>(QStringLiteral("Intro"), m_intro),
                        section<CLISectionDataLocalModelV2>(QStringLiteral("No file"), QString()),
                        section<CLISectionDataLocalModelV2>(QStringLiteral("Ports"), m_ports)};
        TestSupport::await(CLIGuideLocalRepository().save(cli));
        DatasheetLocalModelV2 sheet;
        sheet.guideId = QStringLiteral("M-1");
        // Gone carries a path here, though no file is there. The opener test still expects its
        // tile, so the side bar goes by the stored path and not by the file.
        sheet.sections = {section<DatasheetSectionDataLocalModelV2>(QStringLiteral("Overview"), m_intro),
                          section<DatasheetSectionDataLocalModelV2>(QStringLiteral("Gone"), m_missing)};
        TestSupport::await(DatasheetLocalRepository().save(sheet));
    }

    // The opener column picks the tap function: 0 for CLI, 1 for GUI, 2 for datasheet. A type of
    // -1 means the page must open; otherwise it is the expected NotificationType, with message as
    // the body. For the missing GUI guide, syncing turns the warning into an info notice.
    void openersReportWhatIsNotStored_data()
    {
        QTest::addColumn<int>("opener");
        QTest::addColumn<bool>("syncing");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("cli stored") << 0 << false << -1 << QString();
        QTest::newRow("gui syncing") << 1 << true << int(NotificationType::info) << "GUI Guide has not Downloaded Yet";
        QTest::newRow("gui idle") << 1 << false << int(NotificationType::warning) << "GUI Guide Not Found";
        QTest::newRow("datasheet stored") << 2 << true << -1 << QString();
    }
    // Each row ends in one of two ways: a notice with the home page left in place, or a pushed
    // guide page with the right tiles. The root view must follow the navigator both on opening and
    // on going back.
    void openersReportWhatIsNotStored()
    {
        QFETCH(int, opener);
        QFETCH(bool, syncing);
        QFETCH(int, type);
        QFETCH(QString, message);
        VDNavigator navigator(&RootRoutes::rootNavigator(), QStringLiteral("/"), &rootPage);
        // AppController is shared and would otherwise keep the value of the row before.
        AppController::instance().setSyncing(syncing);
        NotificationRecorder notes;
        const QString id = QStringLiteral("M-1");
        const QString code = QStringLiteral("VT-100");
        if (opener == 0)
            TestSupport::await(onTapCLIGuide(nullptr, id, code));
        else if (opener == 1)
            TestSupport::await(onTapGUIGuide(nullptr, id, code));
        else
            TestSupport::await(onTapDatasheet(nullptr, id, code));
        if (type >= 0) {
            QCOMPARE(navigator.depth(), 1);
            QTRY_COMPARE(notes.seen().size(), 1);
            QCOMPARE(int(notes.seen().at(0).type()), type);
            QCOMPARE(notes.seen().at(0).body().value_or(QString()), message);
            QCOMPARE(RootController::instance().rootView(), RootViews::home);
            return;
        }
        QCOMPARE(navigator.depth(), 2);
        QCOMPARE(RootController::instance().rootView(), RootViews::productGuide);
        auto *page = qobject_cast<ProductGuide *>(navigator.currentPage());
        QVERIFY(page);
        QStringList titles;
        for (ProductGuideSideBarTile *tile : page->sideBarTiles())
            titles << tile->text();
        // The CLI list lacks the section stored without a path. The datasheet list has one tile
        // more than its two sections: a leading one for the whole sheet, named after the product
        // code.
        if (opener == 0)
            QCOMPARE(titles, (QStringList{"Intro", "Ports"}));
        else
            QCOMPARE(titles, (QStringList{"VT-100 Data Sheet", "Overview", "Gone"}));
        navigator.pop();
        navigator.finishTransitions();
        QTRY_COMPARE(RootController::instance().rootView(), RootViews::home);
    }

    // Two clicks go from index 0 to index 2, shown as 3 because the number starts at one. At
    // either end the button leading further is disabled, and the absent file gives a message
    // instead of content.
    void sectionsStepAndReportMissingFiles()
    {
        ProductGuide page(cliArgs());
        page.resize(1200, 800);
        QTRY_COMPARE(page.content(), ProductGuide::Content::section);
        QCOMPARE(page.htmlContent(), QStringLiteral("<h1>Intro</h1><p>Nothing here.</p>"));
        QVERIFY(!page.previousSectionButton()->isEnabled());
        QVERIFY(page.nextSectionButton()->isEnabled());
        page.nextSectionButton()->click();
        page.nextSectionButton()->click();
        QTRY_COMPARE(page.content(), ProductGuide::Content::missingFile);
        QVERIFY(!page.nextSectionButton()->isEnabled());
        QCOMPARE(page.sectionNumber()->text(), QStringLiteral("3"));
        QVERIFY(page.messageLabel());
        QCOMPARE(page.messageLabel()->text(),
                 QStringLiteral("Unable to load the file or File may not exists does not exists"));
    }

    // A datasheet opens on the whole sheet, selected index -1, and hides the section stepper. Tile
    // 0 stands for that view, so section i has tile i + 1. M-9 has no stored record, which the
    // download at the end relies on.
    void datasheetOpensOnItsOverview()
    {
        ProductGuide page({QStringLiteral("Data Sheet"),
                           QStringLiteral("M-9"),
                           QStringLiteral("VT-9"),
                           {QStringLiteral("Overview"), QStringLiteral("Gone")},
                           {m_intro, m_missing}});
        QCOMPARE(page.selectedIndex(), -1);
        QVERIFY(page.sectionStepper()->isHidden());
        QVERIFY(page.sideBarTiles().at(0)->isSelected());
        QTRY_COMPARE(page.content(), ProductGuide::Content::section);
        // The whole-sheet markup puts a section's title in an h1 before the content of its file.
        // Where the file is missing, the title is left out too.
        QVERIFY(page.htmlContent().contains(QLatin1String(">Overview</h1><h1>Intro</h1>")));
        QVERIFY(!page.htmlContent().contains(QLatin1String("Gone")));
        QVERIFY(page.downloadButton());
        // The queue's tag is guide_ plus the guide id; the ring test reaches its queue by the same
        // rule.
        QVERIFY(ControllerRegistry::isRegistered<DownloaderController>(QStringLiteral("guide_M-9")));
        // Without a stored datasheet the download says so.
        page.resize(1200, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(page.downloadButton()->isEnabled());
        QVERIFY(page.cancelButton()->isEnabled());
        NotificationRecorder notes;
        QTest::mouseClick(page.downloadButton(), Qt::LeftButton, {}, page.downloadButton()->rect().center());
        QTRY_COMPARE(notes.lastBody(NotificationType::error), QStringLiteral("Something went wrong"));
    }

    // While the datasheet downloads, the ring turns while the amount is unknown, then fills to the
    // queue's progress with the percentage as its tooltip.
    void downloadRingFollowsTheQueue_data()
    {
        // The total column is given to the queue, and shown is what the ring must hold, -1 meaning
        // no known amount. While loading the total is ignored, so 0.3 still gives a turning ring.
        // The percentage is cut, not rounded: 0.427 reads 42%.
        QTest::addColumn<bool>("loading");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("loading") << true << 0.3 << -1.0 << "Loading...";
        QTest::newRow("started") << false << 0.0 << 0.0 << "0%";
        QTest::newRow("part") << false << 0.427 << 0.427 << "42%";
        QTest::newRow("done") << false << 1.0 << 1.0 << "100%";
    }
    void downloadRingFollowsTheQueue()
    {
        QFETCH(bool, loading);
        QFETCH(double, total);
        QFETCH(double, shown);
        QFETCH(QString, tooltip);
        ProductGuide page({QStringLiteral("Data Sheet"),
                           QStringLiteral("M-8"),
                           QStringLiteral("VT-8"),
                           {QStringLiteral("Overview")},
                           {m_intro}});
        page.resize(1200, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        DownloaderController &queue = DownloaderController::instance(QStringLiteral("guide_M-8"));
        auto *ring = page.findChild<VDCircularProgressIndicator *>(QStringLiteral("downloadProgress"));
        QVERIFY(ring);
        queue.setLoading(loading);
        queue.setTotalProgress(total);
        // Switched on last, so that loading and total are already in place when the ring appears.
        queue.setDownloading(true);
        QTRY_VERIFY(ring->isVisible());
        if (shown < 0) {
            QTRY_VERIFY(!ring->progress());
            QVERIFY(ring->isAnimating());
        } else {
            QTRY_VERIFY(ring->progress());
            QCOMPARE(*ring->progress(), shown);
            QVERIFY(!ring->isAnimating());
        }
        QCOMPARE(ring->toolTip(), tooltip);
        // With the variable set, the top right 300 by 60 pixels of the page are saved, one file
        // per data row.
        if (const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR"); !folder.isEmpty())
            QVERIFY(page.grab(QRect(page.width() - 300, 0, 300, 60))
                        .save(folder + QStringLiteral("/guide_ring_%1.png").arg(QTest::currentDataTag())));
        queue.setDownloading(false);
        queue.setLoading(false);
        queue.setTotalProgress(0);
        QTRY_VERIFY(page.downloadButton()->isVisible());
    }

    // Follows a search from typing to Escape. isSearching() is true as soon as the text changes,
    // and searchApplied tells when the marks are in place; it comes once for each query here, the
    // emptied one included.
    void searchMarksStepsAndClears()
    {
        ProductGuide page(cliArgs());
        page.resize(1200, 800);
        page.selectSection(1);
        QTRY_COMPARE(page.content(), ProductGuide::Content::section);
        page.openSearch();
        QVERIFY(page.isSearchBarShown());
        QSignalSpy applied(&page, &ProductGuide::searchApplied);
        page.searchField()->setText(QStringLiteral("port"));
        QVERIFY(page.isSearching());
        QTRY_COMPARE(applied.count(), 1);
        QVERIFY(!page.isSearching());
        // The hits are the heading's Port, port, the end of Support, and the last port: case is
        // ignored and parts of words count.
        QCOMPARE(page.totalHits(), 4);
        QCOMPARE(page.searchBar()->counter()->text(), QStringLiteral("1/4"));
        QCOMPARE(page.viewer()->hitCount(), 4);
        QCOMPARE(page.viewer()->hitStyles().at(0).fontSize, 20.0);
        // The counter starts at one and currentHit() at zero, so two steps from 1/4 give 3/4 and
        // hit 2.
        page.nextSearchElement();
        page.nextSearchElement();
        QCOMPARE(page.searchBar()->counter()->text(), QStringLiteral("3/4"));
        QCOMPARE(page.viewer()->currentHit(), 2);

        page.searchField()->setText(QStringLiteral("last port"));
        QTRY_COMPARE(applied.count(), 2);
        QCOMPARE(page.searchBar()->counter()->text(), QStringLiteral("1/1"));
        page.nextSearchElement();
        QCOMPARE(page.currentHit(), 0);

        QSignalSpy closed(&page, &ProductGuide::closeRequested);
        // With the bar open, Escape hides it, empties the field and so brings back the original
        // markup through a third search. It asks to close the page only when pressed again with
        // the bar gone.
        page.handleEscape();
        QVERIFY(!page.isSearchBarShown());
        QVERIFY(page.searchField()->text().isEmpty());
        QTRY_COMPARE(applied.count(), 3);
        QCOMPARE(page.htmlContent(), page.originalHtml());
        QCOMPARE(page.searchBar()->counter()->text(), QStringLiteral("0/0"));
        QCOMPARE(closed.count(), 0);
        page.handleEscape();
        QCOMPARE(closed.count(), 1);
    }

    // Keys typed while a long section is being marked reach the field, and the query they make is
    // searched in its turn: the count, the shown markup and the view's hits are those of the
    // last query.
    void queryTypedDuringALongMarkingIsSearched()
    {
        QString markup;
        // So many paragraphs keep the marking busy while keys arrive. Both %1 take the same
        // number: paragraph 7 reads "Port 7 and Support, switch 7".
        for (int i = 0; i < 20000; ++i)
            markup += QStringLiteral("<p>Port %1 and Support, switch %1</p>").arg(i);
        const QString path = write(QStringLiteral("long.html"), markup);
        ProductGuide page({QStringLiteral("CLI Guide"),
                           QStringLiteral("M-2"),
                           QStringLiteral("VT-200"),
                           {QStringLiteral("Long")},
                           {path}});
        page.resize(1200, 800);
        QTRY_COMPARE_WITH_TIMEOUT(page.content(), ProductGuide::Content::section, 60000);
        page.openSearch();
        QSignalSpy started(&page, &ProductGuide::searchStarted);
        QTest::keyClicks(page.searchField(), QStringLiteral("port"));
        QVERIFY(started.wait(10000));
        QTest::keyClicks(page.searchField(), QStringLiteral(" 7"));
        QCOMPARE(page.searchField()->text(), QStringLiteral("port 7"));
        // Two starts in all, one for "port" and one for "port 7": the space and the 7 are typed in
        // one go and share a search.
        QTRY_VERIFY_WITH_TIMEOUT(started.count() == 2 && !page.isSearching(), 120000);

        const GuideMarkup::SearchResult expected =
            GuideMarkup::searchQuery(page.originalHtml(), QStringLiteral("port 7"));
        // These are the numbers from 0 to 19999 that begin with 7: 7 itself, 70 to 79, 700 to 799
        // and 7000 to 7999, so 1 + 10 + 100 + 1000. Support adds none, as a comma follows its
        // "port".
        QCOMPARE(expected.count, 1111);
        QCOMPARE(page.totalHits(), expected.count);
        QCOMPARE(page.htmlContent(), expected.html);
        QCOMPARE(page.searchBar()->counter()->text(), QStringLiteral("1/1111"));
        QCOMPARE(page.viewer()->hitCount(), expected.count);
        QCOMPARE(page.viewer()->hitTexts(), QStringList(expected.count, QStringLiteral("Port 7")));
        // The hits have their places in the shown document, in document order.
        int above = std::numeric_limits<int>::min();
        // The first two hits, a middle one and the last. Each stands in a paragraph of its own, so
        // the tops must grow strictly.
        for (const int i : {0, 1, 555, 1110}) {
            const QRect rect = page.viewer()->hitRect(i);
            QVERIFY(!rect.isNull());
            QVERIFY(rect.top() > above);
            above = rect.top();
        }
        const QString shown = page.viewer()->document()->toPlainText();
        QCOMPARE(shown.count(QStringLiteral("Port 7")), 1111);
    }

    // Toggling the bar away keeps the query and its marks, unlike Escape, which clears both.
    void headerButtonHidesTheBarKeepingMarks()
    {
        ProductGuide page(cliArgs());
        page.selectSection(1);
        QTRY_COMPARE(page.content(), ProductGuide::Content::section);
        page.toggleSearchBar();
        QSignalSpy applied(&page, &ProductGuide::searchApplied);
        page.searchField()->setText(QStringLiteral("support"));
        QTRY_COMPARE(applied.count(), 1);
        QCOMPARE(page.totalHits(), 1);
        page.toggleSearchBar();
        QVERIFY(!page.isSearchBarShown());
        QCOMPARE(page.searchField()->text(), QStringLiteral("support"));
        QCOMPARE(page.viewer()->hitCount(), 1);
    }

    // The section list sits at the reading start in both directions; VTX_SCREENSHOT_DIR keeps
    // the pictures of the page with a search and of the image viewer over it.
    void rendersInBothDirections_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void rendersInBothDirections()
    {
        QFETCH(QString, language);
        // The language is global, so it is set before the page is built and returned to English at
        // the end.
        AppLocalizations::setCurrentLanguage(language);
        QWidget window;
        window.setLayoutDirection(AppLocalizations::textDirectionFor(language));
        window.resize(1280, 800);
        auto *page = new ProductGuide(cliArgs(), &window);
        page->setGeometry(window.rect());
        window.show();
        page->selectSection(1);
        QTRY_COMPARE(page->content(), ProductGuide::Content::section);
        page->openSearch();
        QSignalSpy applied(page, &ProductGuide::searchApplied);
        page->searchField()->setText(QStringLiteral("port"));
        QTRY_COMPARE(applied.count(), 1);
        page->nextSearchElement();
        const bool rtl = language == QLatin1String("ar");
        // Both positions are mapped to the page so that they can be compared. In Arabic the side
        // bar must lie right of the viewer, in English left of it.
        const int sideBarX = page->sideBar()->mapTo(page, QPoint(0, 0)).x();
        const int viewerX = page->viewer()->mapTo(page, QPoint(0, 0)).x();
        QCOMPARE(sideBarX > viewerX, rtl);
        const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(window.grab().save(folder + QStringLiteral("/guide_search_%1.png").arg(language)));
            QImage picture(160, 100, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            SingleImageViewerWidget::open(page, {bytes, {}, {}, {}});
            // The image viewer is looked up below the window, so the window's grab includes it.
            auto *viewer = window.findChild<SingleImageViewerWidget *>();
            QVERIFY(viewer);
            QVERIFY(window.grab().save(folder + QStringLiteral("/image_viewer_%1.png").arg(language)));
        }
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    }
};

QTEST_MAIN(TestProductGuide)
#include "test_product_guide.moc"
