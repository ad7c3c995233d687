/*
 * Opens a suggestion list in a small window and measures where its popup card lands and whether
 * its content fits. Each test builds a ListFixture, hands the list a rows builder, shows the
 * window, opens the list and waits for the box to be visible before it reads any geometry. One
 * test fills the list with a failure panel that must be seen without scrolling, even past the cap.
 * The other fills it with ordinary rows that must stop at the cap and scroll. Language and layout
 * direction belong to the application, so they are set before the fixture is built and put back
 * after each row.
 */
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"
#include "presentations/menu/quote_tool/widgets/suggestion_selector_core.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// The failure view of a suggestion list (its message over the picture, then Retry) is shown
// whole: the list grows past its usual cap to the view's height when the window has the room,
// on whichever side of the field has it, in both languages.
class TestSuggestionListFailureView : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void failureViewFitsTheList_data();
    void failureViewFitsTheList();
    void rowsKeepTheirCap_data();
    void rowsKeepTheirCap();
};

namespace {

// A window with one suggestion field whose top edge is `fieldTop` from the window's top.
struct ListFixture {
    // Holds the whole widget tree: the host is a child of this window and goes with it, so the raw
    // pointers below are valid only while the fixture lives.
    QWidget window;
    VDTextController *controller = nullptr;
    textfields::VDTextField *field = nullptr;
    QuoteToolSuggestionList *list = nullptr;

    ListFixture(QSize size, int fieldTop, int fieldWidth, const QuoteToolSuggestionList::Options &options)
    {
        // The direction is copied from the application at construction, so a test has to set it
        // before it builds the fixture.
        window.setLayoutDirection(QApplication::layoutDirection());
        window.resize(size);
        auto *host = new QWidget(&window);
        controller = new VDTextController({}, host);
        field = SuggestionSelectorCore::makeField(host, controller, QStringLiteral("Select Partner"));
        // The constructor gives the host no layout of its own, so makeField has to run first and
        // leave one there.
        host->layout()->addWidget(field);
        // The window has no layout, so the host is placed by hand, centred across: a 360 wide
        // field in a 1280 wide window starts at x = 460. The height comes from the size hint,
        // which counts the field only once it has been added above.
        host->setGeometry(
            QRect(QPoint((size.width() - fieldWidth) / 2, fieldTop), QSize(fieldWidth, host->sizeHint().height())));
        list = new QuoteToolSuggestionList(field, options, host);
    }
};

QuoteToolSuggestionList::Options partnerListOptions()
{
    QuoteToolSuggestionList::Options options;
    options.minWidth = 300;
    options.maxHeight = 340;
    return options;
}

} // namespace

void TestSuggestionListFailureView::cleanup()
{
    // Runs after each data row, so an Arabic row cannot leave its language or right-to-left
    // direction to the next test.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    qApp->setLayoutDirection(Qt::LeftToRight);
}

void TestSuggestionListFailureView::failureViewFitsTheList_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("fieldTop");
    QTest::addColumn<int>("fieldWidth");
    QTest::addColumn<int>("cap");
    // Room below the field, room only above it, a field as narrow as the list's least width, and
    // a cap lower than the view.
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        const QByteArray tag = language.toLatin1();
        QTest::newRow(tag + " room below") << language << QSize(1280, 720) << 120 << 360 << 340;
        // With the field's top at 600 in a 720 high window, less than 120 remains under the field,
        // too little even for the 340 cap, while 600 is free above it.
        QTest::newRow(tag + " room above") << language << QSize(1280, 720) << 600 << 360 << 340;
        // The field is 200 wide against a minWidth of 300 in the options, so the list cannot
        // simply take the field's width here.
        QTest::newRow(tag + " narrow field") << language << QSize(1280, 720) << 200 << 200 << 340;
        QTest::newRow(tag + " tall window") << language << QSize(1920, 1080) << 300 << 420 << 340;
        QTest::newRow(tag + " low cap") << language << QSize(1280, 720) << 300 << 360 << 160;
    }
}

void TestSuggestionListFailureView::failureViewFitsTheList()
{
    QFETCH(QString, language);
    QFETCH(QSize, window);
    QFETCH(int, fieldTop);
    QFETCH(int, fieldWidth);
    QFETCH(int, cap);
    // Both settings come before the fixture, which copies the direction, and before the message,
    // whose texts are fetched in the current language.
    AppLocalizations::setCurrentLanguage(language);
    qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);

    QuoteToolSuggestionList::Options options = partnerListOptions();
    options.maxHeight = cap;
    ListFixture fixture(window, fieldTop, fieldWidth, options);
    const QString message = Tr::constantErrorFetchingPartnersData() + QStringLiteral(". ")
                            + Tr::constantPleaseCheckYourInternetConnectionAndRetry();
    // The message is captured by value but the fixture by reference, so the builder must not run
    // after the fixture is gone. The name "retry" given here is the one the test later searches
    // for.
    fixture.list->setRowsBuilder([&fixture, message] {
        return QList<QWidget *>{
            SuggestionSelectorCore::failurePanel(100, message, QStringLiteral("retry"), &fixture.window, [] {})};
    });
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    fixture.list->open();
    // The box may not exist yet when open() returns, so the pointer is tested before its
    // visibility, and QTRY_VERIFY keeps the event loop running meanwhile.
    QTRY_VERIFY(fixture.list->box() && fixture.list->box()->isVisible());
    VDPopupBox *box = fixture.list->box();

    // The name holds language, window size and field top, for instance
    // suggestion_failure_en_1280x720_120.png. The two rows with a top of 300 still get separate
    // pictures, as their window sizes differ. The result of save() is ignored, so an unwritable
    // folder does not fail the test.
    const QString shot = QDir::tempPath()
                         + QStringLiteral("/suggestion_failure_%1_%2x%3_%4.png")
                               .arg(language)
                               .arg(window.width())
                               .arg(window.height())
                               .arg(fieldTop);
    fixture.window.grab().save(shot);

    // The card keeps within the window and off the field.
    const QRect card = box->geometry();
    QVERIFY2(fixture.window.rect().contains(card),
             qPrintable(
                 QStringLiteral("card %1,%2 %3x%4").arg(card.x()).arg(card.y()).arg(card.width()).arg(card.height())));
    // The field sits inside the host, so its own position is relative to that; mapping it to the
    // window puts it in the coordinates the card is compared in.
    const QRect fieldRect(fixture.field->mapTo(&fixture.window, QPoint(0, 0)), fixture.field->size());
    QVERIFY(!card.intersects(fieldRect));
    // Nothing to scroll, and Retry and the message's every line inside the card's view.
    QCOMPARE(box->scrollArea()->verticalScrollBar()->maximum(), 0);
    QWidget *viewport = box->scrollArea()->viewport();
    auto *retry = box->findChild<QAbstractButton *>(QStringLiteral("retry"));
    QVERIFY(retry && retry->isVisibleTo(box));
    // Mapped into the viewport, a button that is partly scrolled out or clipped gets a rectangle
    // reaching past the viewport's own.
    const QRect retryRect(retry->mapTo(viewport, QPoint(0, 0)), retry->size());
    QVERIFY2(
        viewport->rect().contains(retryRect),
        qPrintable(QStringLiteral("retry bottom %1, view height %2").arg(retryRect.bottom()).arg(viewport->height())));
    auto *label = box->findChild<QLabel *>(QStringLiteral("message"));
    QVERIFY(label);
    // Wrapped text needs more height the narrower the label is, so the need is worked out at the
    // width the label really got. A lower label would cut off its last lines.
    const int needed = label->heightForWidth(label->width());
    QVERIFY2(label->height() >= needed,
             qPrintable(QStringLiteral("message %1 high, needs %2").arg(label->height()).arg(needed)));
}

void TestSuggestionListFailureView::rowsKeepTheirCap_data()
{
    QTest::addColumn<int>("fieldTop");
    QTest::addColumn<bool>("above");
    QTest::newRow("room below") << 120 << false;
    QTest::newRow("room above") << 600 << true;
}

// Ordinary rows stay within the list's cap and scroll there, on the side with the room.
void TestSuggestionListFailureView::rowsKeepTheirCap()
{
    QFETCH(int, fieldTop);
    QFETCH(bool, above);
    ListFixture fixture(QSize(1280, 720), fieldTop, 360, partnerListOptions());
    fixture.list->setRowsBuilder([] {
        QList<QWidget *> rows;
        // Thirty rows of 40 make 1200, well past the 340 cap, so the list has to scroll.
        for (int i = 0; i < 30; ++i) {
            auto *row = new QuoteToolSuggestionRow;
            row->setFixedHeight(40);
            rows.append(row);
        }
        return rows;
    });
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    fixture.list->open();
    QTRY_VERIFY(fixture.list->box() && fixture.list->box()->isVisible());
    const QRect card = fixture.list->box()->geometry();
    QCOMPARE(card.height(), 340);
    QVERIFY(fixture.window.rect().contains(card));
    // One comparison serves both rows: the card must end above the field's top when the field is
    // at 600, and must not when it is at 120.
    QCOMPARE(card.bottom() < fixture.field->mapTo(&fixture.window, QPoint(0, 0)).y(), above);
    QVERIFY(fixture.list->box()->scrollArea()->verticalScrollBar()->maximum() > 0);
}

QTEST_MAIN(TestSuggestionListFailureView)
#include "test_suggestion_list_failure_view.moc"
