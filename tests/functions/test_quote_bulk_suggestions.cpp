/*
 * Checks the steps behind a code suggestion in the bulk editor. filterAt() takes the word before
 * the caret, matching() lists the codes that answer it, and write() puts the chosen code into the
 * caret's line and returns the new text, the new caret and whether the list closes.
 * deprecationMessage() words the hint for a former code in the current interface language.
 */
#include "functions/quote_tool/quote_bulk_suggestions.h"
#include "l10n/app_localizations.h"

#include <QtTest>

// The bulk editor's suggestions: the caret's word that asks for codes, the codes that answer
// it, and the writing of a chosen code into the caret's line ("|" marks the caret).
class TestQuoteBulkSuggestions final : public QObject {
    Q_OBJECT
private:
    // The marker is one character and sits at the caret, so its index is still the caret's
    // position once it is removed. The text must contain a marker, since the index is used
    // unchecked.
    static std::pair<QString, int> caretText(QString marked)
    {
        const int caret = int(marked.indexOf(QLatin1Char('|')));
        marked.remove(caret, 1);
        return {marked, caret};
    }

private slots:
    void filterAndRows_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("rows");
        const QStringList none;
        QTest::newRow("a word") << "12 VS|"
                                << "VS" << QStringList{"VS100", "VS1000"};
        // "10" occurs inside VS100 and VS1000 but starts no word of a code, so it asks for
        // nothing.
        QTest::newRow("a word inside a code") << "10|"
                                              << "" << none;
        QTest::newRow("after a blank") << "VS100 |"
                                       << "" << none;
        QTest::newRow("start of a line") << "VS100 2\n|"
                                         << "" << none;
        // Only text before the caret counts; the "VS" after it is ignored.
        QTest::newRow("start of the text") << "|VS"
                                           << "" << none;
        // A match may start after the hyphen, as PRO does in AP-PRO. XVS2 is missing from the "VS"
        // rows because its VS follows a letter.
        QTest::newRow("second word of a code") << "PRO|"
                                               << "PRO" << QStringList{"AP-PRO"};
        QTest::newRow("mid line") << "VS1| 4\nAB"
                                  << "VS1" << QStringList{"VS100", "VS1000"};
    }
    void filterAndRows()
    {
        QFETCH(QString, marked);
        const auto [text, caret] = caretText(marked);
        const QString filter = QuoteBulkSuggestions::filterAt(text, caret);
        QTEST(filter, "filter");
        // An empty filter must give no rows at all, not the full list of codes.
        QTEST(QuoteBulkSuggestions::matching({"VS100", "AP-PRO", "VS1000", "XVS2"}, filter), "rows");
    }

    void writing_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("closes");
        // The blank after the code leaves the caret ready for a quantity.
        QTest::newRow("end, one word") << "A 1\nVS|"
                                       << "A 1\nVS100 |" << true;
        // Code and quantity are both there, so the line is complete and a new one is started.
        QTest::newRow("end, quantity and word") << "20 VS|"
                                                << "20 VS100\n|" << true;
        // The caret stands behind the quantity, yet the code replaces "VS" and the 20 is kept.
        QTest::newRow("end, word and quantity") << "VS 20|"
                                                << "VS100 20\n|" << true;
        QTest::newRow("end, three words stay") << "VS 20 X|"
                                               << "VS 20 X|" << true;
        // A line already follows, so no break is added and the caret goes to the end of its own
        // line.
        QTest::newRow("middle, word and quantity") << "VS| 4\nB 2"
                                                   << "VS100 4|\nB 2" << true;
        // The whole word is replaced, including the "S" behind the caret.
        QTest::newRow("first line of longer text") << "V|S\nB 2\nC 3"
                                                   << "VS100 |\nB 2\nC 3" << true;
        // The one row where the list stays open: the line held no word, and no blank is added
        // after the code.
        QTest::newRow("middle, empty line") << "A 1\n|\nB 2"
                                            << "A 1\nVS100|\nB 2" << false;
    }
    void writing()
    {
        QFETCH(QString, marked);
        QFETCH(QString, expected);
        const auto [text, caret] = caretText(marked);
        const auto [after, at] = caretText(expected);
        const QuoteBulkSuggestions::Written written = QuoteBulkSuggestions::write(text, caret, QStringLiteral("VS100"));
        QCOMPARE(written.text, after);
        QCOMPARE(written.caret, at);
        QTEST(written.closes, "closes");
    }

    // The former code comes first, the current one after it, in the interface language.
    void deprecationMessage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        const QString english = QStringLiteral("\"VS100-V1\" is deprecated, instead use \"VS100\"");
        QTest::newRow("no catalog") << QString() << english;
        QTest::newRow("en") << QStringLiteral("en") << english;
        QTest::newRow("ar") << QStringLiteral("ar")
                            << QStringLiteral("\"VS100-V1\" لم يعد مستخدمًا، استخدم بدلاً منه \"VS100\"");
        QTest::newRow("de") << QStringLiteral("de")
                            << QStringLiteral("\"VS100-V1\" ist veraltet, verwenden Sie stattdessen \"VS100\"");
    }
    // The current language outlives a single row, so each row sets or clears it before asking for
    // the message. With none set the text is English.
    void deprecationMessage()
    {
        QFETCH(QString, language);
        if (language.isEmpty())
            AppLocalizations::clearCurrent();
        else
            AppLocalizations::setCurrentLanguage(language);
        QTEST(QuoteBulkSuggestions::deprecationMessage(QStringLiteral("VS100"), QStringLiteral("VS100-V1")),
              "expected");
        AppLocalizations::clearCurrent();
    }
};

QTEST_MAIN(TestQuoteBulkSuggestions)
#include "test_quote_bulk_suggestions.moc"
