/*
 * Checks how ReplyReader treats an optional member of a JSON object. The first test parses small
 * replies and asks listOrNone for "rows", expecting a list, none or a ReplyFormatError with an
 * exact text. The second hands orNone a counting callback to show when the member's own read is
 * run at all.
 */
#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>
#include <QtTest>

// The reply reader's "missing or null gives none" rule: none for a missing or null member, the
// member's own read for anything else, with that read's error text when it cannot take it.
class TestReplyReaderRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listOrNoneReadsOnlyAList_data();
    void listOrNoneReadsOnlyAList();
    void orNoneReadsOnlyWhatIsThere();
};

void TestReplyReaderRules::listOrNoneReadsOnlyAList_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("entries"); // -1: none
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << QByteArray(R"({})") << -1 << QString();
    QTest::newRow("null") << QByteArray(R"({"rows":null})") << -1 << QString();
    // An empty list is still a list: it gives 0 entries, where a missing member gives -1.
    QTest::newRow("empty list") << QByteArray(R"({"rows":[]})") << 0 << QString();
    QTest::newRow("list") << QByteArray(R"({"rows":[1,"two",{}]})") << 3 << QString();
    QTest::newRow("object") << QByteArray(R"({"rows":{}})") << -1
                            << QStringLiteral(R"(The rows: "rows" is not a list)");
    // The text holds what would parse as a list, yet it is refused: the member's JSON type
    // decides, not its content.
    QTest::newRow("text") << QByteArray(R"({"rows":"[]"})") << -1
                          << QStringLiteral(R"(The rows: "rows" is not a list)");
    QTest::newRow("false") << QByteArray(R"({"rows":false})") << -1
                           << QStringLiteral(R"(The rows: "rows" is not a list)");
}

void TestReplyReaderRules::listOrNoneReadsOnlyAList()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, entries);
    QFETCH(QString, error);
    const QJsonObject object = QJsonDocument::fromJson(reply).object();
    try {
        const std::optional<QJsonArray> list = ReplyReader::listOrNone(object, QStringLiteral("rows"), "The rows");
        // Getting here means nothing was thrown, so a row that expects an error text fails at this
        // point; its proper way out is the catch below.
        QVERIFY2(error.isEmpty(), "a member that is no list must fail");
        // No list can have -1 entries, so the marker for none cannot be mistaken for a size.
        QCOMPARE(list ? int(list->size()) : -1, entries);
    } catch (const ReplyFormatError &failure) {
        QCOMPARE(QString::fromUtf8(failure.what()), error);
    }
}

void TestReplyReaderRules::orNoneReadsOnlyWhatIsThere()
{
    const QJsonObject object = QJsonDocument::fromJson(R"({"given":"x","blank":null})").object();
    // The callback counts its own runs and returns the count, so one variable shows both whether
    // it ran and what it gave.
    int reads = 0;
    const auto read = [&reads] { return ++reads; };
    QCOMPARE(ReplyReader::orNone(object, QStringLiteral("missing"), read), std::nullopt);
    QCOMPARE(ReplyReader::orNone(object, QStringLiteral("blank"), read), std::nullopt);
    QCOMPARE(reads, 0);
    // The first run returns 1, which proves that the callback ran once and that its result is
    // passed on.
    QCOMPARE(ReplyReader::orNone(object, QStringLiteral("given"), read), std::optional<int>(1));
}

QTEST_GUILESS_MAIN(TestReplyReaderRules)
#include "test_reply_reader_rules.moc"
