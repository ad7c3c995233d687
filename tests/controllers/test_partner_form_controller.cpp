/*
 * Runs PartnerFormController against a loopback HTTP server and checks the request that reaches
 * it, along with the helpers for file sizes, phone numbers and e-mail lists. The server's fallback
 * answers from the shared m_reply, so a test picks the back-end's verdict by assigning that object
 * before it calls apply(). init() restores the accepting reply and empties the recorded requests,
 * and cleanup() removes the controller, so answers do not pass from one test to the next. Tests
 * that need a filled form call fillCompleteForm() first and then replace single answers.
 */
#include "controllers/partner_form_controller.h"

#include "core/controller_registry.h"
#include "controllers/auth_controller.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/auth_partner_signup_form_params_model.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The partner application's request, sent to a loopback server.
class TestPartnerFormController final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init() before and cleanup() after every test function, and once per row where
    // the test has a data table.
    void init();
    void cleanup();

    // Qt Test finds a table by the test's name plus "_data", so the two slots have to be renamed
    // together.
    void sizeTexts_data();
    void sizeTexts();
    void nameSplit_data();
    void nameSplit();
    void telephoneValues_data();
    void telephoneValues();
    void secondaryEmails_data();
    void secondaryEmails();
    void sendsEveryFieldAndTheDocuments();
    void noBrandAndAbsentOptionals();
    void refusalKeepsTheAnswers();
    void unreadableFileSendsNothing();

private:
    void fillCompleteForm(PartnerFormController &form);
    [[nodiscard]] QString writeFile(const QString &name, const QByteArray &bytes);

    LoopbackHttpServer m_server;
    NotificationRecorder m_notes;
    // Holds what writeFile() creates; the directory goes away with the test object.
    QTemporaryDir m_files;
    QJsonObject m_reply{{"status", "1"}, {"message", "Application received"}};
};

void TestPartnerFormController::initTestCase()
{
    // Zero means that the server did not start. A failure in initTestCase() makes Qt Test skip the
    // remaining tests, so none of them runs without a server.
    QVERIFY(m_server.listen() != 0);
    // The handler reads m_reply when a request arrives, not when it is installed, so a reply
    // assigned inside a test counts for the next request.
    m_server.setFallback([this](const LoopbackRequest &) {
        return LoopbackResponse::json(QJsonDocument(m_reply).toJson(QJsonDocument::Compact));
    });
    TestSupport::useServerForAllEndpoints(m_server);
}

void TestPartnerFormController::init()
{
    m_notes.clear();
    m_server.clearRequests();
    // refusalKeepsTheAnswers() overwrites the reply; without this line, tests that send after it
    // would be refused too.
    m_reply = {{"status", "1"}, {"message", "Application received"}};
}

void TestPartnerFormController::cleanup()
{
    PartnerFormController::remove();
}

// Returns the full path inside m_files, or an empty text if the file cannot be opened. The QFile
// is local, so its destructor flushes and closes the file before the caller uses the path.
QString TestPartnerFormController::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_files.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return file.fileName();
}

// Gives the form answers with stray blanks on purpose: " Any " has to arrive as "Any" and the
// country without its trailing blank. City and facebook are left unset, so that their empty fields
// can be checked as well.
void TestPartnerFormController::fillCompleteForm(PartnerFormController &form)
{
    form.setPartnerType(QStringLiteral(" Any "));
    form.setMessage(QStringLiteral("  We sell networks.  "));
    form.setCompanyName(QStringLiteral(" Demo Trading LLC "));
    form.setCompanyWebsite(QStringLiteral("https://demo.example.com"));
    CountryRemoteModel country;
    country.countryName = QStringLiteral("United Arab Emirates ");
    country.phonecode = QStringLiteral("+971");
    country.iso2 = QStringLiteral("AE");
    form.setCountry(country);
    StateRemoteModel state;
    state.stateName = QStringLiteral("Dubai");
    form.setState(state);
    form.setNetworkingBrands({QStringLiteral("Cisco"), QStringLiteral("HPE")});
    form.setCompanyIs({QStringLiteral("Reseller")});
    form.setCategoryInterested({QStringLiteral("Switching"), QStringLiteral("Wireless")});
    form.setAbout(QStringLiteral("About us"));
    form.setCompanyBusiness(QStringLiteral("Switches"));
    form.setCompanyMainServices(QStringLiteral("Installation"));
    form.setCoreExpertise(QStringLiteral("Campus networks"));
    form.setTopSellingBrands(QStringLiteral("HPE"));
    // The request carries the figure without the word after it: "1000+ Employees" goes out as
    // "1000+", and the salesperson answer as U+2264 followed by 5. The annual revenue has no such
    // word and is expected unchanged.
    form.setTotalEmployees(QStringLiteral("1000+ Employees"));
    form.setTotalSalesperson(QStringLiteral("\u22645 Salesperson"));
    form.setAnnualRevenue(QStringLiteral("\u2264$100K"));
    form.setAnnualSales(QStringLiteral("$1M+"));
    form.setYoutube(QStringLiteral(" yt "));
    form.setContactName(QStringLiteral(" Ana  Maria Lopez "));
    form.setPrimaryEmail(QStringLiteral(" ana@demo.example.com "));
    // "nonsense" is no address, so email2 is expected to hold the two others joined by a
    // semicolon, however many blanks stand between the words.
    form.setSecondaryEmails(QStringLiteral("b@demo.example.com  nonsense   c@demo.example.com"));
    form.setWhatsappPhoneCode(QStringLiteral("+971"));
    form.setWhatsapp(QStringLiteral("501234567 "));
    form.setMobilePhoneCode(QStringLiteral("+971"));
    form.setMobile(QStringLiteral("501234567"));
    form.setCompanyTelPhoneCode(QStringLiteral("+971"));
    // A number of blanks alone has to give an empty company_tel, and not the dial code set on the
    // line before.
    form.setCompanyTel(QStringLiteral("  "));
    form.setTermsAccepted(true);
}

// Units step by 1000, not 1024, and the figure is rounded to a whole number: 999,499 bytes are
// 999.499 KB and read "999 KB", while 5,500,000 bytes are 5.5 MB and read "6 MB".
void TestPartnerFormController::sizeTexts_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exceeded");
    QTest::newRow("999 B") << qint64(999) << "999 B" << false;
    QTest::newRow("1 KB") << qint64(1000) << "1 KB" << false;
    QTest::newRow("999 KB") << qint64(999'499) << "999 KB" << false;
    // The unit follows from the byte count before rounding: 999,500 is below a million, so it
    // stays in KB and its 999.5 reads "1000 KB", not "1 MB".
    QTest::newRow("still KB") << qint64(999'500) << "1000 KB" << false;
    QTest::newRow("1 MB") << qint64(1'000'000) << "1 MB" << false;
    QTest::newRow("the limit") << qint64(5'000'000) << "5 MB" << false;
    // The limit is judged by bytes and not by the text: 5,000,000 is still allowed and one byte
    // more is not, though both read "5 MB".
    QTest::newRow("a byte over") << qint64(5'000'001) << "5 MB" << true;
    QTest::newRow("6 MB") << qint64(5'500'000) << "6 MB" << true;
}

void TestPartnerFormController::sizeTexts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QFETCH(bool, exceeded);
    // The path is left empty, as the size text and the type come from the given byte count and
    // name, not from a file on disk.
    const CompanyFileData file = CompanyFileData::fromPicked(QStringLiteral("scan.final.PDF"), {}, bytes);
    QCOMPARE(file.sizeText, text);
    QCOMPARE(file.isSizeExceeded, exceeded);
    // The type is what follows the last dot, in its own case: "scan.final.PDF" gives "PDF". A name
    // without a dot gives the whole name, as the next check shows.
    QCOMPARE(file.type, QStringLiteral("PDF"));
    QCOMPARE(CompanyFileData::fromPicked(QStringLiteral("scan"), {}, bytes).type, QStringLiteral("scan"));
}

// The last word becomes lname and all words before it become fname, joined by single blanks. A
// single word goes to fname and leaves lname empty.
void TestPartnerFormController::nameSplit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("one word") << "Dana"
                              << "Dana"
                              << "";
    QTest::newRow("two words") << "Dana Admin"
                               << "Dana"
                               << "Admin";
    QTest::newRow("three words, extra spaces") << "  Ana  Maria   Lopez "
                                               << "Ana Maria"
                                               << "Lopez";
}

void TestPartnerFormController::nameSplit()
{
    QFETCH(QString, name);
    QFETCH(QString, first);
    QFETCH(QString, last);
    auto &form = PartnerFormController::instance();
    fillCompleteForm(form);
    // Has to come after fillCompleteForm(), which sets a contact name of its own.
    form.setContactName(name);
    // The fields are read straight from buildParams(), so the split is checked without sending a
    // request.
    const RequestFields fields = form.buildParams(QStringLiteral("{}")).toMap();
    QCOMPARE(fields.value(QStringLiteral("fname")), first);
    QCOMPARE(fields.value(QStringLiteral("lname")), last);
}

// The optional columns keep a number that was not given apart from one that holds only blanks.
// Both have to give an empty text even when a dial code is set.
void TestPartnerFormController::telephoneValues_data()
{
    QTest::addColumn<std::optional<QString>>("code");
    QTest::addColumn<std::optional<QString>>("number");
    QTest::addColumn<QString>("sent");
    QTest::newRow("with dial code") << std::optional<QString>("+971") << std::optional<QString>(" 501234567 ")
                                    << "+971 501234567";
    // Without a dial code the number stands alone, with no blank in front of it.
    QTest::newRow("without dial code") << std::optional<QString>() << std::optional<QString>("501234567")
                                       << "501234567";
    QTest::newRow("empty number, code set") << std::optional<QString>("+971") << std::optional<QString>("  ") << "";
    QTest::newRow("no number") << std::optional<QString>("+971") << std::optional<QString>() << "";
}

void TestPartnerFormController::telephoneValues()
{
    QFETCH(std::optional<QString>, code);
    QFETCH(std::optional<QString>, number);
    QFETCH(QString, sent);
    QCOMPARE(PartnerFormController::phoneValue(code, number), sent);
}

void TestPartnerFormController::secondaryEmails_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("two valid, one word") << " a@b.co   word  c.d@e-f.org "
                                         << "a@b.co;c.d@e-f.org";
    // The blank inside the quotes costs the second address its place, while a quoted local part
    // without a blank passes in the next row.
    QTest::newRow("bracketed address and quoted local part") << "x@[10.0.0.1] \"j d\"@ex.com"
                                                             << "x@[10.0.0.1]";
    QTest::newRow("quoted local part alone") << "\"jd\"@ex.com"
                                             << "\"jd\"@ex.com";
    QTest::newRow("no top-level letters") << "a@b.c1 a@b"
                                          << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPartnerFormController::secondaryEmails()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(PartnerFormController::validEmailsOf(typed), sent);
}

// One full round trip. A single request is checked in four steps: the result, the order of the
// fields, their values, and the documents decoded from doc_list.
void TestPartnerFormController::sendsEveryFieldAndTheDocuments()
{
    auto &form = PartnerFormController::instance();
    fillCompleteForm(form);
    // The length is counted by hand and has to change with the literal: 8 + 1 + 11 characters, a
    // line feed and two control bytes make 23. The control bytes show that the content travels as
    // bytes and not as text.
    const QByteArray certificate("%PDF-1.4 certificate\n\x01\x02", 23);
    const QString certificatePath = writeFile(QStringLiteral("licence.final.pdf"), certificate);
    const QString logoPath = writeFile(QStringLiteral("logo.png"), QByteArray("PNG"));
    // A file over the limit is refused by its reported size and never read: it need not exist.
    form.setCompanyCertificateFiles(QList<CompanyFileData>{
        CompanyFileData::fromPicked(QStringLiteral("licence.final.pdf"), certificatePath, certificate.size()),
        CompanyFileData::fromPicked(QStringLiteral("huge.pdf"), m_files.filePath(QStringLiteral("missing.pdf")),
                                    5'000'001)});
    form.setCompanyLogoFiles(
        QList<CompanyFileData>{CompanyFileData::fromPicked(QStringLiteral("logo.png"), logoPath, 3)});

    // await() waits for the asynchronous call to end, so the request is already recorded when
    // lastRequest() is read below.
    const PartnerApplicationResult result = TestSupport::await(form.apply());
    QCOMPARE(result.outcome, PartnerApplicationResult::Outcome::sent);
    QCOMPARE(result.text, QStringLiteral("Application received"));
    // The busy flag sits in AuthController, not in the form. It has to be down again however
    // apply() ends, so the refusal and the unreadable file check it too.
    QVERIFY(!AuthController::instance().busy());
    QCOMPARE(form.companyCertificateFiles().size(), 1); // the oversized file left its list

    const LoopbackRequest request = m_server.lastRequest();
    QVERIFY(request.header("authorization").isEmpty());
    // Every field in wire order, spelt as the back-end expects.
    QStringList order;
    // The order is read from the raw body, because request.fields is a QMap and sorts its keys.
    // The pattern needs an equals sign, so the "name" members inside the JSON of doc_list do not
    // match.
    static const QRegularExpression name(QStringLiteral("name=\"([^\"]+)\""));
    for (auto it = name.globalMatch(QString::fromUtf8(request.body)); it.hasNext();)
        order << it.next().captured(1);
    // These 35 names are also the count that noBrandAndAbsentOptionals() expects. An unanswered
    // field such as city is still listed, since it is sent with an empty value and not left out.
    const QStringList expected{"partner_type",
                               "message",
                               "comapny_name",
                               "company_website",
                               "country",
                               "country_code",
                               "country_iso2",
                               "state",
                               "city",
                               "doc_list",
                               "partner_no_any_brand",
                               "networkingbrand",
                               "company_is",
                               "category_intersted",
                               "specialization_other",
                               "about",
                               "company_business",
                               "company_main_services",
                               "comapny_core_expertise",
                               "company_top_selling_brand",
                               "num_emp",
                               "total_sales",
                               "annual_turn",
                               "annual_sales",
                               "youtube",
                               "facebook",
                               "twitter",
                               "fname",
                               "lname",
                               "email1",
                               "email2",
                               "whatsapp",
                               "mobile",
                               "company_tel",
                               "loom_video_link"};
    QCOMPARE(order, expected);

    const QMap<QString, QString> &f = request.fields;
    QCOMPARE(f.value("partner_type"), QStringLiteral("Any"));
    QCOMPARE(f.value("message"), QStringLiteral("We sell networks."));
    QCOMPARE(f.value("comapny_name"), QStringLiteral("Demo Trading LLC"));
    QCOMPARE(f.value("country"), QStringLiteral("United Arab Emirates"));
    QCOMPARE(f.value("country_code"), QStringLiteral("+971"));
    QCOMPARE(f.value("country_iso2"), QStringLiteral("AE"));
    QCOMPARE(f.value("state"), QStringLiteral("Dubai"));
    // QMap::value() gives an empty text for a missing key as well, so this line alone does not
    // show that the field was sent; the order check above does.
    QCOMPARE(f.value("city"), QString());
    QCOMPARE(f.value("partner_no_any_brand"), QString());
    // Answers with several choices travel as the text of a JSON array inside one form field.
    QCOMPARE(f.value("networkingbrand"), QStringLiteral("[\"Cisco\",\"HPE\"]"));
    QCOMPARE(f.value("category_intersted"), QStringLiteral("[\"Switching\",\"Wireless\"]"));
    QCOMPARE(f.value("num_emp"), QStringLiteral("1000+"));
    QCOMPARE(f.value("total_sales"), QStringLiteral("\u22645"));
    QCOMPARE(f.value("annual_turn"), QStringLiteral("\u2264$100K"));
    QCOMPARE(f.value("youtube"), QStringLiteral("yt"));
    QCOMPARE(f.value("facebook"), QString());
    QCOMPARE(f.value("fname"), QStringLiteral("Ana Maria"));
    QCOMPARE(f.value("lname"), QStringLiteral("Lopez"));
    QCOMPARE(f.value("email1"), QStringLiteral("ana@demo.example.com"));
    QCOMPARE(f.value("email2"), QStringLiteral("b@demo.example.com;c@demo.example.com"));
    QCOMPARE(f.value("whatsapp"), QStringLiteral("+971 501234567"));
    QCOMPARE(f.value("mobile"), QStringLiteral("+971 501234567"));
    QCOMPARE(f.value("company_tel"), QString());
    QCOMPARE(f.value("loom_video_link"), QString());

    // The documents: each list in its place, each file as name, type and its content in Base64.
    const QString docList = f.value("doc_list");
    // The order is checked on the raw text, because QJsonObject keeps its keys sorted and would
    // hide the order in which they were written.
    QVERIFY(docList.indexOf("company_certificate") < docList.indexOf("company_logo"));
    QVERIFY(docList.indexOf("\"name\"") < docList.indexOf("\"type\""));
    const QJsonObject docs = QJsonDocument::fromJson(docList.toUtf8()).object();
    // keys() returns sorted names, so the expected list is alphabetical and not in wire order.
    // Lists without files have to be present as empty arrays.
    QCOMPARE(docs.keys(),
             (QStringList{"company_certificate", "company_logo", "company_profile", "partner_certificate"}));
    const QJsonArray certificates = docs.value("company_certificate").toArray();
    QCOMPARE(certificates.size(), 1);
    const QJsonObject sent = certificates.first().toObject();
    QCOMPARE(sent.value("name").toString(), QStringLiteral("licence.final.pdf"));
    QCOMPARE(sent.value("type").toString(), QStringLiteral("pdf"));
    QCOMPARE(QByteArray::fromBase64(sent.value("data").toString().toLatin1()), certificate);
    // Name, type and data are all that is sent for a file; its local path and its size stay out of
    // the request.
    QCOMPARE(sent.keys().size(), 3);
    // "UE5H" is the Base64 form of the three bytes "PNG" written to the logo file.
    QCOMPARE(docs.value("company_logo").toArray().first().toObject().value("data").toString(), QStringLiteral("UE5H"));
    QCOMPARE(docs.value("company_profile").toArray(), QJsonArray());
    QCOMPARE(docs.value("partner_certificate").toArray(), QJsonArray());
}

void TestPartnerFormController::noBrandAndAbsentOptionals()
{
    auto &form = PartnerFormController::instance();
    fillCompleteForm(form);
    // Overrides the brands that fillCompleteForm() chose: Cisco and HPE give way to the single
    // entry "Other".
    form.setPartnerNoAnyBrand(true);
    form.setState(std::nullopt);
    form.setYoutube(std::nullopt);
    form.setWhatsappPhoneCode(std::nullopt);
    const RequestFields fields = form.buildParams(QStringLiteral("{}")).toMap();
    // Answers set to nullopt keep their field with an empty value, so the count stays the same as
    // for a complete form.
    QCOMPARE(fields.size(), 35);
    QCOMPARE(fields.value("networkingbrand"), QStringLiteral("[\"Other\"]"));
    QCOMPARE(fields.value("partner_no_any_brand"), QStringLiteral("My company is not channel partner with any brand"));
    QCOMPARE(fields.value("state"), QString());
    QCOMPARE(fields.value("youtube"), QString());
    QCOMPARE(fields.value("whatsapp"), QStringLiteral("501234567"));
}

void TestPartnerFormController::refusalKeepsTheAnswers()
{
    // The verdict is taken from the status in the JSON body: "0" gives the outcome refused, with
    // the server's message as the text to show.
    m_reply = {{"status", "0"}, {"message", "An application for this company is pending"}};
    auto &form = PartnerFormController::instance();
    fillCompleteForm(form);
    const PartnerApplicationResult result = TestSupport::await(form.apply());
    QCOMPARE(result.outcome, PartnerApplicationResult::Outcome::refused);
    QCOMPARE(result.text, QStringLiteral("An application for this company is pending"));
    QVERIFY(!AuthController::instance().busy());
    // The blanks are still there because trimming applies to the request being built and not to
    // the answers kept in the form.
    QCOMPARE(form.companyName(), QStringLiteral(" Demo Trading LLC "));
    QCOMPARE(form.networkingBrands().size(), 2);
}

void TestPartnerFormController::unreadableFileSendsNothing()
{
    auto &form = PartnerFormController::instance();
    fillCompleteForm(form);
    // The file was never written, but its reported 10 bytes are within the limit, so it is not
    // dropped like an oversized one; apply() has to read it, and that fails.
    form.setCompanyCertificateFiles(QList<CompanyFileData>{
        CompanyFileData::fromPicked(QStringLiteral("gone.pdf"), m_files.filePath(QStringLiteral("gone.pdf")), 10)});
    const PartnerApplicationResult result = TestSupport::await(form.apply());
    QCOMPARE(result.outcome, PartnerApplicationResult::Outcome::unreadableFile);
    // For this outcome the text is the name of the file and not a message from the server.
    QCOMPARE(result.text, QStringLiteral("gone.pdf"));
    // init() emptied the list of requests, so an empty list here shows that apply() stopped before
    // it sent anything.
    QVERIFY(m_server.requests().isEmpty());
    QVERIFY(!AuthController::instance().busy());
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_MAIN(TestPartnerFormController)
#include "test_partner_form_controller.moc"
