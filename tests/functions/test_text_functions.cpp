/*
 * Tests the text helpers against expected results: word-start search, accent folding,
 * highlighting, number formats, conversions, phone codes and password hashing. A slot ending in
 * _data fills a table, and Qt Test runs the slot of the same name without that ending once per
 * row, fetching the columns by name. Folding carries the search, so several tests check that the
 * folded, run-by-run and direct routes give equal answers. The enum tests fix both the names and
 * the numeric positions of the values.
 */
#include "functions/build_highlighted_text.h"
#include "functions/format_text.h"
#include "functions/hash_password.h"
#include "functions/phone_code_and_number_separator.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_conversions.h"
#include "functions/text_folding.h"

#include <QtTest>

using OptText = std::optional<QString>;
// Table columns are stored through Qt's meta type system, which this makes ready for the optional.
// A column can then hold nullopt, which containsQuery answers differently from an empty text.
Q_DECLARE_METATYPE(OptText)

// Text matching, highlighting, number texts and small conversions.
class TestTextFunctions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void containsQuery_data();
    void containsQuery();
    void searchCopy_data();
    void searchCopy();
    void searchCopyInRunsAgrees_data();
    void searchCopyInRunsAgrees();
    void oneCharacterFoldsAsInAText();
    void highlightedSpans_data();
    void highlightedSpans();
    void highlightedHtmlEscapes();
    void formatText_data();
    void formatText();
    void decimalRangeAndCurrency();
    void conversions();
    void presentText_data();
    void presentText();
    void timelineText_data();
    void timelineText();
    void enumerationOrder_data();
    void enumerationOrder();
    void webAddressForm_data();
    void webAddressForm();
    void phoneSeparator_data();
    void phoneSeparator();
    void hashPassword();
};

// A query that begins with a word character must begin at a word start of the text: the character
// before the hit must not be a word character. Letters, digits and underscore count as word
// characters, also outside the Latin script. Case, accents and outer blanks do not matter.
void TestTextFunctions::containsQuery_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptText>("query");
    QTest::addColumn<bool>("matches");
    QTest::newRow("absent query, empty text") << "" << OptText() << true;
    // The blank query becomes empty after trimming. An empty query needs a word start somewhere:
    // "abc" has one, while the empty text and "-- ." in the next rows have none.
    QTest::newRow("blank query, word text") << "abc" << OptText("  ") << true;
    QTest::newRow("empty query, empty text") << "" << OptText("") << false;
    QTest::newRow("empty query, punctuation only") << "-- ." << OptText("") << false;
    QTest::newRow("word start") << "Switch 24 port" << OptText("port") << true;
    QTest::newRow("inside a word") << "Transport" << OptText("port") << false;
    QTest::newRow("after hyphen") << "PoE-switch" << OptText("switch") << true;
    // The hit at index 1, inside "sport", is refused, so the search has to go on to the one at
    // index 6.
    QTest::newRow("later occurrence at a word start") << "sport port" << OptText("port") << true;
    QTest::newRow("digit after letter") << "sfp28" << OptText("28") << false;
    QTest::newRow("underscore is a word character") << "a_b" << OptText("b") << false;
    QTest::newRow("accent in query") << "Cafe Noir" << OptText("CAFÉ") << true;
    QTest::newRow("accent in text") << "Crème brûlée" << OptText("brulee") << true;
    QTest::newRow("trailing blank ignored") << "router x" << OptText("router   ") << true;
    QTest::newRow("dot is literal") << "v1x2" << OptText("1.2") << false;
    QTest::newRow("dot matches dot") << "v 1.2" << OptText("1.2") << true;
    // A query that begins with a sign has no word start to ask for, so it matches after a letter,
    // after a space and at the start of the text.
    QTest::newRow("hyphen query after letter") << "ab-cd" << OptText("-cd") << true;
    QTest::newRow("hyphen query after space") << "ab -cd" << OptText("-cd") << true;
    QTest::newRow("regex characters literal") << "a (b)" << OptText("(b") << true;
    QTest::newRow("sign query at the start") << "(555) 123 4567" << OptText("(555") << true;
    QTest::newRow("plus query at the start") << "+971 4 123" << OptText("+97") << true;
    QTest::newRow("plus query after a space") << "Tel +971 4 123" << OptText("+97") << true;
    QTest::newRow("sign query not in the text") << "971 4 123" << OptText("+97") << false;
    QTest::newRow("regex characters after word") << "a(b)" << OptText("(b") << true;
    QTest::newRow("cyrillic at start") << "Привет мир" << OptText("привет") << true;
    QTest::newRow("cyrillic after space") << "Привет мир" << OptText("мир") << true;
    QTest::newRow("cyrillic inside a word") << "Привет" << OptText("ивет") << false;
    QTest::newRow("arabic after space") << "مرحبا بالعالم" << OptText("بالعالم") << true;
    QTest::newRow("chinese after ascii letter") << "x中文" << OptText("中文") << false;
    QTest::newRow("chinese at start") << "中文 text" << OptText("中文") << true;
    QTest::newRow("no occurrence") << "abc" << OptText("xyz") << false;
    QTest::newRow("upper-case ascii text") << "VS-1234 SWITCH" << OptText("switch") << true;
    QTest::newRow("upper-case query inside a word") << "Transport" << OptText("PORT") << false;
    QTest::newRow("blanks around the text") << "  Router X  " << OptText("ROUTER") << true;
    QTest::newRow("blank inside the query") << "Switch 24 port " << OptText("24 PORT") << true;
    QTest::newRow("ascii query, accented text") << "Crème Brûlée" << OptText("BRULEE") << true;
    QTest::newRow("accented query, ascii text") << "CAFE NOIR" << OptText("café") << true;
    QTest::newRow("sign query in upper-case text") << "TEL (555) 12" << OptText("(555") << true;
}

void TestTextFunctions::containsQuery()
{
    QFETCH(QString, text);
    QFETCH(OptText, query);
    QFETCH(bool, matches);
    // An absent query is asked only here, because the folded form below takes a plain text. Both
    // copies are trimmed there since folding keeps outer blanks.
    QCOMPARE(StringAdvancedContains::containsQuery(text, query), matches);
    // The rule as first written, on copies folded beforehand, says the same.
    if (query)
        QCOMPARE(StringAdvancedContains::containsFoldedQuery(TextFolding::searchCopy(text).trimmed(),
                                                             TextFolding::searchCopy(*query).trimmed()),
                 matches);
}

using Spans = QList<HighlightedTextSpan>;
Q_DECLARE_METATYPE(Spans)

// The search copy of every search field: ASCII texts are only lower-cased (nothing to remove),
// others lose their accents; both give what the match compares.
void TestTextFunctions::searchCopy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("ascii code") << "VS-1234 Switch"
                                << "vs-1234 switch";
    QTest::newRow("ascii signs and blanks") << "  (555) +971_X "
                                            << "  (555) +971_x ";
    QTest::newRow("accented latin") << "Crème BRÛLÉE"
                                    << "creme brulee";
    QTest::newRow("ascii then one accent") << "VS-12 Café"
                                           << "vs-12 cafe";
    QTest::newRow("combining mark") << QString::fromUtf8("Cafe\u0301") << "cafe";
    QTest::newRow("cyrillic") << "Привет"
                              << "привет";
    QTest::newRow("arabic") << "مرحبا"
                            << "مرحبا";
}

void TestTextFunctions::searchCopy()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    // The two ways of folding must give the same copy. The queries in the loop are already
    // lower-case and free of accents, because containsFoldedQuery expects folded input.
    QCOMPARE(TextFolding::searchCopy(text), folded);
    QCOMPARE(TextFolding::searchCopyInRuns(text), folded);
    // The match on texts folded once agrees with the match that folds them itself.
    for (const QString &query :
         {QStringLiteral("vs"), QStringLiteral("cafe"), QStringLiteral("+97"), QStringLiteral("brulee")})
        QCOMPARE(StringAdvancedContains::containsFoldedQuery(TextFolding::searchCopy(text).trimmed(), query),
                 StringAdvancedContains::containsQuery(text, query));
}

// The copy folded run by run is the copy folded whole, also where a mark follows an ASCII base,
// characters compose or reorder, or a pair of surrogates stands between ASCII characters.
void TestTextFunctions::searchCopyInRunsAgrees_data()
{
    QTest::addColumn<QString>("text");
    // A with U+030A composes to one character, and so do < and = with U+0338. A run that began at
    // the mark, after the ASCII base, would miss that.
    QTest::newRow("mark on an ascii base") << QStringLiteral("A\u030A <\u0338 =\u0338 e\u0301x");
    QTest::newRow("marks to reorder") << QStringLiteral("a\u0327\u0301\u0316b o\u0308\u0304");
    // These pairs compose to one character although the second half has combining class 0, so a
    // nonzero class is not enough to tell where a run may be cut.
    QTest::newRow("spacing marks") << QStringLiteral("\u0B47\u0B3E \u0CBF\u0CD5 \u0DD9\u0DCF");
    QTest::newRow("hangul jamo") << QStringLiteral("x\u1100\u1161\u11A8y \uAC00\u11A8");
    // Characters above U+FFFF take two QChars. A cut between the two would leave halves that are
    // no characters.
    QTest::newRow("surrogates") << QStringLiteral("a\U0001F600b\U0001D15E\U0001D165c");
    QTest::newRow("case and dots") << QStringLiteral("\u0130stanbul \u01C5 \u1E9E \u03A3\u0391\u03A3 \u212B");
    QTest::newRow("markup") << QStringLiteral(
        "<p class=\"caf\u00e9\">Caf\u00e9 &amp; cr\u00e8me</p><b>\u00c9t\u00e9</b>");
    QTest::newRow("only accents") << QStringLiteral("\u00e9\u00e8\u00ea\u0301\u0301");
}

void TestTextFunctions::searchCopyInRunsAgrees()
{
    QFETCH(QString, text);
    QCOMPARE(TextFolding::searchCopyInRuns(text), TextFolding::searchCopy(text));
    // Repeating puts the end of the text before its start, which adds 49 joints that the single
    // text lacks.
    const QString repeated = text.repeated(50);
    QCOMPARE(TextFolding::searchCopyInRuns(repeated), TextFolding::searchCopy(repeated));
}

// A text of one character is folded as that character is inside a longer text (where the
// transliterator always runs), for every character of the basic plane: those without accents are
// left as they are without it.
void TestTextFunctions::oneCharacterFoldsAsInAText()
{
    // Failures are counted and just the first one is kept, so the test covers the whole range and
    // ends with one message.
    int mismatches = 0;
    QString first;
    // The counter must be wider than 16 bits: a char16_t could never exceed 0xFFFF and the loop
    // would not end.
    for (char32_t u = 0x80; u <= 0xFFFF; ++u) {
        const QChar c{char16_t(u)};
        if (c.isSurrogate())
            continue;
        // No character composes with a following "e", nor moves past it.
        const QString inText = TextFolding::removeAccents(QString(c) + QLatin1Char('e'));
        const QString alone = TextFolding::removeAccents(QString(c));
        // For U+00E9 the text "ée" folds to "ee"; without the final e that is "e", the same as é
        // alone. endsWith is asked first because chopped(1) needs at least one character.
        if (!inText.endsWith(QLatin1Char('e')) || inText.chopped(1) != alone) {
            if (mismatches++ == 0)
                first = QString::number(uint(u), 16);
        }
    }
    QVERIFY2(mismatches == 0, qPrintable(QStringLiteral("%1 characters, first U+%2").arg(mismatches).arg(first)));
}

void TestTextFunctions::highlightedSpans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<Spans>("spans");
    QTest::newRow("empty query") << " Hello "
                                 << "" << Spans{{"Hello", false}};
    QTest::newRow("start and end, no closing span") << "AbxAb"
                                                    << "ab" << Spans{{"Ab", true}, {"x", false}, {"Ab", true}};
    // Highlighting does not ask for a word start, unlike containsQuery: "port" is found at index 5
    // of "transport".
    QTest::newRow("inside a word, rest kept") << "transport hub"
                                              << "port" << Spans{{"trans", false}, {"port", true}, {" hub", false}};
    QTest::newRow("no occurrence") << "abc"
                                   << "z" << Spans{{"abc", false}};
    // The query matches in folded form but the span is cut from the original, so case and accents
    // stay as written.
    QTest::newRow("accented text cut in place") << "Crème"
                                                << "creme" << Spans{{"Crème", true}};
    // In the folded text "me" starts at index 3, in the original at index 4, because the combining
    // accent takes a place of its own. The cut must follow the original, or the accent would go to
    // the highlighted span.
    QTest::newRow("decomposed accent stays inside the cut")
        << QString::fromUtf8("Cre\u0300me x") << "me"
        << Spans{{QString::fromUtf8("Cre\u0300"), false}, {"me", true}, {" x", false}};
    QTest::newRow("ascii cased, dash kept")
        << QString::fromUtf8("Co \u2013 GERMANY") << "germ"
        << Spans{{QString::fromUtf8("Co \u2013 "), false}, {"GERM", true}, {"ANY", false}};
    QTest::newRow("ligature folds wider")
        << QString::fromUtf8("\u0130x") << "x" << Spans{{QString::fromUtf8("\u0130"), false}, {"x", true}};
}

void TestTextFunctions::highlightedSpans()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(Spans, spans);
    QCOMPARE(buildHighlightedText(text, query), spans);
}

void TestTextFunctions::highlightedHtmlEscapes()
{
    // The angle brackets of the text are escaped so that "<b>" shows as text and does not become a
    // tag. The colour passed in becomes the text colour of the hit, not its background.
    const QString html =
        highlightedTextHtml(buildHighlightedText(QStringLiteral("<b>ab"), QStringLiteral("ab")), QColor(Qt::red));
    QCOMPARE(html, QStringLiteral("&lt;b&gt;<span style=\"background-color:#ffffaa;color:#ff0000;\">ab</span>"));
}

// Quantities and amounts follow different rules. A quantity must be whole, is grouped by three
// digits and then by two, and ignores both locale and decimalRange. An amount is read and written
// in the locale with exactly decimalRange decimals. A text that does not fit its kind comes back
// unchanged.
void TestTextFunctions::formatText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimalRange");
    QTest::addColumn<bool>("isQuantity");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("N/A stays") << "N/A" << 2 << false << "en_US"
                               << "N/A";
    QTest::newRow("N/A quantity stays") << "N/A" << 2 << true << "en_US"
                                        << "N/A";
    QTest::newRow("quantity groups 3 then 2") << "1234567" << 2 << true << "en_US"
                                              << "12,34,567";
    QTest::newRow("quantity small") << "999" << 2 << true << "de_DE"
                                    << "999";
    QTest::newRow("quantity ignores locale") << "123456" << 2 << true << "de_DE"
                                             << "1,23,456";
    QTest::newRow("quantity negative") << "-1234" << 2 << true << "en_US"
                                       << "-1,234";
    QTest::newRow("quantity not whole stays") << "12.5" << 2 << true << "en_US"
                                              << "12.5";
    QTest::newRow("amount two decimals") << "1234.5" << 2 << false << "en_US"
                                         << "1,234.50";
    QTest::newRow("amount no decimals") << "12" << 0 << false << "en_US"
                                        << "12";
    // The text is read as 1234567.891, rounded to 1234567.89 and grouped again, by threes and not
    // as a quantity would be.
    QTest::newRow("amount grouping removed first") << "1,234,567.891" << 2 << false << "en_US"
                                                   << "1,234,567.89";
    // 2.5 has an exact binary form, so a formatter that rounds halves to even would give 2, not
    // the expected 3.
    QTest::newRow("amount rounds half up") << "2.5" << 0 << false << "en_US"
                                           << "3";
    QTest::newRow("amount one decimal") << "7" << 1 << false << "en_US"
                                        << "7.0";
    // In de_DE the dot groups and the comma marks decimals, so the input means 1234.5.
    QTest::newRow("amount german locale") << "1.234,5" << 2 << false << "de_DE"
                                          << "1.234,50";
    QTest::newRow("empty stays") << "" << 2 << false << "en_US"
                                 << "";
    QTest::newRow("dash stays") << "-" << 2 << false << "en_US"
                                << "-";
    QTest::newRow("letters after number stay") << "12abc" << 2 << false << "en_US"
                                               << "12abc";
    QTest::newRow("two separators stay") << "1.2.3" << 2 << false << "en_US"
                                         << "1.2.3";
}

void TestTextFunctions::formatText()
{
    QFETCH(QString, text);
    QFETCH(int, decimalRange);
    QFETCH(bool, isQuantity);
    QFETCH(QString, locale);
    QFETCH(QString, formatted);
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide. The braces fill decimal range, quantity flag and locale by position.
    QCOMPARE(::formatText(text, {decimalRange, isQuantity, locale}), formatted);
}

void TestTextFunctions::decimalRangeAndCurrency()
{
    // Zeros at the end do not count: "12.00" needs 0 decimals and "12.50" needs 1. With two dots
    // the digits after the last one count, so "1.2.35" gives 2.
    const QList<std::pair<QString, int>> ranges{{"12", 0},    {"12.00", 0}, {"12.0", 0},   {"12.5", 1},
                                                {"12.50", 1}, {"12.55", 2}, {"1.2.35", 2}, {"", 0}};
    for (const auto &[text, range] : ranges)
        QVERIFY2(TextConversions::getDecimalRange(text) == range, qPrintable(text));
    QCOMPARE(TextConversions::getCurrencyEnum(QStringLiteral("USD")), VDCurrencyEnum::usd);
    QCOMPARE(TextConversions::getCurrencyEnum(QStringLiteral("¥")), VDCurrencyEnum::rmb);
    QCOMPARE(TextConversions::getCurrencyEnum(QStringLiteral("Rmb")), VDCurrencyEnum::rmb);
    QCOMPARE(TextConversions::getCurrencyEnum(QStringLiteral("₹")), VDCurrencyEnum::inr);
    QCOMPARE(TextConversions::getCurrencyEnum(QStringLiteral("AED")), VDCurrencyEnum::aed);
    // An unknown code and an absent one both fall back to usd.
    QCOMPARE(TextConversions::getCurrencyEnum(QStringLiteral("eur")), VDCurrencyEnum::usd);
    QCOMPARE(TextConversions::getCurrencyEnum(std::nullopt), VDCurrencyEnum::usd);
}

void TestTextFunctions::conversions()
{
    QCOMPARE(TextConversions::removeCommaDilimitter(QStringLiteral("1,234,5")), QStringLiteral("12345"));
    // "1" counts as true; "0", a null text and even "true" do not.
    QVERIFY(TextConversions::toBool(QStringLiteral("1")));
    QVERIFY(!TextConversions::toBool(QStringLiteral("0")));
    QVERIFY(!TextConversions::toBool(QString()));
    QVERIFY(!TextConversions::toBool(QStringLiteral("true")));
    // 0.5 * 255 is 127.5 and 0.125 * 255 is 31.875; the results 128 and 32 show that alpha is
    // rounded, not cut. rgb() leaves alpha out, so the third check is about the colour alone.
    QCOMPARE(TextConversions::withColorOpacity(Qt::red, 0.5).alpha(), 128);
    QCOMPARE(TextConversions::withColorOpacity(Qt::red, 0.125).alpha(), 32);
    QCOMPARE(TextConversions::withColorOpacity(QColor(1, 2, 3), 0.5).rgb(), QColor(1, 2, 3).rgb());
    QCOMPARE(TextConversions::getTimelineString(GraphAnalysisTimelineFilterEnum::ytd), QStringLiteral("YTD"));
    QCOMPARE(TextConversions::getTimelineString(GraphAnalysisTimelineFilterEnum::m6), QStringLiteral("6M"));
    QCOMPARE(TextConversions::getTimelineString(GraphAnalysisTimelineFilterEnum::q3), QStringLiteral("Q3"));
    QCOMPARE(TextConversions::getTimelineString(GraphAnalysisTimelineFilterEnum::y5), QStringLiteral("5Y"));
    QCOMPARE(enumText(ShareTypeEnum::whatsapp), QStringLiteral("ShareTypeEnum.whatsapp"));
    // The enumerator ends in an underscore because default is a C++ keyword; the text form drops
    // it.
    QCOMPARE(enumText(MyOrderMatrixOrderTimeViewEnum::default_),
             QStringLiteral("MyOrderMatrixOrderTimeViewEnum.default"));
    QCOMPARE(static_cast<int>(VDCurrencyEnum::inr), 3);
    QCOMPARE(static_cast<int>(GraphAnalysisTimelineFilterEnum::y5), 10);
}

void TestTextFunctions::presentText_data()
{
    QTest::addColumn<OptText>("text");
    QTest::addColumn<OptText>("present");
    QTest::newRow("absent") << OptText() << OptText();
    // A present text that is empty after trimming counts as absent, and so does the word null in
    // lower case.
    QTest::newRow("empty") << OptText(QString()) << OptText();
    QTest::newRow("blank") << OptText(QStringLiteral(" \t\n")) << OptText();
    QTest::newRow("stored null") << OptText(QStringLiteral("null")) << OptText();
    QTest::newRow("null with spaces") << OptText(QStringLiteral("  null ")) << OptText();
    QTest::newRow("other case is a text") << OptText(QStringLiteral("Null")) << OptText(QStringLiteral("Null"));
    QTest::newRow("null in a word") << OptText(QStringLiteral("nullable")) << OptText(QStringLiteral("nullable"));
    // Trimming serves the decision alone; the text returned keeps its blanks.
    QTest::newRow("kept untrimmed") << OptText(QStringLiteral(" a b ")) << OptText(QStringLiteral(" a b "));
}

void TestTextFunctions::presentText()
{
    QFETCH(OptText, text);
    QFETCH(OptText, present);
    QCOMPARE(TextConversions::presentText(text), present);
}

void TestTextFunctions::timelineText_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("text");
    // The position in this list is the enum value, so the order matters: 0 is YTD and 10 is 5Y.
    // The column holds an int, which the test casts back to the enum.
    const QStringList texts{"YTD", "1M", "3M", "6M", "Q1", "Q2", "Q3", "Q4", "1Y", "3Y", "5Y"};
    for (int i = 0; i < texts.size(); ++i)
        QTest::newRow(qPrintable(enumText(static_cast<GraphAnalysisTimelineFilterEnum>(i)))) << i << texts.at(i);
}

void TestTextFunctions::timelineText()
{
    QFETCH(int, preset);
    QFETCH(QString, text);
    QCOMPARE(TextConversions::getTimelineString(static_cast<GraphAnalysisTimelineFilterEnum>(preset)), text);
}

namespace {
// Names the values 0 to count - 1 of an enum by what follows the first dot:
// "ShareTypeEnum.whatsapp" would give "whatsapp". The caller sets count, so when an enum grows,
// its row needs the new count as well as the new name.
template<typename E>
QStringList valueTexts(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << enumText(static_cast<E>(i)).section(QLatin1Char('.'), 1);
    return texts;
}
} // namespace

// Features pick these values by position (tabs, columns, menus): the order is binding.
void TestTextFunctions::enumerationOrder_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ProductPriceFormatEnum")
        << valueTexts<ProductPriceFormatEnum>(4) << QStringList{"l3", "l2", "l1", "volume"};
    QTest::newRow("QTGlobalPriceFormatEnum")
        << valueTexts<QTGlobalPriceFormatEnum>(2) << QStringList{"level", "volume"};
    QTest::newRow("VDCurrencyEnum") << valueTexts<VDCurrencyEnum>(4) << QStringList{"usd", "aed", "rmb", "inr"};
    QTest::newRow("GraphAnalysisTimelineFilterEnum")
        << valueTexts<GraphAnalysisTimelineFilterEnum>(11)
        << QStringList{"ytd", "m1", "m3", "m6", "q1", "q2", "q3", "q4", "y1", "y3", "y5"};
    QTest::newRow("CustomerAnalysisTypeEnum")
        << valueTexts<CustomerAnalysisTypeEnum>(2) << QStringList{"order", "quote"};
    QTest::newRow("AnalysisViewTypeEnum") << valueTexts<AnalysisViewTypeEnum>(2) << QStringList{"graph", "table"};
    QTest::newRow("AnalysisGraphDataOptionTypeEnum") << valueTexts<AnalysisGraphDataOptionTypeEnum>(4)
                                                     << QStringList{"valueNum", "volumeNum", "valuePer", "volumePer"};
    QTest::newRow("MyOrderMatrixOrderTimeViewEnum")
        << valueTexts<MyOrderMatrixOrderTimeViewEnum>(4) << QStringList{"default", "dates", "weeks", "months"};
}

void TestTextFunctions::enumerationOrder()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, expected);
    QCOMPARE(values, expected);
}

// The two answers are separate. The form column accepts web addresses with or without a scheme,
// while the valid column also accepts the loopback and mailto rows, which do not have that form.
void TestTextFunctions::webAddressForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("form");
    QTest::addColumn<bool>("valid");
    QTest::newRow("https with path") << "https://example.com/a/b" << true << true;
    QTest::newRow("bare host") << "www.example.com" << true << true;
    QTest::newRow("mixed case scheme") << "HtTpS://example.org" << true << true;
    QTest::newRow("with port") << "http://example.com:8080" << true << true;
    QTest::newRow("no dot") << "localhost" << false << false;
    QTest::newRow("loopback address launchable") << "http://127.0.0.1:18765/x" << false << true;
    QTest::newRow("mailto launchable") << "mailto:a@b.example" << false << true;
    QTest::newRow("spaces") << "not a url" << false << false;
}

void TestTextFunctions::webAddressForm()
{
    QFETCH(QString, text);
    QFETCH(bool, form);
    QFETCH(bool, valid);
    QCOMPARE(TextConversions::hasWebAddressForm(text), form);
    QCOMPARE(TextConversions::isValidURL(text), valid);
}

// The expected number stands before the expected code. A code that is found is returned with its
// plus even when the text has none, as in the bare code row.
void TestTextFunctions::phoneSeparator_data()
{
    QTest::addColumn<OptText>("phone");
    QTest::addColumn<OptText>("number");
    QTest::addColumn<OptText>("code");
    QTest::newRow("absent") << OptText() << OptText() << OptText();
    QTest::newRow("short text kept, no code") << OptText(" 123456789 ") << OptText("123456789") << OptText();
    QTest::newRow("code with plus and space") << OptText("+971 501234567") << OptText("501234567") << OptText("+971");
    QTest::newRow("bare code") << OptText("971501234567") << OptText("501234567") << OptText("+971");
    // Just the leading code may go. Removing each "91" would eat the number itself, which is made
    // of them.
    QTest::newRow("code digits again in number")
        << OptText("+91 9191919191") << OptText("9191919191") << OptText("+91");
    QTest::newRow("first country in list order wins")
        << OptText("+1 2025550123") << OptText("2025550123") << OptText("+1");
    // The text starts with the digit of +1, but without the plus that one digit does not count as
    // a code, so the text stays whole.
    QTest::newRow("one-digit bare code never matches") << OptText("12025550123") << OptText("12025550123") << OptText();
    QTest::newRow("no country") << OptText("00999 12345678") << OptText("00999 12345678") << OptText();
}

void TestTextFunctions::phoneSeparator()
{
    QFETCH(OptText, phone);
    QFETCH(OptText, number);
    QFETCH(OptText, code);
    const QStringList codes{QStringLiteral("+1"), QStringLiteral("+971"), QStringLiteral("+91"), QStringLiteral("")};
    // The braces give the number first and the code second. The extra parentheses keep the comma
    // inside them from splitting the macro arguments.
    QCOMPARE(phoneCodeAndNumberSeparator(phone, codes), (PhoneCodeAndNumber{number, code}));
}

void TestTextFunctions::hashPassword()
{
    // A null text hashes like empty input. Both expected values are SHA-256 digests in lower-case
    // hex.
    QCOMPARE(::hashPassword(QString()),
             QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    QCOMPARE(::hashPassword(QStringLiteral("abc")),
             QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // Another normal form of the same text is another text.
    QVERIFY(::hashPassword(QString::fromUtf8("\u00e9")) != ::hashPassword(QString::fromUtf8("e\u0301")));
}

// The generated .moc code needs the full class, which is defined in this source file, so its
// include has to come after the class.
QTEST_MAIN(TestTextFunctions)
#include "test_text_functions.moc"
