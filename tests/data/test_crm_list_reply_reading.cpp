/*
 * Compares faster ways of reading a customer-list reply with plain reference readings written out
 * here. The helpers build replies from raw JSON pieces, and both readings of a reply are turned
 * into text, dates or error message, so that one comparison covers success and failure alike.
 * Further tests do the same for decoding a reply body and for reading a decimal member. Local
 * dates depend on the process-wide TZ variable, so a test sets the zone before it reads, and the
 * variable is removed at the end.
 */
#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/crm/crm_remote_repository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <exception>

// The customer-list reply read with one reading of the dates and labels for the whole reply gives
// what reading every row on its own gives: the same rows, dates, zones and labels, or the same error.
class TestCrmListReplyReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void sameAsRowByRow_data();
    void sameAsRowByRow();
    void zoneChangeBetweenReplies();
    void decodingSameAsWrapped_data();
    void decodingSameAsWrapped();
    void decimalSameAsItsTextForm_data();
    void decimalSameAsItsTextForm();
};

namespace {

// Changes the zone for the whole process. tzset makes the C library read TZ again; without it
// local times could still follow the former zone.
void crmUseZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

// Joins raw JSON objects into one reply. The totals stay at 9 whatever the number of rows, since
// the tests compare only the rows.
QByteArray crmListReply(const QList<QByteArray> &leads)
{
    QByteArray list;
    for (const QByteArray &lead : leads)
        list += (list.isEmpty() ? "" : ",") + lead;
    return R"({"status":"1","message":"ok","response":{"total":"9","Counts":{"All":"9"},"customer_list":[)" + list
           + "]}}";
}

// The id is quoted here, but the other arguments go in as raw JSON, so callers bring their own
// quotes and can also pass null or 17. The lock text fills lock_date, lock_release_date,
// last_interacted_date and schedule_date, so even a single row repeats a date text.
QByteArray crmLead(const QByteArray &id, const QByteArray &lock, const QByteArray &followupDate,
                   const QByteArray &labelCreated)
{
    return R"({"customer_id":")" + id + R"(","lock_date":)" + lock + R"(,"lock_release_date":)" + lock
           + R"(,"unlock_date":"2026-12-01","last_interacted_date":)" + lock
           + R"(,"last_followup":{"remark":"r","schedule_date":)" + lock + R"(,"followup_date":)" + followupDate
           + R"(,"created_at":"2026-11-02 08:00:00"},"labels":[{"label_name":"Key","created_at":)" + labelCreated
           + "}]}";
}

// Leaves out the lead's own dates, so that the label cases turn on the labels alone.
QByteArray crmLeadWithLabels(const QByteArray &id, const QList<QByteArray> &labels)
{
    QByteArray list;
    for (const QByteArray &label : labels)
        list += (list.isEmpty() ? "" : ",") + label;
    return R"({"customer_id":")" + id + R"(","labels":[)" + list + "]}";
}

// All arguments are raw JSON: an id passed as 1 becomes a number and as "1" a text, a difference
// the cases rely on. By default red is a bare number, while green, blue and alpha are texts.
QByteArray crmLabel(const QByteArray &id, const QByteArray &name, const QByteArray &red = "0.96",
                    const QByteArray &global = R"("1")")
{
    return R"({"label_id":)" + id + R"(,"am_id":"","label_name":)" + name + R"(,"is_global":)" + global
           + R"(,"label_red":)" + red + R"(,"label_green":"0.28","label_blue":"0.27","label_alpha":"1",)"
           + R"("created_at":"2026-11-17 12:00:00"})";
}

// The outcome as text: every date with its instant, zone and local reading, or the error.
QString crmOutcome(const std::function<QList<CrmLeadRemoteModel>()> &read, QList<CrmLeadRemoteModel> *rows)
{
    // If reading throws, rows keeps what it held. The caller passes empty lists, so two failed
    // readings have equal rows and the message decides.
    try {
        *rows = read();
    } catch (const std::exception &error) {
        return QStringLiteral("fails: ") + QString::fromUtf8(error.what());
    }
    QStringList out;
    // Writes instant, time spec and local text side by side, because QDateTime values compare
    // equal when they name the same instant, even if their zones differ.
    const auto shown = [&out](const std::optional<QDateTime> &at) {
        out << (at ? QStringLiteral("%1 %2 %3")
                         .arg(at->toMSecsSinceEpoch())
                         .arg(int(at->timeSpec()))
                         .arg(at->toString(Qt::ISODateWithMs))
                   : QStringLiteral("none"));
    };
    for (const CrmLeadRemoteModel &lead : std::as_const(*rows)) {
        shown(lead.lockDate);
        shown(lead.lockReleaseDate);
        shown(lead.unlockDate);
        shown(lead.lastInteractedDate);
        // A missing follow-up adds nothing, so one that is present in only one of the two readings
        // makes the texts differ.
        if (lead.lastFollowup) {
            shown(lead.lastFollowup->scheduleDate);
            shown(lead.lastFollowup->followupDate);
        }
    }
    return out.join(QLatin1Char('|'));
}

// The reference reading, which goes through the general record list and not through
// readCustomerListReply. Decoding errors and record errors pass on to crmOutcome.
QList<CrmLeadRemoteModel> crmRowByRow(const QByteArray &reply)
{
    const QJsonObject response = decodeReplyObject(reply).value(QLatin1String("response")).toObject();
    return ReplyReader::recordList<CrmLeadRemoteModel>(response, QStringLiteral("customer_list"));
}

} // namespace

void TestCrmListReplyReading::cleanupTestCase()
{
    qunsetenv("TZ");
    tzset();
}

void TestCrmListReplyReading::sameAsRowByRow_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("reply");
    const QByteArray plain = R"("2026-12-01 09:30:00")";
    const QByteArray created = R"("2026-11-17 12:00:00")";
    // Dates repeat between rows so that a result kept from one row gets used in another. The gap
    // and overlap case needs real zone changes: 02:30 on 2026-03-29 does not exist in Berlin and
    // 02:30 on 2026-10-25 comes twice there; in New York the same holds for 02:30 on 2026-03-08
    // and 01:30 on 2026-11-01. In the lock date case, 05/01/2024 stands first where an unreadable
    // date reads as none and then where it is an error, so the first result must not settle the
    // second.
    const QMap<QString, QList<QByteArray>> replies{
        {"shared dates", {crmLead("1", plain, plain, created), crmLead("2", plain, plain, created)}},
        {"every form",
         {crmLead("1", R"("2026-12-01T09:30:00")", R"("2026-12-01 09:30:00.250")", created),
          crmLead("2", R"("2026-12-01T09:30:00.000Z")", R"("2026-12-01 09:30:00+04:00")", R"("2026-11-17")"),
          crmLead("3", R"("  2026-12-01 09:30:00  ")", R"("2026-12-01 09:30")", created),
          crmLead("4", R"("2026-12-01")", plain, created)}},
        {"zone gaps and overlaps",
         {crmLead("1", R"("2026-03-29 02:30:00")", R"("2026-10-25 02:30:00")", R"("2026-03-08 02:30:00")"),
          crmLead("2", R"("2026-03-29 02:30:00")", R"("2026-11-01 01:30:00")", R"("2026-03-08 02:30:00")")}},
        {"unreadable dates read as none",
         {crmLead("1", R"("05/01/2024")", plain, created), crmLead("2", R"("2024-02-30")", plain, created),
          crmLead("3", R"("")", plain, created), crmLead("4", "17", plain, created),
          crmLead("5", "null", plain, created), crmLead("6", R"("05/01/2024")", plain, created)}},
        {"follow-up date from created_at",
         {crmLead("1", plain, "null", created), crmLead("2", plain, "null", created)}},
        {"follow-up date of another kind fails",
         {crmLead("1", plain, plain, created), crmLead("2", plain, "17", created)}},
        {"unreadable follow-up date fails after a good one",
         {crmLead("1", plain, R"("05/01/2024")", created), crmLead("2", plain, R"("05/01/2024")", created)}},
        {"a label's bad date seen first as a lock date fails the reply",
         {crmLead("1", R"("05/01/2024")", plain, created), crmLead("2", plain, plain, R"("05/01/2024")")}},
        {"a label without its date fails the reply",
         {crmLead("1", plain, plain, created), crmLead("2", plain, plain, "null")}},
    };
    const QByteArray key = crmLabel(R"("1")", R"("Key")");
    const QByteArray hot = crmLabel(R"("2")", R"("Hot")", "0.5");
    // Gives 24 distinct labels. The third row of the case that uses them takes mid(20), so it
    // repeats only labels 20 to 23, the last ones met.
    QList<QByteArray> manyLabels;
    for (int i = 0; i < 24; ++i)
        manyLabels << crmLabel('"' + QByteArray::number(i) + '"', "\"Label " + QByteArray::number(i) + '"');
    // In the case of labels alike but for one member, each row from the second to the sixth
    // changes one thing against the first: the id as a number, a trailing space in the name, red
    // as a text, another is_global, or red as 0.960001. If labels were matched without regard to
    // one of these, a row would get another row's label. The seventh row repeats the first label
    // to check that it is still read correctly after its near twins.
    const QMap<QString, QList<QByteArray>> labelReplies{
        {"labels repeated on every row",
         {crmLeadWithLabels("1", {key, hot}), crmLeadWithLabels("2", {hot, key}), crmLeadWithLabels("3", {key})}},
        {"labels alike but for one member",
         {crmLeadWithLabels("1", {key}), crmLeadWithLabels("2", {crmLabel("1", R"("Key")")}),
          crmLeadWithLabels("3", {crmLabel(R"("1")", R"("Key ")")}),
          crmLeadWithLabels("4", {crmLabel(R"("1")", R"("Key")", R"("0.96")")}),
          crmLeadWithLabels("5", {crmLabel(R"("1")", R"("Key")", "0.96", R"("0")")}),
          crmLeadWithLabels("6", {crmLabel(R"("1")", R"("Key")", "0.960001")}), crmLeadWithLabels("7", {key})}},
        {"more distinct labels than a reply keeps",
         {crmLeadWithLabels("1", manyLabels), crmLeadWithLabels("2", manyLabels),
          crmLeadWithLabels("3", manyLabels.mid(20))}},
        {"a label without its name fails each time it is met",
         {crmLeadWithLabels("1", {key}), crmLeadWithLabels("2", {crmLabel(R"("1")", "null")})}},
        {"a label alike to a good one but for a name of another kind fails",
         {crmLeadWithLabels("1", {key}), crmLeadWithLabels("2", {crmLabel(R"("1")", "1")})}},
    };
    // The label cases vary the labels and not the dates, so one zone is enough for them.
    for (auto it = labelReplies.cbegin(); it != labelReplies.cend(); ++it)
        QTest::newRow(qPrintable(QStringLiteral("UTC: ") + it.key())) << QByteArray("UTC") << crmListReply(it.value());
    // Every date case runs in each zone, because the same text can be an ordinary time in one and
    // fall into a gap or overlap in another. Kolkata adds an offset that is not a whole number of
    // hours.
    for (const QByteArray &zone :
         {QByteArray("UTC"), QByteArray("Europe/Berlin"), QByteArray("America/New_York"), QByteArray("Asia/Kolkata")})
        for (auto it = replies.cbegin(); it != replies.cend(); ++it)
            QTest::newRow(qPrintable(QString::fromLatin1(zone) + QStringLiteral(": ") + it.key()))
                << zone << crmListReply(it.value());
}

void TestCrmListReplyReading::sameAsRowByRow()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, reply);
    // Must come before both readings, since local dates take their instant from the zone in force
    // when they are read.
    crmUseZone(zone);
    QList<CrmLeadRemoteModel> read;
    QList<CrmLeadRemoteModel> rowByRow;
    // Both readings go through crmOutcome, so an error has to match in its message and not merely
    // occur.
    const QString outcome =
        crmOutcome([&reply] { return CrmRemoteRepository::readCustomerListReply(reply).leads; }, &read);
    const QString expected = crmOutcome([&reply] { return crmRowByRow(reply); }, &rowByRow);
    QCOMPARE(outcome, expected);
    // The outcome text holds only the dates; this comparison brings in the other members of the
    // rows.
    QVERIFY(read == rowByRow);
}

void TestCrmListReplyReading::zoneChangeBetweenReplies()
{
    // The very same bytes are read twice with only the zone changed, so a date kept from the first
    // reply would show up as a difference of 0.
    const QByteArray reply = crmListReply(
        {crmLead("1", R"("2026-12-01 09:30:00")", R"("2026-12-01 09:30:00")", R"("2026-11-17 12:00:00")")});
    crmUseZone("Asia/Kolkata");
    const qint64 kolkata = CrmRemoteRepository::readCustomerListReply(reply).leads.at(0).lockDate->toMSecsSinceEpoch();
    crmUseZone("America/New_York");
    const qint64 newYork = CrmRemoteRepository::readCustomerListReply(reply).leads.at(0).lockDate->toMSecsSinceEpoch();
    // 09:30 is 04:00 UTC in Kolkata (+5:30) and 14:30 UTC in New York in December (-5:00). New
    // York is therefore 10 hours 30 minutes later, or 37,800,000 ms.
    QCOMPARE(newYork - kolkata, qint64(10 * 3600 + 30 * 60) * 1000);
}

namespace {

// The decoding as every reply was decoded before: wrapped in a list, so that a scalar parses too,
// and a text holding JSON decoded once more. The value as compact JSON, or "fails".
QString crmWrappedDecoding(const QByteArray &body)
{
    // The size check rejects what the added brackets would otherwise let through: an empty body
    // becomes [] with no element, and {"a":1},{"b":2} becomes a valid list of two. A body of [1]]
    // turns into [[1]]] and fails in the parser.
    const auto parse = [](const QByteArray &bytes) -> std::optional<QJsonValue> {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson("[" + bytes + "]", &error);
        if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
            return std::nullopt;
        return doc.array().at(0);
    };
    std::optional<QJsonValue> value = parse(body.trimmed());
    // Only a text that starts like an object or a list is decoded again, and only once. A text
    // such as "17" stays a text, while one that starts with a brace but holds bad JSON makes the
    // whole decoding fail.
    if (value && value->isString()) {
        const QByteArray inner = value->toString().toUtf8().trimmed();
        if (inner.startsWith('{') || inner.startsWith('['))
            value = parse(inner);
    }
    if (!value)
        return QStringLiteral("fails");
    // QJsonDocument holds only an object or a list at its top, so a scalar needs this list around
    // it to be written out.
    return QString::fromUtf8(QJsonDocument(QJsonArray{*value}).toJson(QJsonDocument::Compact));
}

} // namespace

void TestCrmListReplyReading::decodingSameAsWrapped_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("object") << QByteArray(R"({"status":"1","response":{"total":"2","customer_list":[{"a":1}]}})");
    QTest::newRow("object with spaces around") << QByteArray(" \n {\"a\": [1, 2]} \t");
    QTest::newRow("list") << QByteArray(R"([{"a":1},2,"x"])");
    QTest::newRow("empty object") << QByteArray("{}");
    // This row and the next few are bodies whose beginning is valid JSON, so a decoder that
    // stopped after the first complete value, or overlooked a missing end, would wrongly accept
    // them.
    QTest::newRow("two objects") << QByteArray(R"({"a":1},{"b":2})");
    QTest::newRow("object then garbage") << QByteArray(R"({"a":1} x)");
    QTest::newRow("unclosed object") << QByteArray(R"({"a":1)");
    QTest::newRow("list then a closing bracket") << QByteArray("[1]]");
    // The body is a JSON text whose content is an object. Both decoders must give the object and
    // not the text.
    QTest::newRow("text holding an object") << QByteArray(R"("{\"a\":1}")");
    QTest::newRow("text holding bad JSON") << QByteArray(R"("{\"a\":")");
    QTest::newRow("number") << QByteArray("17");
    QTest::newRow("null") << QByteArray("null");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("<html>");
}

void TestCrmListReplyReading::decodingSameAsWrapped()
{
    QFETCH(QByteArray, body);
    QString decoded;
    try {
        // Wrapped in a list just as in crmWrappedDecoding, so that equal values give equal text.
        decoded = QString::fromUtf8(QJsonDocument(QJsonArray{decodeReplyValue(body)}).toJson(QJsonDocument::Compact));
    } catch (const ReplyFormatError &) {
        decoded = QStringLiteral("fails");
    }
    QCOMPARE(decoded, crmWrappedDecoding(body));
}

void TestCrmListReplyReading::decimalSameAsItsTextForm_data()
{
    QTest::addColumn<QByteArray>("member");
    // The unquoted entries are JSON numbers and the quoted ones JSON texts. The texts include
    // surrounding spaces, signs, exponents, many digits and forms that are no number, so that a
    // shortcut for simple decimals has to agree with the full conversion on its edges too. The
    // last few are neither number nor text.
    for (const char *member : {"0.96",
                               "1",
                               "0",
                               "-0.0",
                               "-0.25",
                               "1e300",
                               "12345678901234567",
                               "0.1",
                               "3.0000000000000004",
                               R"("0.96")",
                               R"(" 0.5 ")",
                               R"("1e5")",
                               R"("+1")",
                               R"("-0")",
                               R"("abc")",
                               R"("")",
                               R"("inf")",
                               R"("nan")",
                               R"("1,5")",
                               R"("0x10")",
                               R"("00012")",
                               R"("-")",
                               R"("1.")",
                               R"(".5")",
                               R"(" -3.75 ")",
                               R"("1.2.3")",
                               R"("--1")",
                               R"("123456789012345.123456789012345")",
                               R"("1234567890123456")",
                               R"("0.1000000000000000055511151231257827")",
                               R"("9007199254740993")",
                               R"("0.30000000000000004")",
                               R"("\u0661")",
                               "null",
                               "true",
                               "[1]",
                               R"({"a":1})"})
        QTest::newRow(member) << QByteArray(member);
    // Empty bytes mean that the object lacks the member altogether, which is different from a
    // member that is null.
    QTest::newRow("missing") << QByteArray();
}

void TestCrmListReplyReading::decimalSameAsItsTextForm()
{
    QFETCH(QByteArray, member);
    // The row's text is put in unquoted, so its own quotes decide whether the member is a number
    // or a text.
    const QJsonObject object =
        QJsonDocument::fromJson(member.isEmpty() ? QByteArray("{}") : R"({"label_red":)" + member + "}").object();
    const QString key = QStringLiteral("label_red");
    const double read = ReplyReader::decimal(object, key);
    // The rule as it stood: the member's text form read as a number.
    const std::optional<QString> text = ReplyReader::textForm(object, key);
    // Stays false if there is no text form or the text is no number, and the expected value is
    // then 0. For example " 0.5 " is trimmed and gives 0.5, while "1,5" fails and gives 0.
    bool ok = false;
    const double number = text ? text->trimmed().toDouble(&ok) : 0;
    const double expected = ok && std::isfinite(number) ? number : 0;
    QCOMPARE(read, expected);
    // Needed besides the comparison above because -0.0 and 0.0 compare as equal; "-0" must keep
    // its sign.
    QCOMPARE(std::signbit(read), std::signbit(expected));
}

QTEST_GUILESS_MAIN(TestCrmListReplyReading)
#include "test_crm_list_reply_reading.moc"
