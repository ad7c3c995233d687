/*
 * Feeds small JSON objects to the CRM record readers and compares what comes out with an expected
 * text. A table row gives a probe name, a JSON text and the outcome; readingRules() looks the
 * probe up in crmProbes(), runs it on the parsed object and turns a ReplyFormatError into the word
 * "fails". The dates table goes through that same body. The other tests call the readers directly,
 * where a whole record, a table, a merge or an outgoing colour has to be checked.
 */
#include "data/models/remote/crm/crm_followup_remote_model.h"
#include "data/models/remote/crm/crm_import_remote_models.h"
#include "data/models/remote/crm/crm_label_remote_model.h"
#include "data/models/remote/crm/crm_lead_detail_remote_model.h"
#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "data/models/remote/crm/crm_lock_remote_models.h"
#include "data/models/remote/params/crm_params_models.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>
#include <QtTest>

#include <functional>

namespace {

// Text that doesn't parse, or whose top level is not an object, comes back as an empty object
// without an error. A typing slip in a row's JSON therefore acts like "{}", and a row that expects
// "none" would still pass.
QJsonObject crmObjectOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// The quotes keep an empty text ('') apart from a missing one (none). Probes wrap plain QString
// fields in std::optional so that they are shown by this overload too.
QString crmShown(const std::optional<QString> &text)
{
    return text ? QStringLiteral("'%1'").arg(*text) : QStringLiteral("none");
}

// Shows minutes only, so the date rows can't tell apart values that differ in seconds or
// fractions.
QString crmShown(const std::optional<QDateTime> &at)
{
    return at ? at->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("none");
}

// Without this overload a bool would convert to double and show as "1" or "0" instead of "true" or
// "false".
QString crmShown(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// QString::number gives at most six significant digits and no trailing zeros, so 0.5 shows as
// "0.5" and 0.0 as "0".
QString crmShown(double number)
{
    return QString::number(number);
}

// Members without the surrounding braces, so that a row can add its own after a comma: "{" +
// kLabelBase + ",\"label_id\":17}" is one label object. The created_at has to be here, as a label
// without it fails.
const QByteArray kLabelBase = R"("label_name":"Hot","created_at":"2024-05-01 10:00:00")";

// Reads one field of one record from a JSON object, as text; "fails" when the record fails.
using CrmProbe = std::function<QString(const QJsonObject &)>;

// The map is built on the first call and shared by the rows that follow. A key is "record.field"
// and must match the probe column of the tables exactly; a row with a new key needs an entry here.
// Each probe reads the whole record before it picks its field, so a fault in another field also
// ends in "fails". Lists are shown by their size, tags joined with commas.
QMap<QString, CrmProbe> &crmProbes()
{
    static QMap<QString, CrmProbe> probes{
        {"lead.isLocked", [](const QJsonObject &o) { return crmShown(CrmLeadRemoteModel::fromMap(o).isLocked); }},
        {"lead.lockDate", [](const QJsonObject &o) { return crmShown(CrmLeadRemoteModel::fromMap(o).lockDate); }},
        {"lead.customerName",
         [](const QJsonObject &o) { return crmShown(CrmLeadRemoteModel::fromMap(o).customerName); }},
        {"lead.labels",
         [](const QJsonObject &o) { return QString::number(CrmLeadRemoteModel::fromMap(o).labels.size()); }},
        {"detail.expired", [](const QJsonObject &o) { return crmShown(CrmLeadDetailRemoteModel::fromMap(o).expired); }},
        {"detail.isLocked",
         [](const QJsonObject &o) { return crmShown(CrmLeadDetailRemoteModel::fromMap(o).isLocked); }},
        {"detail.tags", [](const QJsonObject &o) { return CrmLeadDetailRemoteModel::fromMap(o).tags.join(','); }},
        {"detail.users",
         [](const QJsonObject &o) { return QString::number(CrmLeadDetailRemoteModel::fromMap(o).users.size()); }},
        {"label.labelId",
         [](const QJsonObject &o) { return crmShown(std::optional(CrmLabelRemoteModel::fromMap(o).labelId)); }},
        {"label.labelRed", [](const QJsonObject &o) { return crmShown(CrmLabelRemoteModel::fromMap(o).labelRed); }},
        {"label.isGlobal", [](const QJsonObject &o) { return crmShown(CrmLabelRemoteModel::fromMap(o).isGlobal); }},
        {"followup.followupDate",
         [](const QJsonObject &o) { return crmShown(std::optional(CrmFollowupRemoteModel::fromMap(o).followupDate)); }},
        {"followup.scheduleDate",
         [](const QJsonObject &o) { return crmShown(CrmFollowupRemoteModel::fromMap(o).scheduleDate); }},
        {"limitRow.poCount",
         [](const QJsonObject &o) {
             // A limit row does not hold its own key, so the caller hands it in; "global" is
             // enough here because the probe shows another field.
             return crmShown(std::optional(CrmSingleCountAndLockLimitModel::fromMap(o, "global").poCount));
         }},
        {"limitRow.poLockLimit",
         [](const QJsonObject &o) {
             return crmShown(CrmSingleCountAndLockLimitModel::fromMap(o, "global").poLockLimit);
         }},
        {"settings.poLockLimit",
         [](const QJsonObject &o) { return crmShown(CrmLockSettingsModel::fromMap(o).poLockLimit); }},
        {"import.validCount",
         [](const QJsonObject &o) { return crmShown(CrmImportBulkLeadsResponseModel::fromMap(o).validCount); }},
        {"import.likelyDuplicateCount",
         [](const QJsonObject &o) {
             return crmShown(CrmImportBulkLeadsResponseModel::fromMap(o).likelyDuplicateCount);
         }},
        {"personal.labels",
         [](const QJsonObject &o) {
             return QString::number(CrmUserPersonalDataRemoteModel::fromMap(o).labels.size());
         }},
        {"likeDuplicate.email",
         [](const QJsonObject &o) { return crmShown(CrmLikeDuplicateLeadRemoteModel::fromMap(o).email); }},
    };
    return probes;
}

} // namespace

// The CRM's reply records: each reading rule through the fields that use it, and the records that
// fail as a whole.
class TestCrmRecords final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these slots as tests and calls the one with the same name plus _data first to
    // fill its table, so the names of a pair must change together.
    void readingRules_data();
    void readingRules();
    void dates_data();
    void dates();
    void lockLimitTableKeepsEveryRow();
    void leadRowWithEverything();
    void detailsText();
    void labelColourChannels_data();
    void labelColourChannels();
};

// The column names are repeated in the QFETCH lines of readingRules(), and the expected text must
// have the form crmShown() gives: quoted for texts, bare for flags, numbers and dates, or "fails"
// for a thrown record.
void TestCrmRecords::readingRules_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    // The customer object is left open, so each row closes two braces: "{" + cust +
    // ",\"expired\":\"1\"}}" gives {"customer":{"id":"C-1","expired":"1"}}.
    const QByteArray cust = R"("customer":{"id":"C-1")";
    // flag: "1", 1 and true are on; the other spelling only when the first is missing or null.
    QTest::newRow("flag isLocked null, is_locked 1")
        << "lead.isLocked" << QByteArray(R"({"isLocked":null,"is_locked":"1"})") << "true";
    // A "0" is a value, not a gap, so the second spelling is not asked even though it says "1".
    QTest::newRow("flag isLocked 0 wins")
        << "lead.isLocked" << QByteArray(R"({"isLocked":"0","is_locked":"1"})") << "false";
    QTest::newRow("flag number 1") << "lead.isLocked" << QByteArray(R"({"isLocked":1})") << "true";
    QTest::newRow("flag JSON true locks") << "lead.isLocked" << QByteArray(R"({"isLocked":true})") << "true";
    // The text counts as off and does not fail the record, unlike a wrong type in the strict flag
    // below.
    QTest::newRow("flag text true is no flag") << "lead.isLocked" << QByteArray(R"({"isLocked":"true"})") << "false";
    QTest::newRow("flag global 1") << "label.isGlobal" << QByteArray("{" + kLabelBase + R"(,"is_global":"1"})")
                                   << "true";
    // text: a number fails the row.
    QTest::newRow("text number fails") << "lead.customerName" << QByteArray(R"({"customer_name":17})") << "fails";
    QTest::newRow("text null is none") << "lead.customerName" << QByteArray(R"({"customer_name":null})") << "none";
    // list: a text or missing gives none, a bad element fails.
    QTest::newRow("list as text") << "lead.labels" << QByteArray(R"({"labels":"Hot"})") << "0";
    QTest::newRow("list missing") << "lead.labels" << QByteArray(R"({})") << "0";
    // One bad element costs the whole lead, not just that label.
    QTest::newRow("list number element fails") << "lead.labels" << QByteArray(R"({"labels":[3]})") << "fails";
    QTest::newRow("list label without created_at fails")
        << "lead.labels" << QByteArray(R"({"labels":[{"label_name":"Hot"}]})") << "fails";
    // strict flag: only texts.
    QTest::newRow("strict flag number fails")
        << "detail.expired" << QByteArray("{" + cust + R"(,"expired":1}})") << "fails";
    QTest::newRow("strict flag text 1") << "detail.expired" << QByteArray("{" + cust + R"(,"expired":"1"}})") << "true";
    QTest::newRow("strict flag missing") << "detail.expired" << QByteArray("{" + cust + "}}") << "false";
    // The same record reads its two flags by different rules: isLocked takes a JSON true, while
    // expired throws when it is not a text.
    QTest::newRow("details lock JSON true")
        << "detail.isLocked" << QByteArray("{" + cust + R"(,"isLocked":true}})") << "true";
    // An empty array in place of the customer object is not taken as an empty customer.
    QTest::newRow("details without customer fails") << "detail.expired" << QByteArray(R"({"customer":[]})") << "fails";
    // The null is neither dropped nor turned into an empty tag.
    QTest::newRow("tags with null fails")
        << "detail.tags" << QByteArray("{" + cust + R"(,"tags":["a",null]}})") << "fails";
    QTest::newRow("tags") << "detail.tags" << QByteArray("{" + cust + R"(,"tags":["a","b"]}})") << "a,b";
    QTest::newRow("no user list") << "detail.users" << QByteArray("{" + cust + "}}") << "0";
    // text form: numbers and texts alike; an empty text when missing.
    QTest::newRow("label id number") << "label.labelId" << QByteArray("{" + kLabelBase + R"(,"label_id":17})")
                                     << "'17'";
    // A missing id gives an empty text, not "none", so code that uses labelId has to test for
    // emptiness.
    QTest::newRow("label id missing") << "label.labelId" << QByteArray("{" + kLabelBase + "}") << "''";
    // decimal
    QTest::newRow("decimal text") << "label.labelRed" << QByteArray("{" + kLabelBase + R"(,"label_red":"0.5"})")
                                  << "0.5";
    // Text that is no number falls back to 0, the same as a missing channel, and the label is
    // still read.
    QTest::newRow("decimal unreadable") << "label.labelRed" << QByteArray("{" + kLabelBase + R"(,"label_red":"red"})")
                                        << "0";
    QTest::newRow("decimal missing") << "label.labelRed" << QByteArray("{" + kLabelBase + "}") << "0";
    // The same layout in a lead's lock_date only gives "none"; here it throws, because a label
    // can't do without its creation date.
    QTest::newRow("label other created_at layout fails")
        << "label.labelRed" << QByteArray(R"({"label_name":"Hot","created_at":"05/01/2024"})") << "fails";
    // Counts and limits keep numbers: 5 is "5", never "0" or none.
    QTest::newRow("row count number") << "limitRow.poCount" << QByteArray(R"({"name":"G","po_count":5})") << "'5'";
    QTest::newRow("row count text") << "limitRow.poCount" << QByteArray(R"({"name":"G","po_count":"5"})") << "'5'";
    // Counts and limits part ways when there is no value: a count becomes "0", a limit stays
    // unset, as the null row below shows.
    QTest::newRow("row count missing") << "limitRow.poCount" << QByteArray(R"({"name":"G"})") << "'0'";
    QTest::newRow("row limit number") << "limitRow.poLockLimit" << QByteArray(R"({"name":"G","po_lock_limit":5})")
                                      << "'5'";
    QTest::newRow("row limit null") << "limitRow.poLockLimit" << QByteArray(R"({"name":"G","po_lock_limit":null})")
                                    << "none";
    QTest::newRow("row without name fails") << "limitRow.poCount" << QByteArray(R"({"po_count":"5"})") << "fails";
    QTest::newRow("settings limit number")
        << "settings.poLockLimit" << QByteArray(R"({"name":"G","po_lock_limit":3})") << "'3'";
    // The probe shows the limit, but the throw comes from the name, since fromMap reads the whole
    // record.
    QTest::newRow("settings name number fails") << "settings.poLockLimit" << QByteArray(R"({"name":1})") << "fails";
    QTest::newRow("import count number") << "import.validCount"
                                         << QByteArray(R"({"message":"m","file":"f","valid_count":12})") << "'12'";
    // This reply key has a space between "likely" and "duplicate_count", and the reader must use
    // it in that spelling.
    QTest::newRow("import likely duplicates")
        << "import.likelyDuplicateCount" << QByteArray(R"({"message":"m","file":"f","likely duplicate_count":"4"})")
        << "'4'";
    QTest::newRow("import without file fails") << "import.validCount" << QByteArray(R"({"message":"m"})") << "fails";
    // A lead takes labels of the wrong type as an empty list; the personal data record fails
    // instead.
    QTest::newRow("personal labels must be a list") << "personal.labels" << QByteArray(R"({"labels":{}})") << "fails";
    // A number in this email is treated as no email, while a number in a lead's customer_name
    // throws.
    QTest::newRow("like duplicate loose email")
        << "likeDuplicate.email" << QByteArray(R"({"id":"D","company_name":"C","email":5})") << "none";
    QTest::newRow("like duplicate without id fails")
        << "likeDuplicate.email" << QByteArray(R"({"company_name":"C"})") << "fails";
}

// Runs one row of whichever table is current and compares texts, so one body serves every field
// type.
void TestCrmRecords::readingRules()
{
    QFETCH(QString, probe);
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    // This must come before the lookup: value() on a missing key gives an empty std::function, and
    // calling that throws std::bad_function_call, which says nothing about the misspelt probe.
    QVERIFY2(crmProbes().contains(probe), qPrintable(probe));
    QString got;
    // Just ReplyFormatError becomes "fails". Another exception type leaves the function and breaks
    // the test, so a reader can't pass by failing in the wrong way.
    try {
        got = crmProbes().value(probe)(crmObjectOf(json));
    } catch (const ReplyFormatError &) {
        got = QStringLiteral("fails");
    }
    QCOMPARE(got, expected);
}

// The three columns must be named as in readingRules_data(), because dates() hands its rows to the
// same body.
void TestCrmRecords::dates_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    QTest::newRow("date and time") << "lead.lockDate" << QByteArray(R"({"lock_date":"2024-05-01 14:30:00"})")
                                   << "2024-05-01 14:30";
    QTest::newRow("T and fraction") << "lead.lockDate" << QByteArray(R"({"lock_date":"2024-05-01T14:30:00.000"})")
                                    << "2024-05-01 14:30";
    // A day without a time is read as midnight.
    QTest::newRow("date alone") << "lead.lockDate" << QByteArray(R"({"lock_date":"2024-05-01"})") << "2024-05-01 00:00";
    // February 2024 has 29 days, so the text has the right layout but names no day; it is dropped,
    // not rolled over into March.
    QTest::newRow("no such day") << "lead.lockDate" << QByteArray(R"({"lock_date":"2024-02-30"})") << "none";
    QTest::newRow("other layout") << "lead.lockDate" << QByteArray(R"({"lock_date":"05/01/2024"})") << "none";
    QTest::newRow("empty") << "lead.lockDate" << QByteArray(R"({"lock_date":""})") << "none";
    // The digits are not read as year, month and day; a date has to be a text.
    QTest::newRow("number") << "lead.lockDate" << QByteArray(R"({"lock_date":20240501})") << "none";
    // The creation time stands in when followup_date is missing. With both present the next row
    // shows followup_date winning, and with neither the record fails.
    QTest::newRow("followup from created_at")
        << "followup.followupDate" << QByteArray(R"({"created_at":"2024-05-02 09:00:00"})") << "2024-05-02 09:00";
    QTest::newRow("followup date wins")
        << "followup.followupDate"
        << QByteArray(R"({"followup_date":"2024-05-03 08:00:00","created_at":"2024-05-02 09:00:00"})")
        << "2024-05-03 08:00";
    QTest::newRow("followup without dates fails") << "followup.followupDate" << QByteArray(R"({})") << "fails";
    QTest::newRow("followup unreadable date fails")
        << "followup.followupDate" << QByteArray(R"({"followup_date":"yesterday"})") << "fails";
    QTest::newRow("followup number date fails")
        << "followup.followupDate" << QByteArray(R"({"followup_date":5})") << "fails";
    // The created_at is there to give the record its required date. Without it the row would end
    // in "fails" and say nothing about schedule_date, which may be unreadable without harm.
    QTest::newRow("reminder unreadable is none")
        << "followup.scheduleDate" << QByteArray(R"({"created_at":"2024-05-02 09:00:00","schedule_date":"soon"})")
        << "none";
}

// QFETCH finds columns by name in the row now running, so the body of readingRules() works
// unchanged on the rows of dates_data().
void TestCrmRecords::dates()
{
    readingRules();
}

// Reads a whole table at once: the global row, then the account managers as a list of pairs, where
// the key is both the first half of the pair and stored in the row itself.
void TestCrmRecords::lockLimitTableKeepsEveryRow()
{
    const CrmLockLimitResponseModel table = CrmLockLimitResponseModel::fromMap(crmObjectOf(
        R"({"global":{"name":"Global","po_lock_limit":5,"po_relock_limit":"3m"},
            "ams":{"12":{"name":"Daniel","quoted_count":4},"15":{"name":"Lena"}}})"));
    QCOMPARE(table.global.key, QStringLiteral("global"));
    QCOMPARE(table.global.poLockLimit, std::optional<QString>("5"));
    QCOMPARE(table.ams.size(), 2);
    QCOMPARE(table.ams.at(0).first, QStringLiteral("12"));
    QCOMPARE(table.ams.at(0).second.key, QStringLiteral("12"));
    QCOMPARE(table.ams.at(0).second.quotedCount, QStringLiteral("4"));
    // The second row has just a name, so its counts must come out as "0", not as empty texts.
    QCOMPARE(table.ams.at(1).second.prospectCount, QStringLiteral("0"));
    // A manager whose row is a text fails the whole table; it isn't skipped, which would leave a
    // row out unnoticed.
    QVERIFY_THROWS_EXCEPTION(ReplyFormatError, CrmLockLimitResponseModel::fromMap(
                                                   crmObjectOf(R"({"global":{"name":"G"},"ams":{"12":"Daniel"}})")));
}

void TestCrmRecords::leadRowWithEverything()
{
    // Mixes the spellings on purpose: label_red is the text "1" and label_alpha the number 1, and
    // both must read as 1.0. The label date uses a T and a closing Z.
    const CrmLeadRemoteModel row = CrmLeadRemoteModel::fromMap(crmObjectOf(
        R"({"customer_id":"L-1","customer_name":"Acme","customer_type":"customer","cus_status":"PO",
            "last_followup":{"remark":"Call","created_at":"2024-05-02 09:00:00"},
            "labels":[{"label_id":"3","label_name":"Hot","label_red":"1","label_alpha":1,"is_global":1,
                       "created_at":"2024-05-01T10:00:00Z"}]})"));
    QCOMPARE(row.customerId, std::optional<QString>("L-1"));
    QVERIFY(row.lastFollowup);
    QCOMPARE(row.lastFollowup->remark, std::optional<QString>("Call"));
    QCOMPARE(row.labels.size(), 1);
    QCOMPARE(row.labels.first().labelRed, 1.0);
    QCOMPARE(row.labels.first().labelAlpha, 1.0);
    QVERIFY(row.labels.first().isGlobal);

    // The update differs from the row in lock, status and name and has no labels. The merge must
    // take the first two and keep the row's own name and labels, so copying too much shows up in
    // the last two comparisons.
    CrmLeadRemoteModel updated;
    updated.isLocked = true;
    updated.cusStatus = QStringLiteral("Quoted");
    updated.customerName = QStringLiteral("Other");
    const CrmLeadRemoteModel merged = row.withLockAndStatusOf(updated);
    QVERIFY(merged.isLocked);
    QCOMPARE(merged.cusStatus, std::optional<QString>("Quoted"));
    QCOMPARE(merged.customerName, std::optional<QString>("Acme"));
    QCOMPARE(merged.labels, row.labels);
}

void TestCrmRecords::detailsText()
{
    // The user's flag sits under the key "default" and lands in isDefault; a null id does not stop
    // the user from being read.
    const CrmLeadDetailRemoteModel details = CrmLeadDetailRemoteModel::fromMap(crmObjectOf(
        R"({"customer":{"id":"C-1","text":"Acme","tags":["x"]},"am":{"id":"12","name":"Daniel"},
            "cus_user_list":[{"fname":"Ann","default":"1","id":null,"cust_user_id":"U-1"}]})"));
    QCOMPARE(details.am->name, std::optional<QString>("Daniel"));
    QCOMPARE(details.users.size(), 1);
    QVERIFY(details.users.first().isDefault);
    // The start of the text fixes the order of the first three fields and shows unset ones as
    // null; lists are written in square brackets.
    const QString text = details.toString();
    QVERIFY(text.startsWith(QStringLiteral("CrmLeadDetailRemoteModel(customerId: C-1, value: null, type: null")));
    QVERIFY(text.contains(QStringLiteral("tags: [x]")));
    QVERIFY(text.endsWith(QLatin1Char(')')));
}

// A label's colour goes out channel by channel as the shortest decimal of channel / 255 in double
// precision, in the save of the manager and in the add-label request alike; a colour read back
// from stored fractions goes out as it came.
void TestCrmRecords::labelColourChannels_data()
{
    // Blue has no column: it is 0 in each of the rows, and just red, green and alpha are compared.
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("alpha");
    // 109 / 255 is 0.42745098039215684 and 148 / 255 is 0.5803921568627451. QColor sets alpha to
    // 255 when it isn't given, hence "1.0".
    QTest::newRow("palette 109, 148") << QColor(109, 148, 0) << "0.42745098039215684"
                                      << "0.5803921568627451"
                                      << "1.0";
    // Whole values keep their ".0"; a plain "1" or "0" would fail the comparison.
    QTest::newRow("whole channels") << QColor(255, 0, 0, 0) << "1.0"
                                    << "0.0"
                                    << "0.0";
    // The cast to float loses digits, but QColor keeps 16 bits a channel: 0.42745098 of 65535
    // rounds to 28013, which is 109 × 257, the value QColor(109, ...) holds. So the full decimals
    // of the first row must come back.
    QTest::newRow("read back from stored fractions")
        << QColor::fromRgbF(float(0.42745098039215684), float(0.5803921568627451), 0.f) << "0.42745098039215684"
        << "0.5803921568627451"
        << "1.0";
}

void TestCrmRecords::labelColourChannels()
{
    QFETCH(QColor, color);
    QFETCH(QString, red);
    QFETCH(QString, green);
    QFETCH(QString, alpha);
    CrmAddLabelApiParamsModel add;
    add.setColor(color);
    const RequestFields fields = add.toMap();
    QCOMPARE(fields.value(QStringLiteral("label_red")), red);
    QCOMPARE(fields.value(QStringLiteral("label_green")), green);
    QCOMPARE(fields.value(QStringLiteral("label_alpha")), alpha);
    CrmUpdateLabelSingleLabelDataApiParamsModel update;
    update.setColor(color);
    // Parsing only proves that the hand-formed text is valid JSON, as a broken one would give an
    // empty object. The channels are compared in the text, because a parsed number no longer shows
    // whether it was written 1.0 or 1.
    const QJsonObject sent = QJsonDocument::fromJson(update.toJson().toUtf8()).object();
    const QString text = update.toJson();
    // The closing comma pins the end of the number: without it an expected "1.0" would also match
    // 1.05.
    QVERIFY2(text.contains(QStringLiteral("\"label_red\":") + red + QLatin1Char(',')), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"label_green\":") + green + QLatin1Char(',')), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"label_alpha\":") + alpha + QLatin1Char(',')), qPrintable(text));
    QVERIFY(!sent.isEmpty());
}

QTEST_GUILESS_MAIN(TestCrmRecords)
#include "test_crm_records.moc"
