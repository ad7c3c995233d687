#include "l10n/caption_word_order.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_key_table.h"
#include "l10n/text_accessors.h"

#include <QTextLayout>
#include <QtTest>

// Joined captions are made of the catalog's own texts, so each row names the keys it joins and
// the language it is read in.
class TestCaptionWordOrder final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AppLocalizations::clearCurrent(); }

    void joinsInTheLanguagesOrder_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("qualifierKey");
        QTest::addColumn<QString>("headKey");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en General Settings")
            << u"en"_qs << u"constantGeneral"_qs << u"sidebarTileSettings"_qs << u"General Settings"_qs;
        QTest::newRow("en Date Range") << u"en"_qs << u"constantDate"_qs << u"constantRange"_qs << u"Date Range"_qs;
        QTest::newRow("en Business Manager")
            << u"en"_qs << u"constantBusiness"_qs << u"constantManager"_qs << u"Business Manager"_qs;
        // An adjective follows its head, which keeps its article.
        QTest::newRow("ar General Settings")
            << u"ar"_qs << u"constantGeneral"_qs << u"sidebarTileSettings"_qs << u"الإعدادات عام"_qs;
        // A definite noun owns the head, which then drops its article.
        QTest::newRow("ar Date Range") << u"ar"_qs << u"constantDate"_qs << u"constantRange"_qs << u"نطاق التاريخ"_qs;
        QTest::newRow("ar Business Manager")
            << u"ar"_qs << u"constantBusiness"_qs << u"constantManager"_qs << u"مدير الأعمال"_qs;
        QTest::newRow("ar Sales User") << u"ar"_qs << u"constantSales"_qs << u"constantUser"_qs
                                       << u"مستخدم المبيعات"_qs;
        QTest::newRow("ar Sales Dept: a head without article")
            << u"ar"_qs << u"constantSales"_qs << u"constantDept"_qs << u"قسم المبيعات"_qs;
        QTest::newRow("fr Date Range") << u"fr"_qs << u"constantDate"_qs << u"constantRange"_qs
                                       << u"Plage Date du jour"_qs;
        QTest::newRow("de Date Range keeps the English order")
            << u"de"_qs << u"constantDate"_qs << u"constantRange"_qs << u"Datum Bereich"_qs;
    }
    void joinsInTheLanguagesOrder()
    {
        QFETCH(QString, language);
        QFETCH(QString, qualifierKey);
        QFETCH(QString, headKey);
        QFETCH(QString, expected);
        AppLocalizations::setCurrentLanguage(language);
        const AppLocalizations *catalog = AppLocalizations::current();
        QVERIFY(catalog);
        const std::optional<QString> qualifier = AppLocalizationsKeyTable::text(*catalog, qualifierKey);
        const std::optional<QString> head = AppLocalizationsKeyTable::text(*catalog, headKey);
        QVERIFY(qualifier && head);
        QCOMPARE(CaptionWordOrder::join(*qualifier, *head), expected);
    }

    void aNameInAnotherScriptOwnsTheHead()
    {
        AppLocalizations::setCurrentLanguage(u"ar"_qs);
        QCOMPARE(CaptionWordOrder::join(u"AM"_qs, Tr::constantUser()), u"مستخدم AM"_qs);
        AppLocalizations::setCurrentLanguage(u"en"_qs);
        QCOMPARE(CaptionWordOrder::join(u"AM"_qs, Tr::constantUser()), u"AM User"_qs);
    }

    void rowNumbersKeepTheirStopAfterTheDigits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en") << u"en"_qs << 1 << u"1."_qs;
        QTest::newRow("de") << u"de"_qs << 12 << u"12."_qs;
        QTest::newRow("ar: marked left to right") << u"ar"_qs << 3 << u"\u200E3.\u200E"_qs;
    }
    void rowNumbersKeepTheirStopAfterTheDigits()
    {
        QFETCH(QString, language);
        QFETCH(int, position);
        QFETCH(QString, expected);
        QCOMPARE(CaptionWordOrder::rowNumber(position, language), expected);
    }

    // What the reader sees: laid out in a right-to-left paragraph, the stop stays to the right
    // of the digits.
    void rowNumberReadsOneDotAfterItsDigitsRightToLeft()
    {
        QTextLayout plain(u"1."_qs);
        QTextLayout marked(CaptionWordOrder::rowNumber(1, u"ar"_qs));
        for (QTextLayout *layout : {&plain, &marked}) {
            QTextOption option;
            option.setTextDirection(Qt::RightToLeft);
            layout->setTextOption(option);
            layout->beginLayout();
            layout->createLine();
            layout->endLayout();
        }
        const auto stopIsRightOfDigit = [](const QTextLayout &layout, int digit, int stop) {
            const QTextLine line = layout.lineAt(0);
            return line.cursorToX(stop) > line.cursorToX(digit);
        };
        // Visual order: cursor positions before the digit and before the stop.
        QVERIFY(!stopIsRightOfDigit(plain, 0, 1));
        QVERIFY(stopIsRightOfDigit(marked, 1, 2));
    }
    // A required label laid out as a label shows it (direction taken from the text): the "*"
    // stands after the label in reading order, at its right end left to right and at its left
    // end right to left, also for a label that starts with a Latin word.
    void requiredMarkFollowsTheLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("en, Latin label") << u"en"_qs << u"WhatsApp"_qs;
        QTest::newRow("ar, Latin label") << u"ar"_qs << u"WhatsApp"_qs;
        QTest::newRow("ar, Arabic label") << u"ar"_qs << u"\u0627\u0644\u0627\u0633\u0645"_qs;
    }
    void requiredMarkFollowsTheLabel()
    {
        QFETCH(QString, language);
        QFETCH(QString, label);
        const QString text = CaptionWordOrder::required(label, language);
        QCOMPARE(text.right(1), u"*"_qs);
        QCOMPARE(text.chopped(1).remove(QChar(0x200F)), label);
        QTextLayout layout(text);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QTextLine line = layout.lineAt(0);
        const int star = int(text.size()) - 1;
        const int first = int(text.indexOf(label));
        qreal left = line.cursorToX(first), right = left;
        for (int i = first; i <= star; ++i) {
            left = qMin(left, line.cursorToX(i));
            right = qMax(right, line.cursorToX(i));
        }
        if (language == u"ar"_qs)
            QVERIFY2(line.cursorToX(star) <= left + 0.5, "the mark should stand at the left end");
        else
            QVERIFY2(line.cursorToX(star) >= right - 0.5, "the mark should stand at the right end");
    }
};

QTEST_MAIN(TestCaptionWordOrder)
#include "test_caption_word_order.moc"
