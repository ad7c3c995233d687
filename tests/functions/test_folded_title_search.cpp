/*
 * Compares, query by query, the title positions a search with a memory returns with those of a
 * plain loop over all titles. One search object lives through a whole data row, so hits kept from
 * one call can affect the next, and the order of the calls is part of the test. A second test
 * changes the titles between two calls.
 */
#include "functions/folded_title_search.h"
#include "functions/string_advanced_contains.h"

#include <QtTest>

// The suggestion titles matched over folded copies, narrowing the last hits while the query grows,
// held against the field's one match (StringAdvancedContains::containsQuery) over the same titles:
// typed letter by letter and taken back, and pasted whole.
namespace {

// Besides case, accents and punctuation, these include a lone combining accent, a null string,
// blanks alone and a zero character in the middle, where folding or length handling could go
// astray.
const QStringList kTitleSamples{QStringLiteral("VS-1024"),
                                QStringLiteral("vs-1024-poe"),
                                QStringLiteral("  VS 2048 Switch  "),
                                QStringLiteral("Café Noor"),
                                QStringLiteral("CAFE-9"),
                                QStringLiteral("İstanbul Router"),
                                QStringLiteral("Ünal Çelik 8P"),
                                QStringLiteral("x_y-z"),
                                QStringLiteral("(555) Dome"),
                                QStringLiteral("+971 AP"),
                                QStringLiteral("\u0301"),
                                QString(),
                                QStringLiteral("   "),
                                QStringLiteral("Straße 5"),
                                QStringLiteral("SFP+ 10G"),
                                QStringLiteral("ONU_4GE"),
                                QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")};

// Positions come out in ascending order with repeated titles kept; QCOMPARE compares order too, so
// the search must return them the same way.
QList<qsizetype> byTheRule(const QStringList &titles, const QString &query)
{
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < titles.size(); ++i)
        if (StringAdvancedContains::containsQuery(titles.at(i), query))
            kept.append(i);
    return kept;
}

} // namespace

class TestFoldedTitleSearch : public QObject {
    Q_OBJECT
private slots:
    void sideBySide_data();
    void sideBySide();
    void newTitlesForgetTheLastHits();
};

void TestFoldedTitleSearch::sideBySide_data()
{
    // Expected hits are not listed, since byTheRule works them out for each query.
    QTest::addColumn<QString>("query");
    for (const QString &query :
         {QStringLiteral("vs-1024"), QStringLiteral("VS 20"), QStringLiteral("cafe"), QStringLiteral("café n"),
          QStringLiteral("istanbul"), QStringLiteral("i̇stanbul"), QStringLiteral("ünal"), QStringLiteral("unal ç"),
          QStringLiteral("y-z"), QStringLiteral("_y"), QStringLiteral("(555"), QStringLiteral("+971 a"),
          QStringLiteral("555"), QStringLiteral("strasse"), QStringLiteral("sfp+"), QStringLiteral("4ge"),
          QStringLiteral("  onu "), QStringLiteral("\u0301"), QStringLiteral("a") + QChar(u'\0')})
        QTest::newRow(qPrintable(QStringLiteral("[%1]").arg(query))) << query;
}

void TestFoldedTitleSearch::sideBySide()
{
    QFETCH(QString, query);
    QStringList titles;
    // Each of the 17 samples appears three times, so a hit at 0 must come with 17 and 34.
    for (int copy = 0; copy < 3; ++copy)
        titles += kTitleSamples;
    FoldedTitleSearch search;
    search.setTitles(titles);
    // Typed: every prefix, then taken back letter by letter.
    for (int n = 1; n <= query.size(); ++n)
        QCOMPARE(search.matches(query.left(n)), byTheRule(titles, query.left(n)));
    // A shorter query can match more titles, so the last hits are no use here. The walk ends with
    // the empty query.
    for (int n = int(query.size()) - 1; n >= 0; --n)
        QCOMPARE(search.matches(query.left(n)), byTheRule(titles, query.left(n)));
    // Pasted after another query.
    (void)search.matches(QStringLiteral("zzz"));
    // No title contains "zzz", so a search that narrowed those hits instead of starting over would
    // find nothing.
    QCOMPARE(search.matches(query), byTheRule(titles, query));
}

void TestFoldedTitleSearch::newTitlesForgetTheLastHits()
{
    // A longer query after new titles looks at every title, not at the old ones' hits.
    FoldedTitleSearch search;
    search.setTitles({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    QCOMPARE(search.matches(QStringLiteral("b")), QList<qsizetype>{1});
    search.setTitles({QStringLiteral("Beta"), QStringLiteral("Bravo"), QStringLiteral("Alpha")});
    // "br" continues "b", which would normally allow narrowing. Position 1 now means "Bravo",
    // where it meant "Beta" before.
    QCOMPARE(search.matches(QStringLiteral("br")), QList<qsizetype>{1});
}

QTEST_MAIN(TestFoldedTitleSearch)
#include "test_folded_title_search.moc"
