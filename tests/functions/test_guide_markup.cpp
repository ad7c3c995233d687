/*
 * Tests the marking of search hits in guide HTML, its rendering for display and the bound on
 * nesting depth. Results are judged mostly by parsing them again with Gumbo or by comparing the
 * one-step search and rendering with the two separate steps. The later cases feed in very deep,
 * loosely written or misnested markup and check what is kept, how much memory is used and how long
 * it takes. A watch thread ends the process if a parse grows too large, and timings are measured
 * against plain paragraphs, not a fixed limit.
 */
#include "functions/guide_markup.h"
#include "functions/guide_nesting_bound.h"

#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <gumbo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

namespace {

// The process's resident size in bytes, from the kernel's own count.
qint64 guideResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    // Where this file cannot be read the size is 0 at every call, so the growth GuideMemoryWatch
    // sees is 0 and it does not fire.
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field is the resident size counted in pages, taken here as 4096 bytes each: 1,000
    // pages give 4,096,000 bytes.
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : 0;
}

// Ends the process with a message once its resident size grows past `limit` over what it was at
// the start: a parse that takes gigabytes fails here instead of taking the machine's memory.
class GuideMemoryWatch final {
public:
    // The starting size is read before the thread exists, so what the test had already allocated
    // is not counted as growth.
    explicit GuideMemoryWatch(qint64 limit) : m_start(guideResidentBytes()), m_limit(limit)
    {
        m_thread = std::thread([this] {
            while (!m_done.load()) {
                const qint64 grown = guideResidentBytes() - m_start;
                if (grown > m_limit) {
                    std::fprintf(stderr, "FAIL: the parse took %lld bytes, past %lld\n", grown, m_limit);
                    // The parse runs on another thread and cannot be interrupted from here, so the
                    // process is ended at once, without destructors or exit handlers.
                    std::_Exit(1);
                }
                // Looks about every 5 ms, so a peak that comes and goes between two looks is not
                // seen.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~GuideMemoryWatch()
    {
        // Must come before the join, as the thread's loop ends on nothing else.
        m_done.store(true);
        m_thread.join();
    }
    // The running thread holds a pointer to this object, so a copy or a move would have no thread
    // of its own.
    GuideMemoryWatch(const GuideMemoryWatch &) = delete;
    GuideMemoryWatch &operator=(const GuideMemoryWatch &) = delete;

private:
    qint64 m_start;
    qint64 m_limit;
    std::atomic<bool> m_done{false};
    // Started in the constructor's body, when the other fields it reads are already set.
    std::thread m_thread;
};

// Every text the marks of the markup hold, read back by the parser, and whether a mark sits
// where no text may be marked (inside script, style or title).
struct ReadBack {
    // In document order, with an outer mark ahead of the marks inside it.
    QStringList marks;
    bool markInRawText = false;
    QString scriptText;
};

// Walks the tree depth first. inRaw tells whether an element above this one is script, style or
// title; the node's own tag counts for its children alone.
void walk(const GumboNode *node, ReadBack &out, bool inRaw)
{
    if (node->type != GUMBO_NODE_ELEMENT)
        return;
    const GumboElement &e = node->v.element;
    const bool raw = inRaw || e.tag == GUMBO_TAG_SCRIPT || e.tag == GUMBO_TAG_STYLE || e.tag == GUMBO_TAG_TITLE;
    if (e.tag == GUMBO_TAG_MARK) {
        out.markInRawText |= inRaw;
        QString text;
        // Takes the text directly inside the mark, so "<mark>a <b>b</b></mark>" is noted as "a ".
        for (unsigned i = 0; i < e.children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(e.children.data[i]);
            if (child->type == GUMBO_NODE_TEXT)
                text += QString::fromUtf8(child->v.text.text);
        }
        out.marks << text;
    }
    for (unsigned i = 0; i < e.children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(e.children.data[i]);
        if (e.tag == GUMBO_TAG_SCRIPT && child->type == GUMBO_NODE_TEXT)
            out.scriptText += QString::fromUtf8(child->v.text.text);
        walk(child, out, raw);
    }
}

// Parses finished markup into the facts the tests compare. The tree can point into the UTF-8
// bytes, so they stay alive until it is destroyed; the returned strings are copies.
ReadBack readBack(const QString &html)
{
    const QByteArray utf8 = html.toUtf8();
    GumboOutput *output = gumbo_parse(utf8.constData());
    ReadBack out;
    walk(output->root, out, false);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return out;
}

// The time the nesting bound and the parser take on the markup (the parser's tree read
// afterwards, untimed), and how deep the elements of that tree nest.
qint64 timedParse(const QString &markup, int *depth)
{
    const QByteArray utf8 = markup.toUtf8();
    QElapsedTimer timer;
    // Started after the conversion to UTF-8, so the time covers the bounding and the parse and
    // nothing else.
    timer.start();
    const QByteArray bounded = GuideNestingBound::bounded(utf8);
    GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, bounded.constData(), size_t(bounded.size()));
    const qint64 taken = timer.nsecsElapsed();
    int deepest = 0;
    // A list of its own instead of recursion, so measuring a very deep tree does not use up the
    // call stack. The document is level 0, html 1, body 2, and a paragraph in the body 3.
    std::vector<std::pair<const GumboNode *, int>> stack{{output->document, 0}};
    while (!stack.empty()) {
        const auto [node, level] = stack.back();
        stack.pop_back();
        // Text and comments have no children and do not count as levels.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT)
            continue;
        deepest = std::max(deepest, level);
        const GumboVector &children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            stack.emplace_back(static_cast<const GumboNode *>(children.data[i]), level + 1);
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    *depth = deepest;
    return taken;
}

// "port" stands in four pieces of text: "Port", "Support", "port" and "PORT". It also stands in
// the style and the script, where no mark may go.
const QString section = QStringLiteral("<style>.port { color: red; }</style>"
                                       "<h1>Port <strong>setup</strong></h1>"
                                       "<p style=\"margin: 0\">Support for every port &amp; PoE: Café (b.*) done</p>"
                                       "<script>var port = '&amp;';</script>"
                                       "<table><tr><td>PORT 1</td></tr></table>");

} // namespace

class TestGuideMarkup final : public QObject {
    Q_OBJECT
private slots:
    void marksOnlyText_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("marks");
        // The blanks around the query are ignored, and the marks keep the section's own capitals.
        QTest::newRow("case kept, inside words too")
            << section << " port " << QStringList{"Port", "port", "port", "PORT"};
        // "Support" alone gives no hit, although the row above marks it. The section as a whole
        // has to pass a test first, and "port" inside a word does not pass it; once something else
        // does, every occurrence is marked.
        QTest::newRow("only inside a word") << "<p>Support</p>"
                                            << "port" << QStringList{};
        // The test ignores accents, but the marking compares the letters as written, so this
        // section passes and still shows no hit.
        QTest::newRow("accents pass the test only") << "<p>Café</p>"
                                                    << "cafe" << QStringList{};
        QTest::newRow("accent written") << "<p>Café</p>"
                                        << "café" << QStringList{"Café"};
        QTest::newRow("attribute name") << section << "margin" << QStringList{};
        // The reader sees "&", not "amp", so the letters in the entity's name are no text to be
        // found.
        QTest::newRow("entity name") << "<p>Tom &amp; Jerry</p>"
                                     << "amp" << QStringList{};
        QTest::newRow("word beside an entity") << "<p>Tom &amp; Jerry, amp</p>"
                                               << "amp" << QStringList{"amp"};
        QTest::newRow("regular expression characters") << section << "b.*)" << QStringList{"b.*)"};
        // Marks the section brings along count as hits beside those the search adds, so the count
        // here is 2.
        QTest::newRow("section's own mark") << "<p><mark>old</mark> new</p>"
                                            << "new" << QStringList{"old", "new"};
        QTest::newRow("no text") << "<p></p>"
                                 << "x" << QStringList{};
    }
    void marksOnlyText()
    {
        QFETCH(QString, markup);
        QFETCH(QString, query);
        QFETCH(QStringList, marks);
        const GuideMarkup::SearchResult result = GuideMarkup::searchQuery(markup, query);
        // Parsed again so that marks are judged by their place in the tree, which a search through
        // the string could not tell.
        const ReadBack back = readBack(result.html);
        QCOMPARE(back.marks, marks);
        QCOMPARE(result.count, int(marks.size()));
        QVERIFY(!back.markInRawText);
        // This sequence would mean that a mark was put inside an entity and split it.
        QVERIFY(!result.html.contains(QLatin1String("&<mark")));
        if (markup == section) {
            // Script text is raw: its "&amp;" must come out unchanged, neither decoded nor escaped
            // once more.
            QCOMPARE(back.scriptText, QStringLiteral("var port = '&amp;';"));
            QVERIFY(result.html.contains(QLatin1String("<style>.port { color: red; }</style>")));
        }
    }

    // Elements the parser does not know keep the names the section spells, byte for byte, in the
    // search's result and in the rendering: their names are read from the section's own bytes,
    // which must still be there when the result is written (the suite overwrites freed memory).
    void unknownElementsKeepTheirNames_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("written");
        QTest::newRow("unknown") << "<foo>x</foo>"
                                 << "<foo>x</foo>";
        QTest::newRow("namespaced, empty") << "<p>a<o:p></o:p></p>"
                                           << "a<o:p></o:p>";
        QTest::newRow("namespaced pair") << "<xyz:abc></xyz:abc>"
                                         << "<xyz:abc></xyz:abc>";
        // In a value without quotes the slash belongs to the value. The element is therefore not
        // closed by it and gets an end tag when written.
        QTest::newRow("attribute up to the slash") << "<foo bar=qux/>"
                                                   << "<foo bar=\"qux/\"></foo>";
        QTest::newRow("unclosed after a doctype") << "<!DOCTYPE html><body><foo>A"
                                                  << "<foo>A</foo>";
        // Tag names are written in lower case, blanks inside tags are tidied and the value gets
        // quotes.
        QTest::newRow("upper case, blank before the end") << "<Custom-Tag\t id=1 >A</Custom-Tag >"
                                                          << "<custom-tag id=\"1\">A</custom-tag>";
        QTest::newRow("nested unknowns") << "<a:b><c:d>x</c:d></a:b>"
                                         << "<a:b><c:d>x</c:d></a:b>";
        QTest::newRow("end tag of another case") << "<FOO>x</foo>"
                                                 << "<foo>x</foo>";
    }
    void unknownElementsKeepTheirNames()
    {
        QFETCH(QString, markup);
        QFETCH(QString, written);
        // Parsed many times over, so that freed bytes of one parse are reused by the next.
        for (int round = 0; round < 8; ++round) {
            // None of the rows contains "zzz". The result is still written out from the parsed
            // tree, as the rows with added quotes or end tags show.
            const GuideMarkup::SearchResult found = GuideMarkup::searchQuery(markup, QStringLiteral("zzz"));
            QVERIFY2(found.html.contains(written), qPrintable(found.html));
            const GuideMarkup::Renderable shown = GuideMarkup::renderable(markup, true, Qt::gray);
            QVERIFY2(shown.html.contains(written), qPrintable(shown.html));
            const GuideMarkup::SearchRendering both =
                GuideMarkup::searchAndRender(markup + QStringLiteral(" zzz"), QStringLiteral("zzz"), Qt::gray);
            // Compares up to the first ">" alone, such as "<foo>". The added word can fall inside
            // an element left open and so move its end tag.
            QVERIFY2(both.result.html.contains(written.left(written.indexOf(QLatin1Char('>')) + 1)),
                     qPrintable(both.result.html));
        }
    }

    void emptyQueryKeepsMarkup()
    {
        // A query of blanks counts as empty and returns the section itself, not a version written
        // out again.
        const GuideMarkup::SearchResult result = GuideMarkup::searchQuery(section, QStringLiteral("   "));
        QCOMPARE(result.html, section);
        QCOMPARE(result.count, 0);
    }

    void hitStyles_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("weight");
        QTest::newRow("h2 in strong") << "<strong><h2><mark>x</mark></h2></strong>" << 20.0 << 700;
        // A paragraph inside a heading keeps the heading's size, 32, where one on its own has 14.
        QTest::newRow("p in h1") << "<h1><p><mark>x</mark></p></h1>" << 32.0 << 700;
        // Normal weight, unlike the other headings in this table; a strong element inside brings
        // it to 700, as the next row shows.
        QTest::newRow("h5") << "<h5><mark>x</mark></h5>" << 13.28 << 400;
        QTest::newRow("strong in h5") << "<h5><strong><mark>x</mark></strong></h5>" << 13.28 << 700;
        QTest::newRow("h3") << "<h3><mark>x</mark></h3>" << 19.12 << 700;
        QTest::newRow("h6") << "<h6><mark>x</mark></h6>" << 10.72 << 700;
        QTest::newRow("paragraph") << "<p><mark>x</mark></p>" << 14.0 << 400;
    }
    void hitStyles()
    {
        QFETCH(QString, markup);
        QFETCH(qreal, size);
        QFETCH(int, weight);
        const GuideMarkup::Renderable shown = GuideMarkup::renderable(markup, true, Qt::gray);
        QCOMPARE(shown.hits.size(), 1);
        QCOMPARE(shown.hits.at(0).fontSize, size);
        QCOMPARE(shown.hits.at(0).fontWeight, weight);
        // With hits asked for, each mark is replaced by a named anchor, and its size and weight go
        // into the list of hits.
        QVERIFY(shown.html.contains(GuideMarkup::hitAnchorName(0)));
        QVERIFY(!shown.html.contains(QLatin1String("<mark")));
    }

    // With the second argument false the marks stay as marks and no hits are listed. Scripts are
    // dropped with their text.
    void renderingDropsScriptsAndKeepsMarksWithoutQuery()
    {
        const GuideMarkup::Renderable plain =
            GuideMarkup::renderable(QStringLiteral("<p><mark>a</mark></p><script>alert(1)</script>"), false, Qt::gray);
        QVERIFY(plain.hits.isEmpty());
        QVERIFY(plain.html.contains(QLatin1String("<mark")));
        QVERIFY(!plain.html.contains(QLatin1String("alert")));
    }

    // The one-parse search and rendering gives what the search and then the rendering of its
    // written-out result give, markup that parses differently the second time included.
    void searchAndRenderAgrees_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("query");
        QString large;
        // Each round has six hits (heading, "Support", strong, em, link and cell), 1,800 in all,
        // and the headings run through h1 to h6.
        for (int i = 0; i < 300; ++i)
            large += QStringLiteral("<h%1>Port %2</h%1><p>Support <strong>port</strong>, <em>PORT</em>%2 "
                                    "<a href=\"#p%2\">port</a> Caf\u00e9</p><table><tr><td>port</td></tr></table>")
                         .arg(i % 6 + 1)
                         .arg(i);
        QTest::newRow("guide section") << section << "port";
        QTest::newRow("large section") << large << "port";
        QTest::newRow("test fails") << section << "cafe";
        // Three hits with no text between them, which must stay separate marks.
        QTest::newRow("adjacent hits") << "<p>portportport</p>"
                                       << "port";
        QTest::newRow("own marks, nested and empty") << "<p><mark>a port <b>b</b></mark> <mark></mark> port</p>"
                                                     << "port";
        // An HTML parser drops one line break right after the pre tag. The first parse takes one
        // of the two and parsing the written result takes the other, a difference the single parse
        // has to reproduce.
        QTest::newRow("preformatted first line") << "<pre>\n\nport\n</pre><p>port</p>"
                                                 << "port";
        QTest::newRow("select list") << "<select><option>port</option></select><p>port</p>"
                                     << "port";
        QTest::newRow("foreign content") << "<svg><text>port</text></svg><math><mi>port</mi></math> port"
                                         << "port";
        QTest::newRow("link in a link")
            << "<a href=\"x\">port <table><tr><td><a href=\"y\">port</a></td></tr></table></a>"
            << "port";
        // The parser moves text that stands directly in a table to a place before it, so the order
        // of hits differs from the source.
        QTest::newRow("text in a table") << "<table>port<tr><td>port</td></tr></table>"
                                         << "port";
        // The parser repairs overlapping tags by closing and opening formatting again, so its tree
        // has elements the source does not spell out.
        QTest::newRow("misnested formatting") << "<b>1<p>port</b>port</p><i><b><i><b>port</i></b>"
                                              << "port";
        QTest::newRow("regular expression characters") << section << "b.*)";
        QTest::newRow("no text") << "<p></p>"
                                 << "x";
        QTest::newRow("empty query") << section << "  ";
    }
    void searchAndRenderAgrees()
    {
        QFETCH(QString, markup);
        QFETCH(QString, query);
        const GuideMarkup::SearchResult expected = GuideMarkup::searchQuery(markup, query);
        // The second step gets the first step's written result, so the expected values have been
        // through two parses, while searchAndRender is given the original markup.
        const GuideMarkup::Renderable expectedShown = GuideMarkup::renderable(expected.html, true, Qt::gray);
        const GuideMarkup::SearchRendering both = GuideMarkup::searchAndRender(markup, query, Qt::gray);
        QCOMPARE(both.result, expected);
        QCOMPARE(both.shown.html, expectedShown.html);
        QCOMPARE(both.shown.hits, expectedShown.hits);
        QCOMPARE(both.shown.hitTexts, expectedShown.hitTexts);
    }

    // The first screen of a long rendering is its beginning: the first hits, closed elements, no
    // table cut; a short rendering has none.
    void firstScreenIsTheBeginning()
    {
        QString large;
        // Three hits a round make 6,000, far more than one screen.
        for (int i = 0; i < 2000; ++i)
            large +=
                QStringLiteral("<p>Port %1 <strong>port</strong></p><table><tr><td>port</td><td>x</td></tr></table>")
                    .arg(i);
        const GuideMarkup::SearchRendering both = GuideMarkup::searchAndRender(large, QStringLiteral("port"), Qt::gray);
        const GuideMarkup::Renderable &first = both.firstScreen;
        QVERIFY(!first.hits.isEmpty());
        QVERIFY(first.hits.size() < both.shown.hits.size());
        // The hits are the first ones of the whole rendering, in order, so a hit's index means the
        // same in both.
        QCOMPARE(first.hits, both.shown.hits.mid(0, first.hits.size()));
        QCOMPARE(first.hitTexts, both.shown.hitTexts.mid(0, first.hitTexts.size()));
        QVERIFY(first.html.endsWith(QLatin1String("</body></html>")));
        QCOMPARE(first.html.count(QLatin1String("<table>")), first.html.count(QLatin1String("</table>")));
        // Up to the end tags that close it, it is written as the whole is.
        const qsizetype cut = first.html.indexOf(QRegularExpression(QStringLiteral("(</[a-z0-9]+>)+$")));
        // cut is where the closing run of end tags begins. A value of -1 would mean no such run,
        // and 0 that nothing stands before it; either would make the next comparison empty of
        // meaning.
        QVERIFY(cut > 0);
        QCOMPARE(both.shown.html.left(cut), first.html.left(cut));
        // The short section has no first screen, which shows as empty markup.
        QVERIFY(GuideMarkup::searchAndRender(section, QStringLiteral("port"), Qt::gray).firstScreen.html.isEmpty());
    }

    // Neighbouring hits never share an anchor name, and only two names are used.
    void hitAnchorsAlternate()
    {
        const GuideMarkup::Renderable shown =
            GuideMarkup::searchAndRender(QStringLiteral("<p>portportport port</p>"), QStringLiteral("port"), Qt::gray)
                .shown;
        QCOMPARE(shown.hits.size(), 4);
        // Hits 0 and 2 share one name and hits 1 and 3 the other, so each is found twice.
        QCOMPARE(shown.html.count(GuideMarkup::hitAnchorName(0)), 2);
        QCOMPARE(shown.html.count(GuideMarkup::hitAnchorName(1)), 2);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(GuideMarkup::hitAnchorName(i).startsWith(GuideMarkup::hitAnchorPrefix()));
            QVERIFY(GuideMarkup::hitAnchorName(i) != GuideMarkup::hitAnchorName(i + 1));
        }
    }

    void unclosedNestingParsesInBoundedMemory_data()
    {
        QTest::addColumn<QString>("open");
        QTest::newRow("block") << QStringLiteral("<div>");
        QTest::newRow("formatting") << QStringLiteral("<b>");
        // The quoted ">" does not end the tag; code that stopped at it would take the rest of the
        // tag for text.
        QTest::newRow("inline") << QStringLiteral("<span class=\"x>\">");
        QTest::newRow("links") << QStringLiteral("<a href=\"#a\">");
        QTest::newRow("mixed") << QStringLiteral("<div><font><span><em>");
    }

    // 40,000 levels that are never closed: the search and its rendering finish within 1.5 GB
    // (a list of parse errors, each with a copy of the open elements, took gigabytes), and the
    // text is found and shown.
    void unclosedNestingParsesInBoundedMemory()
    {
        QFETCH(QString, open);
        constexpr int levels = 40000;
        QString markup;
        markup.reserve(levels * open.size() + 32);
        // Counts levels, not rounds: the mixed unit opens four elements, so it is added 10,000
        // times and the others 40,000 times.
        for (int i = 0; i < levels; i += int(open.count(QLatin1Char('<'))))
            markup += open;
        markup += QLatin1String("deep word");
        GuideMarkup::SearchRendering rendering;
        {
            // Lives in a block of its own: it starts when the markup is already built and is
            // joined before the results are checked.
            const GuideMemoryWatch watch(qint64(1536) * 1024 * 1024);
            rendering = GuideMarkup::searchAndRender(markup, QStringLiteral("word"), Qt::gray);
        }
        QCOMPARE(rendering.result.count, 1);
        QCOMPARE(rendering.shown.hitTexts, QStringList{QStringLiteral("word")});
        // The text after the last open tag is still there, with its mark beside it.
        QVERIFY(rendering.result.html.contains(QLatin1String("deep <mark")));
    }

    // Levels past the bound are left out with their end tags and their text stays; an element
    // closed below the bound keeps its place.
    void levelsBeyondTheBoundAreLeftOut_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("keptOpen");
        QTest::addColumn<bool>("boldKept");
        QTest::newRow("below the bound") << 100 << 100 << true;
        // Of 1,000 levels, three fewer than the bound stay. The b element lies beyond them, so its
        // tags go and its word remains.
        QTest::newRow("past the bound") << 1000 << GuideNestingBound::maxDepth - 3 << false;
    }
    void levelsBeyondTheBoundAreLeftOut()
    {
        QFETCH(int, open);
        QFETCH(int, keptOpen);
        QFETCH(bool, boldKept);
        QString markup;
        for (int i = 0; i < open; ++i)
            markup += QLatin1String("<i>");
        markup += QLatin1String("<b>bold</b> tail");
        const GuideMarkup::SearchResult found = GuideMarkup::searchQuery(markup, QStringLiteral("tail"));
        QCOMPARE(found.count, 1);
        // Counts opening tags in the written result, so a level that was left out shows as a
        // missing tag.
        QCOMPARE(found.html.count(QLatin1String("<i>")), keptOpen);
        QCOMPARE(found.html.contains(QLatin1String("<b>bold</b>")), boldKept);
        // Checked for both rows, as the text must stay whether or not its element does.
        QVERIFY(found.html.contains(QLatin1String("bold")));
    }

    // Markup nested far deeper than any guide is written, on a thread with a 1 MB stack: the
    // search and the rendering finish with the levels up to the bound and every text in place.
    void deepNestingOnASmallStack()
    {
        constexpr int depth = 100000;
        QString markup;
        markup.reserve(depth * 14 + 64);
        for (int i = 0; i < depth; ++i)
            markup += QLatin1String("<span>");
        markup += QLatin1String("deep word <mark>old</mark>");
        for (int i = 0; i < depth; ++i)
            markup += QLatin1String("</span>");
        // Stands outside the nesting, to show that the text after it is not drawn into the deepest
        // level.
        markup += QLatin1String("<p>after word</p>");
        GuideMarkup::SearchResult found;
        GuideMarkup::Renderable shown;
        // The lambda writes to found and shown by reference, so they are read after the wait has
        // seen the thread finish.
        QThread *worker = QThread::create([&] {
            found = GuideMarkup::searchQuery(markup, QStringLiteral("word"));
            shown = GuideMarkup::renderable(found.html, true, Qt::gray);
        });
        // Takes effect when the thread starts, so it has to be set before that.
        worker->setStackSize(1024 * 1024);
        worker->start();
        // Waits up to four minutes.
        QVERIFY(worker->wait(QDeadlineTimer(240000)));
        delete worker;
        const int kept = GuideNestingBound::maxDepth - 3;
        // "word" twice, and the section's own "old" mark.
        QCOMPARE(found.count, 3);
        QCOMPARE(found.html.count(QLatin1String("<span>")), kept);
        // As many end tags as opening ones: a level left out takes its own end tag along and not
        // that of a level that was kept.
        QCOMPARE(found.html.count(QLatin1String("</span>")), kept);
        // The paragraph follows the last closed span directly, so it is a neighbour of the whole
        // nesting.
        QVERIFY(found.html.contains(QLatin1String("</span><p>after <mark")));
        QCOMPARE(shown.hitTexts, (QStringList{QStringLiteral("word"), QStringLiteral("old"), QStringLiteral("word")}));
    }

    // Markup on which the parser library's own checks fail (they abort the process) shows its
    // text instead, with the search's hits; the app goes on, and so do later parses.
    void markupTheParserGivesUpOnShowsItsText_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::newRow("select in foreign content in a table")
            << "a word<table><svg><select><foreignObject><select></table>after";
        QTest::newRow("the same inside a cell")
            << "<p>a word</p><table><tr><td><svg><select><foreignObject><select></table>";
    }
    void markupTheParserGivesUpOnShowsItsText()
    {
        QFETCH(QString, markup);
        // Repeated, so that a first failure leaving something behind would show in the next
        // rounds.
        for (int round = 0; round < 3; ++round) {
            const GuideMarkup::SearchRendering both =
                GuideMarkup::searchAndRender(markup, QStringLiteral("word"), Qt::gray);
            QCOMPARE(both.result.count, 1);
            QVERIFY2(both.result.html.contains(QLatin1String("a <mark")), qPrintable(both.result.html));
            QCOMPARE(both.shown.hitTexts, QStringList{QStringLiteral("word")});
            // The plain rendering, without a search, has to survive the same markup.
            QVERIFY(!GuideMarkup::renderable(markup, false, Qt::gray).html.isEmpty());
        }
        // An ordinary section keeps its elements afterwards, so the fall back to bare text is tied
        // to the markup that failed and not to the process.
        QVERIFY(
            GuideMarkup::renderable(section, false, Qt::gray).html.contains(QLatin1String("<strong>setup</strong>")));
    }

    // Long sections written the loose ways real pages are, elements the parser closes by itself
    // or opens again included, keep every byte.
    void looseMarkupIsKeptWhole_data()
    {
        QTest::addColumn<QString>("unit");
        // Counting opening tags would give 3,000 levels here. The parser closes each paragraph
        // when the next begins, so the real depth stays small and nothing may be left out.
        QTest::newRow("paragraphs never closed") << "<p>text";
        // Bold is opened again in every following paragraph, but the parser keeps at most three
        // identical formatting elements, so the depth does not grow with the number of paragraphs.
        QTest::newRow("bold to the paragraph's end") << "<p><b>bold</p>";
        QTest::newRow("a font in each paragraph") << "<p><font face=\"Arial\">text</p>";
        QTest::newRow("list items never closed") << "<li>item";
        QTest::newRow("definitions never closed") << "<dt>term<dd>text";
        QTest::newRow("options never closed") << "<option>one";
        QTest::newRow("bold closed after its paragraph") << "<p><b>bold</p><p>more</b></p>";
        QTest::newRow("cells with open formatting") << "<table><tr><td><b>x</td><td><i>y</td></tr></table>";
        // The end of the cell closes the block left open in it, so no round adds to the depth of
        // the next.
        QTest::newRow("cells with open blocks") << "<table><tr><td><div>x</td></tr></table>";
        // In foreign content a slash does close the element, unlike on a div.
        QTest::newRow("pictures drawn inline") << "<svg><g><path d=\"M0 0\"/><path/><circle r=\"1\"/></g></svg>";
        QTest::newRow("closed nesting")
            << "<div><section><ul><li><p><span><b>x</b></span></p></li></ul></section></div>";
        QTest::newRow("headings one into another") << "<h2>title<h3>sub";
        // The parser reads this end tag as a line break, so it closes nothing.
        QTest::newRow("line breaks written as ends") << "text</br>";
        // End tags with nothing to close must be passed over without lowering the counted depth.
        QTest::newRow("stray ends") << "</span></div></b>text";
    }
    void looseMarkupIsKeptWhole()
    {
        QFETCH(QString, unit);
        QByteArray markup = "<html><body>";
        for (int i = 0; i < 3000; ++i)
            markup += unit.toUtf8();
        // Byte for byte the input: even tags the parser would ignore are passed on as they are.
        QCOMPARE(GuideNestingBound::bounded(markup), markup);
    }

    // Shapes that keep the parser's open elements growing, each half a megabyte: the parser never
    // nests more than the bound, and the parse, the search and the rendering of each take a time
    // within a few times that of plain paragraphs of the same size.
    void everyShapeParsesInLinearTime_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("unit");
        // The end tag closes the font but not the block opened inside it, so each round leaves one
        // more div open.
        QTest::newRow("font end over a block") << ""
                                               << "<font><div></font>";
        QTest::newRow("link end over a block") << ""
                                               << "<a><div></a>";
        QTest::newRow("span end over a block") << ""
                                               << "<span><div></span>";
        // A quote in an attribute's name opens no quoted value, so the tag ends at the next ">".
        // Code that waited for a second quote would not see the divs that follow.
        QTest::newRow("quote in an attribute name") << "<p a\">"
                                                    << "<div>";
        QTest::newRow("quote in a bare value") << "<p a=b\"c>"
                                               << "<div>";
        // This is a complete, empty comment. Code that went on looking for "-->" would skip all
        // the divs behind it.
        QTest::newRow("short comment") << "<!-->"
                                       << "<div>";
        QTest::newRow("shorter comment") << "<!--->"
                                         << "<section>";
        // HTML ignores the slash on a div, so every one of them stays open.
        QTest::newRow("slash on a block") << ""
                                          << "<div/>";
        // The slash closes elements inside svg. The svg has ended here, so the unknown elements
        // stay open like any other.
        QTest::newRow("slash after foreign content") << "<svg></svg>"
                                                     << "<x/>";
        // Two opened and one closed, so the depth grows by one a round.
        QTest::newRow("blocks closed later") << ""
                                             << "<div><div></div>";
        QTest::newRow("blocks under deep spans") << "<span><span><span><span><span><span><span><span>"
                                                 << "<span><div></div>";
        // The number makes each b different, so the parser's limit of three identical formatting
        // elements does not apply, and the list of those to open again would keep growing.
        QTest::newRow("formatting opened again") << ""
                                                 << "<div><b class=\"%1\"></div>x";
        QTest::newRow("cells outside a table") << ""
                                               << "<td><div><i title=\"%1\"></div></td>x";
        QTest::newRow("tables in cells") << ""
                                         << "<table><td>";
        QTest::newRow("raw text in a select list") << "<select><style><select>"
                                                   << "<div>";
        QTest::newRow("end tag of a special element") << ""
                                                      << "<p><span></p>";
        // A list inside an item keeps that item open, so each round nests two levels deeper.
        QTest::newRow("list items in lists") << ""
                                             << "<ul><li>";
        // In svg a title is an ordinary element and not raw text, so the divs after it are real
        // elements.
        QTest::newRow("title in svg") << "<svg><title>"
                                      << "<div>";
    }
    void everyShapeParsesInLinearTime()
    {
        QFETCH(QString, before);
        QFETCH(QString, unit);
        constexpr qsizetype size = 512 * 1024;
        // Repeats the unit until the text reaches 524,288 characters, then adds the word to be
        // found. The round's number goes into "%1" where a unit has one; the size, not the number,
        // ends the loop.
        const auto fill = [](QString markup, const QString &repeated) {
            for (int i = 0; markup.size() < size; ++i)
                markup += repeated.contains(QLatin1String("%1")) ? repeated.arg(i) : repeated;
            return markup + QLatin1String(" word");
        };
        const QString shape = fill(before, unit);
        const QString plain = fill(QString(), QStringLiteral("<p>a line</p>"));

        // The parse alone (bounding and parsing), where a square law shows first, and the whole
        // search and rendering the guide's worker runs.
        const auto rendered = [](const QString &markup) {
            QElapsedTimer timer;
            timer.start();
            const GuideMarkup::SearchRendering rendering =
                GuideMarkup::searchAndRender(markup, QStringLiteral("word"), Qt::gray);
            Q_UNUSED(rendering);
            return timer.nsecsElapsed();
        };
        // The baseline is measured once, with the first shape.
        static const std::pair<qint64, qint64> baseline = [&] {
            int plainDepth = 0;
            return std::pair{timedParse(plain, &plainDepth), rendered(plain)};
        }();
        const auto [plainParse, plainRender] = baseline;
        int depth = 0;
        const qint64 shapeParse = timedParse(shape, &depth);
        // Measured on the parser's own tree, so it also covers elements the parser adds or opens
        // again by itself.
        QCOMPARE_LE(depth, GuideNestingBound::maxDepth);
        const qint64 shapeRender = rendered(shape);
        // Printed ahead of the two time checks, so the figures are in the log when one of them
        // fails.
        qInfo("parse %.1f ms (plain paragraphs %.1f ms), search and rendering %.1f ms (%.1f ms)", shapeParse / 1e6,
              plainParse / 1e6, shapeRender / 1e6, plainRender / 1e6);
        // Relative to plain paragraphs of about the same size, so the speed of the machine largely
        // cancels out. A time growing with the square of the size would be far beyond six times at
        // half a megabyte.
        QCOMPARE_LE(shapeParse, 6 * plainParse);
        QCOMPARE_LE(shapeRender, 6 * plainRender);
    }
};

// Creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestGuideMarkup)
#include "test_guide_markup.moc"
