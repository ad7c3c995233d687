/*
 * Builds ProductHighlightsView from a small worked product, triggers its copy commands and reads
 * the clipboard to see exactly what was written. The sections present in the product decide the
 * title, the menu button and the copied text, so one test varies them by row.
 * ProductHighlightsText::decodePoints is also called directly, because points it can't decode make
 * the full copy fail. Language and clipboard are shared by the whole process, so the tests depend
 * on init() and on known clipboard contents.
 */
#include "l10n/app_localizations.h"
#include "notification_recorder.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/products/product_highlights_text.h"
#include "widgets/products/product_highlights_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QtTest>

namespace {
SoftwareSpecificationLocalModel entry(const QString &type, const QString &data)
{
    SoftwareSpecificationLocalModel e;
    e.type = type;
    e.data = data;
    return e;
}

// The worked example: part code P, description D, two hardware texts, three software entries.
ProductLocalModelV2 example()
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("p");
    p.partcode = QStringLiteral("P");
    p.onelineDescription = QStringLiteral("D");
    p.hardwareSpecification = QStringList{"Fanless", "Rack mount"};
    // The first heading does not appear in the expected copy. The points entry holds its list as
    // JSON text, which has to be decoded before the bullets can be written.
    p.softwareSpecification = QList<SoftwareSpecificationLocalModel>{
        entry("heading2", "Skipped"), entry("heading2", "Management"), entry("points", R"(["SNMP","Web UI"])")};
    return p;
}

// The line breaks count too. In the full copy two empty lines follow the hardware bullets and one
// closes the text, while a copy of the hardware section alone ends right after its last bullet.
// The full stops are added by the copy; the stored texts have none.
const QString kWorkedCopy =
    QStringLiteral("*P*\nD\n\n*HARDWARE HIGHLIGHTS:*\n\n\u2022 Fanless.\n\u2022 Rack mount.\n\n\n"
                   "*SOFTWARE HIGHLIGHTS:*\n\n# *Management*\n\u2022 SNMP.\n\u2022 Web UI.\n\n");
} // namespace

// The highlights: what they show, and the texts Copy puts on the clipboard.
class TestProductHighlightsView final : public QObject {
    Q_OBJECT
private slots:
    // headersUnderArabic() changes the language for the whole process, so without this reset the
    // tests after it would meet Arabic titles.
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("en")); }

    void fullCopyIsTheWorkedExample()
    {
        NotificationRecorder notices;
        // The host is declared before the view so that it is destroyed after it; the view receives
        // a pointer to it.
        QScrollArea host;
        ProductHighlightsView view(example(), &host);
        QCOMPARE(view.title(), QStringLiteral("Product Highlights"));
        // The menu button is there because the product has both sections; with a single section it
        // must be missing.
        QVERIFY(view.menuButton());
        view.onCopyPrimaryPressed();
        QCOMPARE(QGuiApplication::clipboard()->text(), kWorkedCopy);
        // The notice is waited for, since it may arrive only once the event loop runs.
        QTRY_COMPARE(notices.lastBody(NotificationType::success), QStringLiteral("Copied Product Highlights"));
    }

    // The full copy speaks the language; a section copy always writes the English header.
    void headersUnderArabic()
    {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ar"));
        const AppLocalizations *ar = AppLocalizations::current();
        // If the Arabic text were missing or equal to the English one, the checks below would
        // prove nothing.
        QVERIFY(ar && ar->constantHARDWAREHIGHLIGHTS() != QLatin1String("HARDWARE HIGHLIGHTS"));
        QScrollArea host;
        ProductHighlightsView view(example(), &host);
        QCOMPARE(view.title(), ar->constantProductHighlights());
        view.onCopyPrimaryPressed();
        const QString full = QGuiApplication::clipboard()->text();
        QVERIFY(full.contains(QLatin1Char('*') + ar->constantHARDWAREHIGHLIGHTS() + QStringLiteral(":*")));
        QVERIFY(full.contains(QLatin1Char('*') + ar->constantSOFTWAREHIGHLIGHTS() + QStringLiteral(":*")));
        view.copyHighlight(ProductHighlightsEnum::hardware);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("*P*\nD\n\n*HARDWARE HIGHLIGHTS:*\n\n\u2022 Fanless.\n\u2022 Rack mount.\n"));
        view.copyHighlight(ProductHighlightsEnum::software);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("*P*\nD\n\n*SOFTWARE HIGHLIGHTS:*")));
    }

    void sectionsDecideTitleAndCopy_data()
    {
        QTest::addColumn<bool>("hardware");
        QTest::addColumn<int>("software"); // entries, the first one skipped
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("copy");
        QTest::newRow("hardware only") << true << 0 << "D"
                                       << "Hardware Highlights"
                                       << "*P*\nD\n\n*HARDWARE HIGHLIGHTS:*\n\n\u2022 Fanless.\n\u2022 Rack mount.\n";
        // The only entry left is the skipped heading, so the copy holds the section header with
        // nothing beneath it.
        QTest::newRow("one software entry") << false << 1 << "D"
                                            << "Software Highlights"
                                            << "*P*\nD\n\n*SOFTWARE HIGHLIGHTS:*\n\n";
        // The stored word "null" counts as an empty description: its line stays in the copy but is
        // blank.
        QTest::newRow("stored null description")
            << true << 0 << "null"
            << "Hardware Highlights"
            << "*P*\n\n\n*HARDWARE HIGHLIGHTS:*\n\n\u2022 Fanless.\n\u2022 Rack mount.\n";
        QTest::newRow("nothing") << false << 0 << "D"
                                 << ""
                                 << "";
    }
    void sectionsDecideTitleAndCopy()
    {
        QFETCH(bool, hardware);
        QFETCH(int, software);
        QFETCH(QString, description);
        QFETCH(QString, title);
        QFETCH(QString, copy);
        ProductLocalModelV2 p = example();
        p.onelineDescription = description;
        if (!hardware)
            p.hardwareSpecification = QStringList();
        // Keeps the first entries only. With 0 the list is present but empty, which must count as
        // no software section.
        p.softwareSpecification = p.softwareSpecification->mid(0, software);
        QScrollArea host;
        ProductHighlightsView view(p, &host);
        // A product without highlights has no header, so the title and copy checks are left out
        // for that row.
        if (title.isEmpty()) {
            QCOMPARE(view.sectionCount(), 0);
            QVERIFY(!view.header());
            return;
        }
        QCOMPARE(view.title(), title);
        QVERIFY(!view.menuButton());
        QCOMPARE(view.copyTooltip(), QStringLiteral("Copy ") + title);
        // Without clearing, text left by an earlier copy could satisfy the comparison even if this
        // copy wrote nothing.
        QGuiApplication::clipboard()->clear();
        view.onCopyPrimaryPressed();
        QCOMPARE(QGuiApplication::clipboard()->text(), copy);
    }

    // Points with escaped quotes decode; points that are no list of texts make the copy fail
    // and leave the clipboard as it was.
    void pointsDecodeOrTheCopyFails()
    {
        // The raw string keeps the backslashes, so the decoder gets \" where plain JSON would have
        // a bare quote.
        QCOMPARE(
            ProductHighlightsText::decodePoints(QStringLiteral(R"([\"SNMP v3\",\"Web UI\"])")).value_or(QStringList()),
            (QStringList{"SNMP v3", "Web UI"}));
        // One number among the texts rejects the whole list; "a" is not returned on its own.
        QVERIFY(!ProductHighlightsText::decodePoints(QStringLiteral(R"(["a", 2])")));
        ProductLocalModelV2 p = example();
        (*p.softwareSpecification)[2] = entry("points", "not a list");
        NotificationRecorder notices;
        // A known text makes it visible that the failed copy writes nothing, not even the hardware
        // part.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QScrollArea host;
        ProductHighlightsView view(p, &host);
        view.onCopyPrimaryPressed();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QTRY_COMPARE(notices.lastBody(NotificationType::error), QStringLiteral("Failed to Copy"));
        // The bad points belong to the software section, so the hardware section of the same view
        // can still be copied.
        view.copyHighlight(ProductHighlightsEnum::hardware);
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Fanless")));
    }
};

QTEST_MAIN(TestProductHighlightsView)
#include "test_product_highlights_view.moc"
