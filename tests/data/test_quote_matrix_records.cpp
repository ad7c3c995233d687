/*
 * Checks the quote matrix records without a server: JSON texts go through the fromMap() readers,
 * and request records are turned into form fields by toMap(). The reading tests draw the line
 * between two outcomes: for some keys an odd value just leaves the field unset, for others it
 * makes the reader throw ReplyFormatError and the whole quote is lost. Several tests start from a
 * minimal quote and vary one thing, so the result can be traced to that. The tests share no state
 * and can run in any order.
 */
#include "data/models/remote/params/quote_matrix_params_models.h"
#include "data/models/remote/quote_matrix/quote_matrix_other_data_remote_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "data/models/remote/reply_reader.h"

#include <QtTest>

namespace {

// A text that does not parse yields an empty object, so a slip in a test's JSON shows up as
// missing keys and not as a parse error.
QJsonObject quoteMatrixJson(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

// Enough for a quote to be read successfully. wrongShapesFailTheWholeQuote_data() shows that it
// fails without quote_id, or with a number as quote_no.
const char *const kPlainQuote = R"({"quote_id":"Q-1","quote_no":"VTX-1"})";

// insert() replaces a key that is already there, so this can also overwrite one of the two in the
// plain quote.
QJsonObject withKey(const char *key, const QJsonValue &value)
{
    QJsonObject quote = quoteMatrixJson(kPlainQuote);
    quote.insert(QString::fromLatin1(key), value);
    return quote;
}

} // namespace

// The quote records as the matrix's replies carry them, and the request records' form fields.
class TestQuoteMatrixRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quoteFieldsReadLeniently_data();
    void quoteFieldsReadLeniently();
    void wrongShapesFailTheWholeQuote_data();
    void wrongShapesFailTheWholeQuote();
    void linesWithoutIdAreDroppedAndPartsNeedObjects();
    void otherDataRowAndItsSubject();
    void tabParamsSendRoleFieldsOnlyForTeamUsers_data();
    void tabParamsSendRoleFieldsOnlyForTeamUsers();
    void tabReplyKeys();
};

// Each row puts one value under one key of the plain quote. The expected text is what the test
// prints for the field, not the raw value.
void TestQuoteMatrixRecords::quoteFieldsReadLeniently_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("expected"); // the field as text; "<none>" for absent

    // A status of blanks counts as absent, but one with other characters keeps its blanks: " Won"
    // stays " Won".
    QTest::newRow("status of blanks") << "status" << QJsonValue("   ") << "<none>";
    QTest::newRow("status kept untrimmed") << "status" << QJsonValue(" Won") << " Won";
    QTest::newRow("status as a number is none") << "status" << QJsonValue(1) << "<none>";
    // Levels are matched with their case, so "l1" is not a level while "L2" is. The price type
    // uses other spellings: "level" in lower case is accepted and "Volume" is not.
    QTest::newRow("level L1 in lower case") << "price_level" << QJsonValue("l1") << "<none>";
    QTest::newRow("level V") << "price_level" << QJsonValue("V") << "volume";
    QTest::newRow("level L2") << "price_level" << QJsonValue("L2") << "l2";
    QTest::newRow("price type level") << "price_type" << QJsonValue("level") << "level";
    QTest::newRow("price type Volume") << "price_type" << QJsonValue("Volume") << "<none>";
    // A blank may stand in place of the T. A date without a zone is taken as local time, and one
    // without a time starts at midnight.
    QTest::newRow("date with a blank") << "quote_date" << QJsonValue("2024-03-05 10:20:30")
                                       << "2024-03-05T10:20:30 local";
    QTest::newRow("date alone") << "quote_date" << QJsonValue("2024-03-05") << "2024-03-05T00:00:00 local";
    // The Z makes it UTC. The fraction is accepted but does not show in the expected text, which
    // is printed to whole seconds.
    QTest::newRow("date in UTC with fraction")
        << "quote_date" << QJsonValue("2024-03-05T10:20:30.250Z") << "2024-03-05T10:20:30 utc";
    QTest::newRow("date day first") << "quote_date" << QJsonValue("05-03-2024") << "<none>";
    QTest::newRow("date not a text") << "quote_date" << QJsonValue(20240305) << "<none>";
    QTest::newRow("unkept key of another type") << "tax_percentage" << QJsonValue(5) << "<none>";
}

void TestQuoteMatrixRecords::quoteFieldsReadLeniently()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, expected);
    const QuoteMatrixQuoteRemoteModel q =
        QuoteMatrixQuoteRemoteModel::fromMap(withKey(key.toLatin1().constData(), value), {}, {}, {});
    QString actual = QStringLiteral("<none>");
    if (key == QLatin1String("status") && q.status)
        actual = *q.status;
    if (key == QLatin1String("price_level") && q.priceLevel) {
        // The final branch prints "l3" for whatever is not matched before it.
        const ProductPriceFormatEnum level = *q.priceLevel;
        actual = level == ProductPriceFormatEnum::volume ? "volume"
                 : level == ProductPriceFormatEnum::l1   ? "l1"
                 : level == ProductPriceFormatEnum::l2   ? "l2"
                                                         : "l3";
    }
    if (key == QLatin1String("price_type") && q.priceType)
        actual = *q.priceType == QTGlobalPriceFormatEnum::level ? "level" : "volume";
    // The suffix is needed because the digits alone look the same for a local and a UTC time.
    if (key == QLatin1String("quote_date") && q.quoteDate)
        actual = q.quoteDate->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                 + (q.quoteDate->timeSpec() == Qt::LocalTime ? " local" : " utc");
    QCOMPARE(actual, expected);
}

// An empty second column means that the quote is read without a line list.
void TestQuoteMatrixRecords::wrongShapesFailTheWholeQuote_data()
{
    QTest::addColumn<QByteArray>("quote");
    QTest::addColumn<QByteArray>("lines");
    QTest::newRow("no quote_id") << QByteArray(R"({"quote_no":"VTX-1"})") << QByteArray();
    QTest::newRow("quote_no a number") << QByteArray(R"({"quote_id":"Q-1","quote_no":7})") << QByteArray();
    // Amounts have to be text: 12.5 without quotes throws, whereas a number as status merely
    // leaves that field unset.
    QTest::newRow("total as a number") << QByteArray(R"({"quote_id":"Q-1","quote_no":"1","total_price":12.5})")
                                       << QByteArray();
    // This line has its quote_product_id, so it is not dropped, and the missing model_id fails the
    // whole quote.
    QTest::newRow("line without model_id")
        << QByteArray(kPlainQuote) << QByteArray(R"([{"quote_product_id":"1","product_code":"A"}])");
    QTest::newRow("line not an object") << QByteArray(kPlainQuote) << QByteArray(R"(["x"])");
}

void TestQuoteMatrixRecords::wrongShapesFailTheWholeQuote()
{
    QFETCH(QByteArray, quote);
    QFETCH(QByteArray, lines);
    // Stays unset when the row has no lines, because an empty array would be a different input: a
    // list that is present but empty.
    std::optional<QJsonArray> list;
    if (!lines.isEmpty())
        list = QJsonDocument::fromJson(lines).array();
    // The macro takes its expression as variadic arguments, so the commas in the call need no
    // extra parentheses.
    QVERIFY_THROWS_EXCEPTION(
        ReplyFormatError, QuoteMatrixQuoteRemoteModel::fromMap(quoteMatrixJson(quote.constData()), {}, {}, {}, list));
}

void TestQuoteMatrixRecords::linesWithoutIdAreDroppedAndPartsNeedObjects()
{
    // One of the three lines survives. A null quote_product_id and a missing one both drop the
    // line silently, without an error.
    const QJsonArray lines = QJsonDocument::fromJson(R"([
        {"quote_product_id":"1","model_id":"M-1","product_code":"A-1","qty":"2","product_pl":"L3"},
        {"quote_product_id":null,"model_id":"M-2","product_code":"A-2"},
        {"model_id":"M-3","product_code":"A-3"}])")
                                 .array();
    // The "am" inside the customer is an array where an object is needed, so it is left unset
    // while the rest of the customer is read.
    const QJsonObject customer = quoteMatrixJson(R"({"id":"C-1","name":"Acme","type":"customer","am":["x"]})");
    // objectOrNone() turns a value that is not an object, here a text and an array, into none. The
    // quote is then read without that part instead of failing.
    const auto q = QuoteMatrixQuoteRemoteModel::fromMap(
        quoteMatrixJson(kPlainQuote), QuoteMatrixQuoteRemoteModel::objectOrNone(QJsonValue("text")), customer,
        QuoteMatrixQuoteRemoteModel::objectOrNone(QJsonArray{}), lines);
    QVERIFY(q.products);
    QCOMPARE(q.products->size(), 1);
    QCOMPARE(q.products->at(0).modelId, QStringLiteral("M-1"));
    QCOMPARE(q.products->at(0).productPl, std::optional(ProductPriceFormatEnum::l3));
    QVERIFY(!q.am);
    QVERIFY(!q.fromCompany);
    QVERIFY(q.customer);
    QCOMPARE(q.customer->name, std::optional<QString>("Acme"));
    QVERIFY(!q.customer->am);
    // Without a line list the quote has none, not an empty one.
    QVERIFY(!QuoteMatrixQuoteRemoteModel::fromMap(quoteMatrixJson(kPlainQuote), {}, {}, {}).products);
}

// The row is read although created_at is no date. subjectOf() picks the column that belongs to a
// tab, such as product_code for "product", and gives nothing for "all", which has no single
// subject.
void TestQuoteMatrixRecords::otherDataRowAndItsSubject()
{
    const auto row = QuoteMatrixOtherDataRemoteModel::fromMap(quoteMatrixJson(
        R"({"freq_cnt":"3","total_qty":"12","total_price":"99.5","product_code":"P-1","am_name":"Ann",
            "company_name":"Acme","country":"Oman","customer_type":"customer","created_at":"garbage"})"));
    QCOMPARE(row.subjectOf("product"), std::optional<QString>("P-1"));
    QCOMPARE(row.subjectOf("company"), std::optional<QString>("Acme"));
    QCOMPARE(row.subjectOf("country"), std::optional<QString>("Oman"));
    QCOMPARE(row.subjectOf("am"), std::optional<QString>("Ann"));
    QCOMPARE(row.subjectOf("all"), std::nullopt);
    // The count has to be text: "3" is read above, and 3 as a number throws.
    QVERIFY_THROWS_EXCEPTION(ReplyFormatError,
                             QuoteMatrixOtherDataRemoteModel::fromMap(quoteMatrixJson(R"({"freq_cnt":3})")));
}

// The role fields stand between tab and the dates, and each date is sent or left out on its own.
// The last row shows that the role is compared with its case.
void TestQuoteMatrixRecords::tabParamsSendRoleFieldsOnlyForTeamUsers_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("withStart");
    QTest::addColumn<bool>("withEnd");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("team user, range") << "user" << true << true
                                      << QStringList{"tab",         "role",      "user_id", "dept",
                                                     "degnitation", "startDate", "endDate"};
    QTest::newRow("team user, no dates") << "user" << false << false
                                         << QStringList{"tab", "role", "user_id", "dept", "degnitation"};
    QTest::newRow("admin, start only") << "admin" << true << false << QStringList{"tab", "startDate"};
    QTest::newRow("partner") << "partner" << false << false << QStringList{"tab"};
    QTest::newRow("User is not user") << "User" << false << true << QStringList{"tab", "endDate"};
}

void TestQuoteMatrixRecords::tabParamsSendRoleFieldsOnlyForTeamUsers()
{
    QFETCH(QString, role);
    QFETCH(bool, withStart);
    QFETCH(bool, withEnd);
    QFETCH(QStringList, fields);
    LoginProfileLocalModel profile;
    // general and user are optionals, so they have to be created before their fields can be set.
    // The designation stays unset on purpose for the check at the end.
    profile.general.emplace();
    profile.general->role = role;
    profile.general->userId = QStringLiteral("U-4");
    profile.user.emplace();
    profile.user->department = QStringLiteral("Sales");
    QuoteMatrixTabParamsModel params{QStringLiteral("all"), profile, std::nullopt, std::nullopt};
    // Just the date is sent. The late hour would expose a conversion to UTC: in a zone five hours
    // behind, 23:30 is already 04:30 on 2 May.
    if (withStart)
        params.startDate = QDateTime(QDate(2025, 5, 1), QTime(23, 30));
    if (withEnd)
        params.endDate = QDateTime(QDate(2025, 5, 10), QTime(0, 0));
    const RequestFields map = params.toMap();
    QCOMPARE(map.keys(), fields);
    if (withStart)
        QCOMPARE(map.value("startDate"), QStringLiteral("2025-05-01"));
    if (role == QLatin1String("user")) {
        QCOMPARE(map.value("user_id"), QStringLiteral("U-4"));
        QCOMPARE(map.value("dept"), QStringLiteral("Sales"));
        QCOMPARE(map.value("degnitation"), QString()); // absent travels as an empty text
    }
}

void TestQuoteMatrixRecords::tabReplyKeys()
{
    // The order of the tab names is part of the check, since the lists are compared entry by
    // entry.
    QCOMPARE(QuoteMatrixTabEnum::values(), QStringList({"all", "product", "company", "country", "am"}));
    QCOMPARE(QuoteMatrixTabEnum::replyListKey("am"), QStringLiteral("am_quote_list"));
    QCOMPARE(QuoteMatrixTabEnum::replyListKey("product"), QStringLiteral("product_quote_list"));
    // A name that is not a known tab falls back to the plain key and does not fail.
    QCOMPARE(QuoteMatrixTabEnum::replyListKey("whatever"), QStringLiteral("quote_list"));
    QCOMPARE(QuoteMatrixUpdateQuoteStatusParamsModel({"Q-1", "Won"}).toMap().keys(),
             QStringList({"quote_id", "status"}));
}

QTEST_GUILESS_MAIN(TestQuoteMatrixRecords)
#include "test_quote_matrix_records.moc"
