#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "data/models/remote/reply_dates.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/crm/crm_remote_repository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <exception>

// The customer-list reply read with one reading of the dates for the whole reply gives what
// reading every row on its own gives: the same rows, dates and zones, or the same error.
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
    void rowSameAsReadKeyByKey_data();
    void rowSameAsReadKeyByKey();
};

namespace {

void crmUseZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

QByteArray crmListReply(const QList<QByteArray> &leads)
{
    QByteArray list;
    for (const QByteArray &lead : leads)
        list += (list.isEmpty() ? "" : ",") + lead;
    return R"({"status":"1","message":"ok","response":{"total":"9","Counts":{"All":"9"},"customer_list":[)" + list
           + "]}}";
}

QByteArray crmLead(const QByteArray &id, const QByteArray &lock, const QByteArray &followupDate,
                   const QByteArray &labelCreated)
{
    return R"({"customer_id":")" + id + R"(","lock_date":)" + lock + R"(,"lock_release_date":)" + lock
           + R"(,"unlock_date":"2026-12-01","last_interacted_date":)" + lock
           + R"(,"last_followup":{"remark":"r","schedule_date":)" + lock + R"(,"followup_date":)" + followupDate
           + R"(,"created_at":"2026-11-02 08:00:00"},"labels":[{"label_name":"Key","created_at":)" + labelCreated
           + "}]}";
}

// The outcome as text: every date with its instant, zone and local reading, or the error.
QString crmOutcome(const std::function<QList<CrmLeadRemoteModel>()> &read, QList<CrmLeadRemoteModel> *rows)
{
    try {
        *rows = read();
    } catch (const std::exception &error) {
        return QStringLiteral("fails: ") + QString::fromUtf8(error.what());
    }
    QStringList out;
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
        if (lead.lastFollowup) {
            shown(lead.lastFollowup->scheduleDate);
            shown(lead.lastFollowup->followupDate);
        }
    }
    return out.join(QLatin1Char('|'));
}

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
    crmUseZone(zone);
    QList<CrmLeadRemoteModel> read;
    QList<CrmLeadRemoteModel> rowByRow;
    const QString outcome =
        crmOutcome([&reply] { return CrmRemoteRepository::readCustomerListReply(reply).leads; }, &read);
    const QString expected = crmOutcome([&reply] { return crmRowByRow(reply); }, &rowByRow);
    QCOMPARE(outcome, expected);
    QVERIFY(read == rowByRow);
}

void TestCrmListReplyReading::zoneChangeBetweenReplies()
{
    const QByteArray reply = crmListReply(
        {crmLead("1", R"("2026-12-01 09:30:00")", R"("2026-12-01 09:30:00")", R"("2026-11-17 12:00:00")")});
    crmUseZone("Asia/Kolkata");
    const qint64 kolkata = CrmRemoteRepository::readCustomerListReply(reply).leads.at(0).lockDate->toMSecsSinceEpoch();
    crmUseZone("America/New_York");
    const qint64 newYork = CrmRemoteRepository::readCustomerListReply(reply).leads.at(0).lockDate->toMSecsSinceEpoch();
    QCOMPARE(newYork - kolkata, qint64(10 * 3600 + 30 * 60) * 1000);
}

namespace {

// The decoding as every reply was decoded before: wrapped in a list, so that a scalar parses too,
// and a text holding JSON decoded once more. The value as compact JSON, or "fails".
QString crmWrappedDecoding(const QByteArray &body)
{
    const auto parse = [](const QByteArray &bytes) -> std::optional<QJsonValue> {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson("[" + bytes + "]", &error);
        if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
            return std::nullopt;
        return doc.array().at(0);
    };
    std::optional<QJsonValue> value = parse(body.trimmed());
    if (value && value->isString()) {
        const QByteArray inner = value->toString().toUtf8().trimmed();
        if (inner.startsWith('{') || inner.startsWith('['))
            value = parse(inner);
    }
    if (!value)
        return QStringLiteral("fails");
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
    QTest::newRow("two objects") << QByteArray(R"({"a":1},{"b":2})");
    QTest::newRow("object then garbage") << QByteArray(R"({"a":1} x)");
    QTest::newRow("unclosed object") << QByteArray(R"({"a":1)");
    QTest::newRow("list then a closing bracket") << QByteArray("[1]]");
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
        decoded = QString::fromUtf8(QJsonDocument(QJsonArray{decodeReplyValue(body)}).toJson(QJsonDocument::Compact));
    } catch (const ReplyFormatError &) {
        decoded = QStringLiteral("fails");
    }
    QCOMPARE(decoded, crmWrappedDecoding(body));
}

void TestCrmListReplyReading::decimalSameAsItsTextForm_data()
{
    QTest::addColumn<QByteArray>("member");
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
    QTest::newRow("missing") << QByteArray();
}

void TestCrmListReplyReading::decimalSameAsItsTextForm()
{
    QFETCH(QByteArray, member);
    const QJsonObject object =
        QJsonDocument::fromJson(member.isEmpty() ? QByteArray("{}") : R"({"label_red":)" + member + "}").object();
    const QString key = QStringLiteral("label_red");
    const double read = ReplyReader::decimal(object, key);
    // The rule as it stood: the member's text form read as a number.
    const std::optional<QString> text = ReplyReader::textForm(object, key);
    bool ok = false;
    const double number = text ? text->trimmed().toDouble(&ok) : 0;
    const double expected = ok && std::isfinite(number) ? number : 0;
    QCOMPARE(read, expected);
    QCOMPARE(std::signbit(read), std::signbit(expected));
}

namespace {

// A row read as rows were read before they were read in one walk over their members: every key
// looked up in its object on its own.
CrmFollowupRemoteModel crmFollowupKeyByKey(const QJsonObject &map, ReplyDates &dates)
{
    using namespace ReplyReader;
    const char *record = "A follow-up";
    CrmFollowupRemoteModel m;
    m.amId = text(map, QStringLiteral("am_id"), record);
    m.amName = text(map, QStringLiteral("am_name"), record);
    m.remark = text(map, QStringLiteral("remark"), record);
    m.followupStatus = text(map, QStringLiteral("followup_status"), record);
    m.scheduleDate = dates.date(map, QStringLiteral("schedule_date"));
    const QString followupKey = QStringLiteral("followup_date");
    if (const std::optional<QString> followupDate = text(map, followupKey, record))
        m.followupDate = requiredDateOf(dates.parse(*followupDate), map, followupKey, record);
    else
        m.followupDate = dates.requiredDate(map, QStringLiteral("created_at"), record);
    m.customerId = textForm(map, QStringLiteral("customer_id"));
    m.customerType = looseText(map, QStringLiteral("cust_type"));
    return m;
}

CrmLabelRemoteModel crmLabelKeyByKey(const QJsonObject &map, ReplyDates &dates)
{
    using namespace ReplyReader;
    const char *record = "A CRM label";
    const auto textOrEmpty = [&map](const char *key) {
        const QJsonValue value = map.value(QLatin1String(key));
        return value.isUndefined() || value.isNull() ? QString() : jsonValueText(value);
    };
    CrmLabelRemoteModel m;
    m.labelId = textOrEmpty("label_id");
    m.amId = textOrEmpty("am_id");
    m.labelName = requiredText(map, QStringLiteral("label_name"), record);
    m.labelRed = decimal(map, QStringLiteral("label_red"));
    m.isGlobal = flag(map, QStringLiteral("is_global"));
    m.labelBlue = decimal(map, QStringLiteral("label_blue"));
    m.labelGreen = decimal(map, QStringLiteral("label_green"));
    m.labelAlpha = decimal(map, QStringLiteral("label_alpha"));
    (void)dates.requiredDate(map, QStringLiteral("created_at"), record);
    return m;
}

CrmLeadRemoteModel crmLeadKeyByKey(const QJsonObject &map, ReplyDates &dates)
{
    using namespace ReplyReader;
    const char *record = "A CRM customer row";
    const auto textOf = [&map, record](const char *key) { return text(map, QString::fromLatin1(key), record); };
    CrmLeadRemoteModel m;
    m.customerId = textOf("customer_id");
    m.customerName = textOf("customer_name");
    m.customerType = textOf("customer_type");
    m.country = textOf("country");
    m.countryIso2 = textOf("country_iso2");
    m.amName = textOf("am_name");
    m.lockedBy = textOf("locked_by");
    const QJsonValue camel = map.value(QLatin1String("isLocked"));
    m.isLocked =
        flag(map, camel.isUndefined() || camel.isNull() ? QStringLiteral("is_locked") : QStringLiteral("isLocked"));
    m.lockDate = dates.date(map, QStringLiteral("lock_date"));
    m.lockReleaseDate = dates.date(map, QStringLiteral("lock_release_date"));
    m.unlockDate = dates.date(map, QStringLiteral("unlock_date"));
    m.cusStatus = textOf("cus_status");
    m.lastStatus = textOf("last_status");
    if (const auto followup = objectOrNone(map, QStringLiteral("last_followup")))
        m.lastFollowup = crmFollowupKeyByKey(*followup, dates);
    m.lastInteractedDate = dates.date(map, QStringLiteral("last_interacted_date"));
    const QString labelsKey = QStringLiteral("labels");
    m.labels = list<CrmLabelRemoteModel>(map, labelsKey, [&](const QJsonValue &element) {
        return crmLabelKeyByKey(objectElement(element, labelsKey), dates);
    });
    return m;
}

} // namespace

void TestCrmListReplyReading::rowSameAsReadKeyByKey_data()
{
    QTest::addColumn<QByteArray>("row");
    const QByteArray followup =
        R"({"am_id":"12","am_name":"Daniel","remark":"Call","followup_status":"Scheduled","schedule_date":"2026-12-18 15:30:00","followup_date":"2026-12-01 09:30:00","customer_id":17,"cust_type":"lead"})";
    const QByteArray label =
        R"({"label_id":1,"am_id":null,"label_name":"Key","is_global":"1","label_red":"0.96","label_green":0.28,"label_blue":" 0.27 ","label_alpha":"1","created_at":"2026-11-17 12:00:00"})";
    const QByteArray full = R"({"customer_id":"L-1","customer_name":"Mumbai Networks","customer_type":"customer",)"
                            R"("country":"India","country_iso2":"IN","am_name":"Daniel","locked_by":"12",)"
                            R"("isLocked":"1","lock_date":"2026-10-01 12:00:00","lock_release_date":"2026-12-24",)"
                            R"("unlock_date":null,"cus_status":"PO","last_status":"Open",)"
                            R"("last_interacted_date":"2026-12-01 09:30:00","last_followup":)"
                            + followup + R"(,"labels":[)" + label + "," + label + "]}";
    QTest::newRow("every member") << full;
    QTest::newRow("members in another order, with others")
        << QByteArray(R"({"zeta":1,"labels":[],"is_locked":"1","country":"Kenya","customer_id":"L-2","aaa":null})");
    QTest::newRow("no members") << QByteArray("{}");
    QTest::newRow("every member null") << QByteArray(
        R"({"customer_id":null,"customer_name":null,"isLocked":null,"is_locked":null,)"
        R"("lock_date":null,"last_followup":null,"labels":null})");
    QTest::newRow("camel lock flag null, snake one set") << QByteArray(R"({"isLocked":null,"is_locked":"1"})");
    QTest::newRow("camel lock flag unset, snake one set") << QByteArray(R"({"isLocked":"0","is_locked":"1"})");
    QTest::newRow("lock flags as number and true") << QByteArray(R"({"isLocked":1,"is_locked":"0"})");
    QTest::newRow("lock flag true") << QByteArray(R"({"is_locked":true})");
    QTest::newRow("name as a number fails") << QByteArray(R"({"customer_id":"L-1","customer_name":17})");
    QTest::newRow("status as a list fails") << QByteArray(R"({"cus_status":["PO"]})");
    QTest::newRow("two bad members fail on the first") << QByteArray(R"({"customer_id":1,"last_status":2})");
    QTest::newRow("dates of other kinds read as none")
        << QByteArray(R"({"lock_date":17,"lock_release_date":"soon","unlock_date":{}})");
    QTest::newRow("follow-up not an object") << QByteArray(R"({"last_followup":"none"})");
    QTest::newRow("follow-up from created_at")
        << QByteArray(R"({"last_followup":{"remark":"r","created_at":"2026-11-02 08:00:00"}})");
    QTest::newRow("follow-up without a date fails") << QByteArray(R"({"last_followup":{"remark":"r"}})");
    QTest::newRow("follow-up date a number fails") << QByteArray(R"({"last_followup":{"followup_date":5}})");
    QTest::newRow("follow-up date unreadable fails")
        << QByteArray(R"({"last_followup":{"followup_date":"05/01/2024","created_at":"2026-11-02 08:00:00"}})");
    QTest::newRow("follow-up ids of other kinds")
        << QByteArray(R"({"last_followup":{"created_at":"2026-11-02","customer_id":true,"cust_type":5}})");
    QTest::newRow("labels not a list") << QByteArray(R"({"labels":{"label_name":"Key"}})");
    QTest::newRow("label not an object fails") << QByteArray(R"({"labels":[)" + label + R"(,"Key"]})");
    QTest::newRow("label without a name fails")
        << QByteArray(R"({"labels":[{"label_id":"1","created_at":"2026-11-17"}]})");
    QTest::newRow("label without a date fails") << QByteArray(R"({"labels":[{"label_name":"Key"}]})");
    QTest::newRow("label with an unreadable date fails")
        << QByteArray(R"({"labels":[{"label_name":"Key","created_at":"17.11.2026"}]})");
    QTest::newRow("label colours of every kind")
        << QByteArray(R"({"labels":[{"label_name":"Key","created_at":"2026-11-17","label_red":"abc",)"
                      R"("label_green":null,"label_blue":[1],"label_alpha":"1e5","is_global":1}]})");
}

void TestCrmListReplyReading::rowSameAsReadKeyByKey()
{
    QFETCH(QByteArray, row);
    const QJsonObject map = QJsonDocument::fromJson(row).object();
    QVERIFY(!map.isEmpty() || row == "{}");
    const auto outcome = [&map](const std::function<CrmLeadRemoteModel(ReplyDates &)> &read, CrmLeadRemoteModel *lead) {
        ReplyDates dates;
        try {
            *lead = read(dates);
        } catch (const std::exception &error) {
            return QStringLiteral("fails: ") + QString::fromUtf8(error.what());
        }
        return QStringLiteral("read");
    };
    CrmLeadRemoteModel walked;
    CrmLeadRemoteModel keyByKey;
    const QString walk =
        outcome([&map](ReplyDates &dates) { return CrmLeadRemoteModel::fromMap(map, dates); }, &walked);
    const QString expected = outcome([&map](ReplyDates &dates) { return crmLeadKeyByKey(map, dates); }, &keyByKey);
    QCOMPARE(walk, expected);
    QVERIFY(walked == keyByKey);
    // Read alone too, with its own dates.
    QList<CrmLeadRemoteModel> alone;
    const QString aloneOutcome =
        crmOutcome([&map] { return QList<CrmLeadRemoteModel>{CrmLeadRemoteModel::fromMap(map)}; }, &alone);
    QList<CrmLeadRemoteModel> expectedAlone;
    QCOMPARE(aloneOutcome, crmOutcome(
                               [&map] {
                                   ReplyDates dates(ReplyDates::Reading::eachTime);
                                   return QList<CrmLeadRemoteModel>{crmLeadKeyByKey(map, dates)};
                               },
                               &expectedAlone));
    QVERIFY(alone == expectedAlone);
}

QTEST_GUILESS_MAIN(TestCrmListReplyReading)
#include "test_crm_list_reply_reading.moc"
