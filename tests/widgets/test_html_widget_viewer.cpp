#include "constants/app_styles.h"
#include "constants/guide_colors.h"
#include "test_support.h"
#include "platform/desktop_launcher.h"
#include "widgets/products/guide_workers.h"
#include "widgets/products/html_widget_viewer.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <memory>

#include <sys/stat.h>

// What the guide markup may load: embedded pictures and pictures inside the guides folder, never
// another file, a special file or a network address.
class TestHtmlWidgetViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void resources_data();
    void resources();
    void markupPointingOutsideOpensNothing();
    void linksOpenWebAddressesAndPlacesInside();
    void adjacentHitsKeepTheirOwnPlaces();
    void documentIsTakenApartWholeItemsFirst_data();
    void documentIsTakenApartWholeItemsFirst();
    void replacedDocumentIsFreedAwayFromTheUiThread_data();
    void replacedDocumentIsFreedAwayFromTheUiThread();
    void replacedDocumentLeavesItsFontEnginesOnTheUiThread();
    void wholeSectionKeepsTheCurrentHitAndPlace();
    void wholeSectionColoursOnlyTheCurrentHit_data();
    void wholeSectionColoursOnlyTheCurrentHit();
    void firstScreenComesWithItsFirstHitCurrent_data();
    void firstScreenComesWithItsFirstHitCurrent();
    void wholeReadyWithTheBeginningTakesItsTimersFirst();
    void documentUnderADoubleClickIsFreedOnTheUiThread();
    void replacedDocumentWaitsStillForTheNextLayout();
    void drawnAsTheDocumentLaidOutItself_data();
    void drawnAsTheDocumentLaidOutItself();
    void selectionByLinesAndCopyWorkOnTheShownDocument();

private:
    static QByteArray png(int width, int height);
    // "port" searched in a section of 1,000 ports, each a paragraph of its own.
    static GuideMarkup::SearchRendering portsSearch();
    // The background of the hit on port `hit` of that section, as the viewer shows it.
    static QColor portBackground(const HtmlWidgetViewer &viewer, int hit);
    // Whether the layout the document is drawn with (its laid out twin's, where it has one) still
    // has steps to go.
    static bool laysOut(QTextDocument *document);
    QTemporaryDir m_root;
    QString m_guides;
};

QByteArray TestHtmlWidgetViewer::png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

GuideMarkup::SearchRendering TestHtmlWidgetViewer::portsSearch()
{
    QString section;
    for (int i = 0; i < 1000; ++i)
        section += QStringLiteral("<p>Port %1 of the switch</p>").arg(i);
    return GuideMarkup::searchAndRender(section, QStringLiteral("port"), GuideColors::hitColor());
}

QColor TestHtmlWidgetViewer::portBackground(const HtmlWidgetViewer &viewer, int hit)
{
    const QTextCursor text = viewer.document()->find(QStringLiteral("Port %1 of").arg(hit));
    QTextCursor at(viewer.document());
    at.setPosition(text.selectionStart() + 1);
    return at.charFormat().background().color();
}

bool TestHtmlWidgetViewer::laysOut(QTextDocument *document)
{
    auto *guide = qobject_cast<GuideTextDocument *>(document);
    QTextDocument *laidOut = guide ? guide->laidOut() : document;
    return !QAbstractEventDispatcher::instance()->registeredTimers(laidOut->documentLayout()).isEmpty();
}

void TestHtmlWidgetViewer::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_guides = m_root.filePath(QStringLiteral("guides"));
    QVERIFY(QDir().mkpath(m_guides + QStringLiteral("/M1")));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(m_guides + QStringLiteral("/M1/pic.png"), png(4, 3));
    write(m_root.filePath(QStringLiteral("outside.png")), png(5, 5));
    QVERIFY(QFile::link(m_root.filePath(QStringLiteral("outside.png")), m_guides + QStringLiteral("/M1/link.png")));
    QVERIFY(::mkfifo(QFile::encodeName(m_guides + QStringLiteral("/M1/pipe.png")).constData(), 0600) == 0);
    QVERIFY(::mkfifo(QFile::encodeName(m_root.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0);
}

void TestHtmlWidgetViewer::resources_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("served"); // empty: refused
    const int image = QTextDocument::ImageResource;
    QTest::newRow("embedded") << image << "data:image/png;base64," + QString::fromLatin1(png(2, 7).toBase64())
                              << QSize(2, 7);
    QTest::newRow("embedded, too large") << image
                                         << "data:image/png;base64,"
                                                + QString(int(HtmlWidgetViewer::kMaxImageBytes / 3 * 4 + 400),
                                                          QLatin1Char('A'))
                                         << QSize();
    QTest::newRow("guide's own file") << image << "M1/pic.png" << QSize(4, 3);
    QTest::newRow("link out of the folder") << image << "M1/link.png" << QSize();
    QTest::newRow("FIFO in the folder") << image << "M1/pipe.png" << QSize();
    QTest::newRow("parent folder") << image << "../outside.png" << QSize();
    QTest::newRow("absolute path") << image << m_root.filePath(QStringLiteral("outside.png")) << QSize();
    QTest::newRow("file address") << image
                                  << QUrl::fromLocalFile(m_root.filePath(QStringLiteral("outside.png"))).toString()
                                  << QSize();
    QTest::newRow("FIFO outside") << image << m_root.filePath(QStringLiteral("pipe")) << QSize();
    QTest::newRow("share on another host") << image << "//host/share/x.png" << QSize();
    QTest::newRow("web address") << image << "http://127.0.0.1:9/x.png" << QSize();
    QTest::newRow("style sheet") << int(QTextDocument::StyleSheetResource) << "M1/pic.png" << QSize();
}

void TestHtmlWidgetViewer::resources()
{
    QFETCH(int, type);
    QFETCH(QString, source);
    QFETCH(QSize, served);
    HtmlWidgetViewer viewer;
    viewer.setResourceFolder(m_guides);
    const QVariant value = viewer.resourceFor(type, QUrl(source));
    // Never an empty value: the document would open the address itself.
    QVERIFY(value.isValid());
    if (served.isEmpty()) {
        QVERIFY(value.typeId() != QMetaType::QImage || value.value<QImage>().size() == QSize(1, 1));
    } else {
        QCOMPARE(value.value<QImage>().size(), served);
    }
}

void TestHtmlWidgetViewer::markupPointingOutsideOpensNothing()
{
    HtmlWidgetViewer viewer;
    viewer.setResourceFolder(m_guides);
    viewer.resize(400, 300);
    const QString pipe = m_root.filePath(QStringLiteral("pipe"));
    const QString outside = m_root.filePath(QStringLiteral("outside.png"));
    const QString html = QStringLiteral("<p style=\"background-image:url(%1)\">a</p><img src=\"%1\"><img src=\"%2\">"
                                        "<img src=\"../outside.png\"><img src=\"M1/pic.png\">"
                                        "<table background=\"%1\"><tr><td>b</td></tr></table>")
                             .arg(pipe, outside);
    TestSupport::await(viewer.showMarkup(html, false));
    (void)viewer.grab(); // lays out and paints every picture
    const auto sizeOf = [&viewer](const QString &name) {
        return viewer.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
    };
    QCOMPARE(sizeOf(outside), QSize(1, 1));
    QCOMPARE(sizeOf(QStringLiteral("../outside.png")), QSize(1, 1));
    QCOMPARE(sizeOf(QStringLiteral("M1/pic.png")), QSize(4, 3));
}

namespace {
struct ViewerRecordingLauncher final : DesktopLauncher::Backend {
    QList<QUrl> *launched;
    explicit ViewerRecordingLauncher(QList<QUrl> *out) : launched(out) {}
    bool canLaunch(const QUrl &) override { return true; }
    bool launch(const QUrl &url) override
    {
        launched->append(url);
        return true;
    }
};
} // namespace

// A click on a web link opens it in the browser, on a place of the section scrolls there; a link
// to a file or another scheme opens nothing.
void TestHtmlWidgetViewer::linksOpenWebAddressesAndPlacesInside()
{
    QList<QUrl> launched;
    DesktopLauncher::setBackend(std::make_unique<ViewerRecordingLauncher>(&launched));
    const auto restore = qScopeGuard([] { DesktopLauncher::setBackend(nullptr); });
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QString html = QStringLiteral("<p><a href=\"https://docs.example.test/ports\">webpage</a> "
                                  "<a href=\"#far\">further</a> <a href=\"file:///etc/hosts\">hostsfile</a></p>");
    for (int i = 0; i < 80; ++i)
        html += QStringLiteral("<p>Line %1</p>").arg(i);
    html += QStringLiteral("<p><a name=\"far\"></a>Far away</p>");
    TestSupport::await(viewer.showMarkup(html, false));
    const auto pointOn = [&viewer](const QString &word) {
        QTextCursor at(viewer.document());
        at.setPosition(viewer.document()->find(word).selectionStart() + 2);
        return viewer.cursorRect(at).center();
    };
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, Qt::NoModifier, pointOn(QStringLiteral("webpage")));
    QCOMPARE(launched, QList<QUrl>{QUrl(QStringLiteral("https://docs.example.test/ports"))});
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, Qt::NoModifier, pointOn(QStringLiteral("hostsfile")));
    QCOMPARE(launched.size(), 1);
    QCOMPARE(viewer.verticalScrollBar()->value(), 0);
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, Qt::NoModifier, pointOn(QStringLiteral("further")));
    QTRY_VERIFY(viewer.verticalScrollBar()->value() > 0);
    QCOMPARE(launched.size(), 1);
}

// Hits side by side, and an empty mark whose anchor the document gives to the text after it: each
// hit keeps its number and its own place, in document order.
void TestHtmlWidgetViewer::adjacentHitsKeepTheirOwnPlaces()
{
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    GuideMarkup::Renderable shown =
        GuideMarkup::searchAndRender(QStringLiteral("<p>portportport</p><p><mark></mark>x port</p>"),
                                     QStringLiteral("port"), Qt::gray)
            .shown;
    QCOMPARE(shown.hits.size(), 5);
    TestSupport::await(viewer.showRenderable(std::move(shown)));
    QCOMPARE(viewer.hitCount(), 5);
    const QRect first = viewer.hitRect(0);
    const QRect second = viewer.hitRect(1);
    const QRect third = viewer.hitRect(2);
    QVERIFY(first.left() < second.left() && second.left() < third.left());
    QCOMPARE(second.top(), first.top());
    QVERIFY(viewer.hitRect(4).top() > first.top());
    QVERIFY(viewer.hitRect(4).left() > viewer.hitRect(3).left());
}

// A document the view lets go of is freed on another thread, whether its layout is done or still
// laid out in steps.
void TestHtmlWidgetViewer::replacedDocumentIsFreedAwayFromTheUiThread_data()
{
    QTest::addColumn<bool>("stillLayingOut");
    QTest::newRow("laid out") << false;
    QTest::newRow("still laid out in steps") << true;
}

void TestHtmlWidgetViewer::replacedDocumentIsFreedAwayFromTheUiThread()
{
    QFETCH(bool, stillLayingOut);
    // A timer stopped from the wrong thread, or left running on a deleted object, is reported.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Tt]imer")));
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    viewer.show();
    QString markup;
    for (int i = 0; i < 2000; ++i)
        markup +=
            QStringLiteral("<h2>Topic %1</h2><p>Port %1 of the switch</p><table><tr><td>%1</td></tr></table>").arg(i);
    TestSupport::await(viewer.showMarkup(markup, false));
    // A new width lays it out again, in steps.
    if (stillLayingOut)
        viewer.resize(500, 300);
    else
        QTRY_VERIFY_WITH_TIMEOUT(!laysOut(viewer.document()), 60000);
    QCOMPARE(laysOut(viewer.document()), stillLayingOut);
    std::atomic<QThread *> freedOn = nullptr;
    connect(viewer.document(), &QObject::destroyed, [&freedOn] { freedOn = QThread::currentThread(); });

    TestSupport::await(viewer.showMarkup(QStringLiteral("<p>Next section</p>"), false));
    QCOMPARE(viewer.document()->toPlainText(), QStringLiteral("Next section"));
    QTRY_VERIFY(freedOn.load() != nullptr);
    QVERIFY(freedOn.load() != QThread::currentThread());
}

// The font engines a shown document was drawn with are this thread's: its layouts let go of them
// here before the rest of it is freed elsewhere. With the font cache emptied meanwhile (a font
// added to the database), the layouts hold the last references; an engine freed on another thread
// would leave this thread's font face freed under it, and the next text drawn in that font would
// read freed memory.
void TestHtmlWidgetViewer::replacedDocumentLeavesItsFontEnginesOnTheUiThread()
{
    const QString fonts = qEnvironmentVariable("VTX_SOURCE_DIR") + QStringLiteral("/assets/fonts/");
    const int regular = QFontDatabase::addApplicationFont(fonts + QStringLiteral("Inter-Regular.otf"));
    QVERIFY(regular >= 0);
    const QString family = QFontDatabase::applicationFontFamilies(regular).value(0);
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QString markup;
    for (int i = 0; i < 300; ++i)
        markup += QStringLiteral("<p style=\"font-family: '%1'\">Port %2 of the switch</p>"
                                 "<h2 style=\"font-family: '%1'\">Topic %2</h2>")
                      .arg(family)
                      .arg(i);
    TestSupport::await(viewer.showMarkup(markup, false));
    QTRY_VERIFY_WITH_TIMEOUT(!laysOut(viewer.document()), 60000);
    (void)viewer.grab();
    std::atomic<QThread *> freedOn = nullptr;
    connect(viewer.document(), &QObject::destroyed, [&freedOn] { freedOn = QThread::currentThread(); });
    const int bold = QFontDatabase::addApplicationFont(fonts + QStringLiteral("Inter-Bold.otf"));
    QVERIFY(bold >= 0);
    const auto removeFonts = qScopeGuard([&] {
        QFontDatabase::removeApplicationFont(bold);
        QFontDatabase::removeApplicationFont(regular);
    });

    TestSupport::await(viewer.showMarkup(QStringLiteral("<p>Next section</p>"), false));
    QTRY_VERIFY_WITH_TIMEOUT(freedOn.load() != nullptr, 30000);
    QImage drawn(200, 60, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.setFont(QFont(family, 20));
    painter.drawText(drawn.rect(), QStringLiteral("Port 1"));
    painter.end();
    QVERIFY(drawn != QImage(drawn.size(), drawn.format()));
}

// The whole section takes the place of its first screen with the current hit still current and
// the view where it was.
void TestHtmlWidgetViewer::wholeSectionKeepsTheCurrentHitAndPlace()
{
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    viewer.show();
    GuideMarkup::SearchRendering found = portsSearch();
    const int firstScreenHits = int(found.firstScreen.hits.size());
    QVERIFY(firstScreenHits > 12 && firstScreenHits < 1000);
    // On the first screen, as the page does once it is built: a hit made current and scrolled to.
    int firstShown = -1;
    int scrolled = -1;
    QRect place;
    connect(&viewer, &HtmlWidgetViewer::built, &viewer, [&] {
        if (firstShown >= 0)
            return;
        firstShown = viewer.hitCount();
        viewer.setCurrentHit(10);
        viewer.jumpToHit(10, false);
        scrolled = viewer.verticalScrollBar()->value();
        place = viewer.hitRect(10);
    });
    auto showing = viewer.showRenderable(std::move(found.shown), std::move(found.firstScreen));
    QTRY_VERIFY(firstShown >= 0);
    QCOMPARE(firstShown, firstScreenHits);
    QVERIFY(scrolled > 0);

    QTRY_COMPARE_WITH_TIMEOUT(viewer.hitCount(), 1000, 60000);
    QCOMPARE(viewer.currentHit(), 10);
    QTRY_COMPARE(viewer.verticalScrollBar()->value(), scrolled);
    QCOMPARE(viewer.hitRect(10), place);
    QCOMPARE(portBackground(viewer, 10), styles().colors().highlightColor);
    QCOMPARE(portBackground(viewer, 9), GuideColors::hitColor());
    QCOMPARE(portBackground(viewer, 11), GuideColors::hitColor());
    QCOMPARE(portBackground(viewer, 500), GuideColors::hitColor());
}

// The whole section comes prepared with its first hit current; a first screen left without a
// current hit gives the whole none either.
void TestHtmlWidgetViewer::wholeSectionColoursOnlyTheCurrentHit_data()
{
    QTest::addColumn<int>("current");
    QTest::newRow("first hit current") << 0;
    QTest::newRow("no hit current") << -1;
}

void TestHtmlWidgetViewer::wholeSectionColoursOnlyTheCurrentHit()
{
    QFETCH(int, current);
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    viewer.show();
    GuideMarkup::SearchRendering found = portsSearch();
    QVERIFY(!found.firstScreen.html.isEmpty());
    bool firstShown = false;
    connect(&viewer, &HtmlWidgetViewer::built, &viewer, [&] {
        if (std::exchange(firstShown, true))
            return;
        if (current >= 0)
            viewer.setCurrentHit(current);
    });
    auto showing = viewer.showRenderable(std::move(found.shown), std::move(found.firstScreen));
    QTRY_COMPARE_WITH_TIMEOUT(viewer.hitCount(), 1000, 60000);
    QCOMPARE(viewer.currentHit(), current);
    for (const int hit : {0, 1, 2, 500, 999})
        QCOMPARE(portBackground(viewer, hit),
                 hit == current ? styles().colors().highlightColor : GuideColors::hitColor());
}

// The first screen comes with its first hit coloured current: the page making that hit current
// once it is built changes nothing in the shown document (which would lay it out again from the
// hit on that turn); another hit or none current is coloured as it was.
void TestHtmlWidgetViewer::firstScreenComesWithItsFirstHitCurrent_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("first hit made current") << 0 << true;
    QTest::newRow("another hit made current") << 3 << true;
    QTest::newRow("none made current") << -1 << true;
    QTest::newRow("no choice made") << -1 << false;
}

void TestHtmlWidgetViewer::firstScreenComesWithItsFirstHitCurrent()
{
    QFETCH(int, current);
    QFETCH(bool, chosen);
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    viewer.show();
    GuideMarkup::SearchRendering found = portsSearch();
    QVERIFY(!found.firstScreen.html.isEmpty());
    bool firstShown = false;
    int edits = -1;
    QList<QColor> colours;
    int shownCurrent = -2;
    connect(&viewer, &HtmlWidgetViewer::built, &viewer, [&] {
        if (std::exchange(firstShown, true))
            return;
        edits = 0;
        const QMetaObject::Connection counting =
            connect(viewer.document(), &QTextDocument::contentsChange, &viewer, [&edits] { ++edits; });
        if (chosen)
            viewer.setCurrentHit(current);
        disconnect(counting);
        // What the first screen shows once built, on the view's next turn.
        QMetaObject::invokeMethod(
            &viewer,
            [&] {
                shownCurrent = viewer.currentHit();
                for (const int hit : {0, 1, 3})
                    colours << portBackground(viewer, hit);
            },
            Qt::QueuedConnection);
    });
    auto showing = viewer.showRenderable(std::move(found.shown), std::move(found.firstScreen));
    QTRY_COMPARE_WITH_TIMEOUT(colours.size(), 3, 60000);
    if (current == 0)
        QCOMPARE(edits, 0);
    QCOMPARE(shownCurrent, current);
    QCOMPARE(colours.at(0), current == 0 ? styles().colors().highlightColor : GuideColors::hitColor());
    QCOMPARE(colours.at(1), GuideColors::hitColor());
    QCOMPARE(colours.at(2), current == 3 ? styles().colors().highlightColor : GuideColors::hitColor());
    QTRY_COMPARE_WITH_TIMEOUT(viewer.hitCount(), 1000, 60000);
    QCOMPARE(viewer.currentHit(), current);
}

// Both documents prepared before the view takes the first: the whole is taken on the same turn,
// while the timers of its layout, which the worker started, are still on their way to this
// thread. A timer stopped before it arrives would stay registered and fire on the document once
// freed.
void TestHtmlWidgetViewer::wholeReadyWithTheBeginningTakesItsTimersFirst()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Tt]imer")));
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    GuideMarkup::SearchRendering found = portsSearch();
    // No hit made current: the view takes the colour off the worker's first hit.
    auto showing = viewer.showRenderable(std::move(found.shown), std::move(found.firstScreen));
    QVERIFY(GuideWorkers::pool().waitForDone(60000));
    TestSupport::await(std::move(showing));
    QCOMPARE(viewer.hitCount(), 1000);
    QCOMPARE(viewer.currentHit(), -1);
    QCOMPARE(portBackground(viewer, 0), GuideColors::hitColor());
    QVERIFY(TestSupport::waitUntilQuiet(&viewer));
    // Replaced and freed: no timer is left behind for it.
    std::atomic<QThread *> freedOn = nullptr;
    connect(viewer.document(), &QObject::destroyed, [&freedOn] { freedOn = QThread::currentThread(); });
    TestSupport::await(viewer.showMarkup(QStringLiteral("<p>Next section</p>"), false));
    QTRY_VERIFY_WITH_TIMEOUT(freedOn.load() != nullptr, 30000);
    // Whatever the view still had running comes to rest without touching the freed document.
    QVERIFY(TestSupport::waitUntilQuiet(&viewer));
}

// A double click leaves cursors of the view's own in the shown document: once replaced, that
// document is freed on the UI thread, where those cursors are used, and not handed to another.
void TestHtmlWidgetViewer::documentUnderADoubleClickIsFreedOnTheUiThread()
{
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // Inside the word's first letters.
    const auto pointOn = [&viewer](const QString &word) {
        QTextCursor at(viewer.document());
        at.setPosition(viewer.document()->find(word).selectionStart() + 1);
        return viewer.cursorRect(at).center();
    };
    TestSupport::await(viewer.showMarkup(QStringLiteral("<p>Configure the ports of the switch</p>"), false));
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, Qt::NoModifier, pointOn(QStringLiteral("ports")));
    QCOMPARE(viewer.textCursor().selectedText(), QStringLiteral("ports"));
    std::atomic<QThread *> freedOn = nullptr;
    connect(viewer.document(), &QObject::destroyed, [&freedOn] { freedOn = QThread::currentThread(); });

    TestSupport::await(viewer.showMarkup(QStringLiteral("<p>Next section</p>"), false));
    QTRY_COMPARE(freedOn.load(), QThread::currentThread());
    // The view goes on taking clicks on the next document.
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, Qt::NoModifier, pointOn(QStringLiteral("Next")));
    QCOMPARE(viewer.textCursor().selectedText(), QStringLiteral("Next"));
}

// A replaced document still being laid out is kept, its layout standing still, until the next one
// is laid out, and then freed.
void TestHtmlWidgetViewer::replacedDocumentWaitsStillForTheNextLayout()
{
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    viewer.show();
    const auto section = [](const QString &title) {
        QString markup;
        for (int i = 0; i < 2000; ++i)
            markup +=
                QStringLiteral("<h2>%1 %2</h2><p>Port %2</p><table><tr><td>%2</td></tr></table>").arg(title).arg(i);
        return markup;
    };
    // Each shown at a width other than the one it was made for, so that the view lays it out
    // again in steps.
    TestSupport::await(viewer.showMarkup(section(QStringLiteral("First")), false));
    viewer.resize(500, 300);
    QTextDocument *first = viewer.document();
    QVERIFY(laysOut(first));
    std::atomic<QThread *> freedOn = nullptr;
    connect(first, &QObject::destroyed, [&freedOn] { freedOn = QThread::currentThread(); });
    QSignalSpy grew(first->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged);

    auto showing = viewer.showMarkup(section(QStringLiteral("Second")), false);
    viewer.resize(600, 300);
    TestSupport::await(std::move(showing));
    QTextDocument *second = viewer.document();
    QVERIFY(second != first);
    // It grew while shown; from here on it stands still.
    const qsizetype grownWhileShown = grew.count();
    QVERIFY(laysOut(second));
    QCOMPARE(freedOn.load(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!laysOut(second), 60000);
    QTRY_VERIFY(freedOn.load() != nullptr);
    QVERIFY(freedOn.load() != QThread::currentThread());
    QCOMPARE(grew.count(), grownWhileShown);
}

// The view takes a section laid out in full elsewhere and draws it through that layout: it lays
// nothing out itself, and what it draws is what the same document laid out itself draws, pixel for
// pixel, left to right and right to left, with its hits.
void TestHtmlWidgetViewer::drawnAsTheDocumentLaidOutItself_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("query");
    QString english;
    QString arabic;
    for (int i = 0; i < 200; ++i) {
        english += QStringLiteral("<h2>Support topic %1</h2><p>Configure the <strong>VLAN</strong> port settings "
                                  "of switch %1 before you call Support.</p>"
                                  "<table><tr><td>Port %1</td><td>1G</td></tr></table>")
                       .arg(i);
        arabic += QStringLiteral(
                      "<h2 dir=\"rtl\">\u0627\u0644\u062f\u0639\u0645 %1</h2><p dir=\"rtl\">\u0627\u0636\u0628\u0637 "
                      "<strong>\u0627\u0644\u0645\u0646\u0641\u0630</strong> %1 \u0642\u0628\u0644 "
                      "\u0627\u0644\u062f\u0639\u0645.</p>"
                      "<table dir=\"rtl\"><tr><td>Port %1</td><td>\u0627\u0644\u062f\u0639\u0645</td></tr></table>")
                      .arg(i);
    }
    QTest::newRow("English") << english << QStringLiteral("support");
    QTest::newRow("Arabic") << arabic << QStringLiteral("\u0627\u0644\u062f\u0639\u0645");
}

void TestHtmlWidgetViewer::drawnAsTheDocumentLaidOutItself()
{
    QFETCH(QString, markup);
    QFETCH(QString, query);
    HtmlWidgetViewer viewer;
    viewer.resize(600, 300);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // A section shown first: the view's width then holds, scroll bar and all.
    TestSupport::await(viewer.showMarkup(markup, false));
    QTRY_VERIFY_WITH_TIMEOUT(!viewer.isLayingOut(), 60000);
    GuideMarkup::SearchRendering found = GuideMarkup::searchAndRender(markup, query, GuideColors::hitColor());
    QVERIFY(found.result.count >= 200);
    TestSupport::await(viewer.showRenderable(std::move(found.shown)));
    QVERIFY(!viewer.isLayingOut());
    QTextDocument *shown = viewer.document();
    std::unique_ptr<QTextDocument> itself(shown->clone());
    itself->setPageSize(shown->pageSize());
    const QSizeF size = itself->documentLayout()->documentSize();
    QCOMPARE(shown->documentLayout()->documentSize(), size);
    const auto drawn = [&size](QTextDocument *document, qreal top) {
        QImage image(int(size.width()), 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(0, -top);
        document->drawContents(&painter, QRectF(0, top, size.width(), image.height()));
        return image;
    };
    for (const qreal top : {qreal(0), size.height() / 2, size.height() - 400}) {
        const QImage expected = drawn(itself.get(), top);
        QVERIFY(expected != QImage(expected.size(), expected.format()));
        QCOMPARE(drawn(shown, top), expected);
    }
    // A hit rectangle lies where the document laid out itself puts the hit's text.
    QTextCursor at(itself.get());
    at.setPosition(itself->find(query).selectionStart());
    const QRectF block = itself->documentLayout()->blockBoundingRect(at.block());
    const int scrolled = viewer.verticalScrollBar()->value();
    QVERIFY(viewer.hitRect(0).top() >= int(block.top()) - scrolled - 1);
    QVERIFY(viewer.hitRect(0).bottom() <= int(block.bottom()) - scrolled + 1);
}

// The shown document's caret moves by lines as the drawn lines run: a selection grows a line at a
// time with the keyboard and copies its text.
void TestHtmlWidgetViewer::selectionByLinesAndCopyWorkOnTheShownDocument()
{
    HtmlWidgetViewer viewer;
    viewer.resize(300, 300);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QString words;
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("port%1 ").arg(i);
    TestSupport::await(viewer.showMarkup(QStringLiteral("<p>%1</p>").arg(words), false));
    viewer.setFocus();
    QTextCursor start(viewer.document());
    viewer.setTextCursor(start);
    QTest::keyClick(viewer.viewport(), Qt::Key_Down, Qt::ShiftModifier);
    const QString oneLine = viewer.textCursor().selectedText();
    QVERIFY2(oneLine.startsWith(QStringLiteral("port0 port1")), qPrintable(oneLine));
    QVERIFY(oneLine.size() < words.size() / 2);
    QTest::keyClick(viewer.viewport(), Qt::Key_Down, Qt::ShiftModifier);
    const QString twoLines = viewer.textCursor().selectedText();
    QVERIFY(twoLines.size() > oneLine.size());
    QVERIFY(twoLines.startsWith(oneLine));
    // The caret's rectangle is on the second line, below the first.
    QVERIFY(viewer.cursorRect().top() > viewer.cursorRect(start).top());
    viewer.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), twoLines);
}

QTEST_MAIN(TestHtmlWidgetViewer)
#include "test_html_widget_viewer.moc"

// A document being freed is taken apart from its start, whole blocks and tables of its top level
// at a time: what is left reads as the end of the document did, and the last slice is left for
// the document itself to free.
void TestHtmlWidgetViewer::documentIsTakenApartWholeItemsFirst_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("items");
    QString topics;
    for (int i = 0; i < 60; ++i)
        topics += QStringLiteral("<h2>Topic %1</h2><p>Port <b>%1</b> settings</p>"
                                 "<table><tr><td>Port %1</td><td>1G</td></tr></table>")
                      .arg(i);
    QTest::newRow("topics with tables, one at a time") << topics << 1;
    QTest::newRow("topics with tables, seven at a time") << topics << 7;
    QTest::newRow("starts with a table") << QStringLiteral("<table><tr><td>a</td></tr></table><p>b</p><p>c</p>") << 1;
    QTest::newRow("nested tables and a list")
        << QStringLiteral("<p>x</p><table><tr><td><table><tr><td>in</td></tr></table></td></tr></table>"
                          "<ul><li>one</li><li>two</li></ul><p>y</p><p>z</p>")
        << 2;
    QTest::newRow("one block") << QStringLiteral("<p>only</p>") << 3;
}

void TestHtmlWidgetViewer::documentIsTakenApartWholeItemsFirst()
{
    QFETCH(QString, html);
    QFETCH(int, items);
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(html);
    const QString whole = document.toPlainText();
    const auto topLevel = [&document] {
        int count = 0;
        for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it)
            ++count;
        return count;
    };
    int before = topLevel();
    int slices = 0;
    while (GuideWorkers::removeLeadingItems(document, items)) {
        ++slices;
        const int after = topLevel();
        // At least the asked items went (a table also takes the block the layout keeps after it).
        QVERIFY2(after <= before - items && after >= 1, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
        QVERIFY(whole.endsWith(document.toPlainText()));
        before = after;
        QVERIFY(slices < 1000);
    }
    QVERIFY(whole.endsWith(document.toPlainText()));
    // What is left is the last slice: no more than the asked items, and a table with the block
    // after it.
    QVERIFY(topLevel() <= items + 2);
    QVERIFY(!GuideWorkers::removeLeadingItems(document, items));
    if (html.size() > 1000)
        QVERIFY(slices > 1);
}
