/*
 * Checks the helpers that turn raw stock text, statuses, customers, downloads and notifications
 * into numbers, colours and captions. Many inputs are optional text, and absent, empty and
 * unreadable values are told apart where the result differs. Stock text passes a usability check
 * and a number parse; the amount and an incoming flag pick a colour code, which in turn picks the
 * tooltip. Captions depend on a process-wide current language, so a test that sets it has to clear
 * it before a later one expects English.
 */
#include "data/models/general/download_file.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "constants/app_styles.h"
#include "data/models/general/notification_model.h"
#include "functions/notification_utils.h"
#include "functions/status_colors.h"
#include "functions/stock_figures.h"
#include "l10n/app_localizations.h"

#include <QJsonDocument>
#include <QSet>
#include <QtTest>

using OptText = std::optional<QString>;
using OptNumber = std::optional<double>;
// Lets the optional columns pass through QVariant, where nullopt stays distinct from an empty
// text.
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(OptNumber)

// Stock figures and colours, status colours and captions, customer rules, the download record.
class TestStockAndStatus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void getStock_data();
    void getStock();
    void evalNumString();
    void totalStock();
    void stockColor_data();
    void stockColor();
    void stockColorTooltip();
    void hexToColor_data();
    void hexToColor();
    void orderAndPaymentColours();
    void customerTypeText();
    void canEdit_data();
    void canEdit();
    void customerFromMap();
    void downloadRecord();
    void notificationLook();
};

void TestStockAndStatus::getStock_data()
{
    QTest::addColumn<OptText>("text");
    QTest::addColumn<OptNumber>("value");
    QTest::newRow("absent") << OptText() << OptNumber();
    QTest::newRow("null") << OptText("null") << OptNumber();
    QTest::newRow("blank") << OptText("   ") << OptNumber();
    // The letters null inside a longer text also rule it out, so neither the leading 12 here nor
    // the longer word in the next row helps.
    QTest::newRow("null after number") << OptText("12null") << OptNumber();
    QTest::newRow("nullable word") << OptText("nullable") << OptNumber();
    // The check for null is case-sensitive, so this text gets past it and fails only at the number
    // parse.
    QTest::newRow("upper-case NULL is usable but no number") << OptText("NULL") << OptNumber();
    QTest::newRow("spaces around") << OptText(" 42 ") << OptNumber(42);
    QTest::newRow("decimal") << OptText("0.5") << OptNumber(0.5);
    QTest::newRow("negative") << OptText("-3") << OptNumber(-3);
    // The whole text has to be a number; the leading 12 is not picked out.
    QTest::newRow("letters") << OptText("12pcs") << OptNumber();
}

void TestStockAndStatus::getStock()
{
    QFETCH(OptText, text);
    QFETCH(OptNumber, value);
    QCOMPARE(StockFigures::getStock(text), value);
    // Price text follows the same rules as stock text, so one table serves both.
    QCOMPARE(StockFigures::getPrice(text), value);
}

void TestStockAndStatus::evalNumString()
{
    QCOMPARE(StockFigures::evalNumString(QStringLiteral(" 12.50 ")), OptNumber(12.5));
    QCOMPARE(StockFigures::evalNumString(QStringLiteral("null")), OptNumber());
    QCOMPARE(StockFigures::evalNumString(QStringLiteral("12abc")), OptNumber());
    QCOMPARE(StockFigures::evalNumString(QStringLiteral("")), OptNumber());
    QCOMPARE(StockFigures::evalNumString(std::nullopt), OptNumber());
    // The check hands the text back untrimmed; surrounding spaces are dealt with in the number
    // parse, as " 12.50 " giving 12.5 shows.
    QCOMPARE(StockFigures::usableText(QStringLiteral(" 5 ")), OptText(" 5 "));
    QCOMPARE(StockFigures::usableText(QStringLiteral("nullish")), OptText());
}

void TestStockAndStatus::totalStock()
{
    // China, India, incoming to China, incoming to UAE, UAE.
    QCOMPARE(StockFigures::evalProductTotalStock(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                 QStringLiteral("4"), QStringLiteral("5")),
             15.0);
    // An absent or unreadable figure counts as 0, so one bad field does not lose the sum: 0 + 0 +
    // 0 + 2.5 + 0 = 2.5.
    QCOMPARE(StockFigures::evalProductTotalStock(std::nullopt, QStringLiteral("null"), QStringLiteral("x"),
                                                 QStringLiteral("2.5"), std::nullopt),
             2.5);
}

void TestStockAndStatus::stockColor_data()
{
    QTest::addColumn<OptText>("stock");
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QString>("code");
    QTest::newRow("absent") << OptText() << false << "#FF3D57";
    // The incoming flag matters only for stock above 0: here and for "abc" it is set, yet the
    // out-of-stock colour stays.
    QTest::newRow("empty") << OptText("") << true << "#FF3D57";
    QTest::newRow("zero") << OptText("0") << false << "#FF3D57";
    QTest::newRow("negative") << OptText("-2") << false << "#FF3D57";
    QTest::newRow("not a number") << OptText("abc") << true << "#FF3D57";
    // A fraction above 0 counts as stock, so the amount must not be cut to a whole number first.
    QTest::newRow("half in stock") << OptText("0.5") << false << "#00D748";
    QTest::newRow("incoming") << OptText("3") << true << "#FFCA00";
}

void TestStockAndStatus::stockColor()
{
    QFETCH(OptText, stock);
    QFETCH(bool, incoming);
    QFETCH(QString, code);
    QCOMPARE(StockFigures::getStockColor(stock, incoming), code);
}

void TestStockAndStatus::stockColorTooltip()
{
    QCOMPARE(StockFigures::getStockColorTooltip(QStringLiteral("#00D748")), QStringLiteral("Ready Stock"));
    QCOMPARE(StockFigures::getStockColorTooltip(QStringLiteral("#FFCA00")), QStringLiteral("Incoming Stock"));
    QCOMPARE(StockFigures::getStockColorTooltip(QStringLiteral("#FF3D57")), QStringLiteral("Out of Stock"));
    // Codes are matched as exact text: lower-case digits name the same colour but find no caption.
    QCOMPARE(StockFigures::getStockColorTooltip(QStringLiteral("#00d748")), QString());
    // Switches the language for the whole process. Captions are looked up at call time, so the
    // code that gave "Out of Stock" above now gives the German text.
    AppLocalizations::setCurrentLanguage(QStringLiteral("de"));
    const AppLocalizations *de = AppLocalizations::current();
    QVERIFY(de);
    QCOMPARE(StockFigures::getStockColorTooltip(QStringLiteral("#FF3D57")), de->constantOutOfStock());
    QCOMPARE(StatusColors::getOrderStatusTooltip(OrderStatus::open), de->constantOpen());
    // orderAndPaymentColours runs later and expects English captions such as "Cancelled", so the
    // language must not stay set.
    AppLocalizations::clearCurrent();
}

void TestStockAndStatus::hexToColor_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("present");
    QTest::addColumn<quint32>("argb");
    QTest::newRow("empty") << "" << false << 0u;
    // An empty code gives no colour, whereas one without readable digits gives opaque black, here
    // and in the next row.
    QTest::newRow("hash alone") << "#" << true << 0xFF000000u;
    QTest::newRow("letter beyond F") << "#00G748" << true << 0xFF000000u;
    // Six digits get an opaque alpha of FF; eight bring their own.
    QTest::newRow("six digits") << "#00D748" << true << 0xFF00D748u;
    QTest::newRow("without hash") << "00D748" << true << 0xFF00D748u;
    QTest::newRow("eight digits carry alpha") << "#80112233" << true << 0x80112233u;
    // Three digits are not doubled as in CSS. The value is 0x00000FFF, so alpha is 00 and the
    // colour is invisible.
    QTest::newRow("three digits transparent") << "#FFF" << true << 0x00000FFFu;
    // A number parser that accepts a sign would read −12345 here; the result has to be the black
    // of an unreadable code.
    QTest::newRow("sign is no digit") << "#-12345" << true << 0xFF000000u;
    // 0x12FF00D748 does not fit in 32 bits; the leading 12 is cut off and FF00D748 remains.
    QTest::newRow("ten digits keep the lowest eight") << "#12FF00D748" << true << 0xFF00D748u;
}

void TestStockAndStatus::hexToColor()
{
    QFETCH(QString, code);
    QFETCH(bool, present);
    QFETCH(quint32, argb);
    const std::optional<QColor> colour = StatusColors::hexToColor(code);
    QCOMPARE(colour.has_value(), present);
    // An empty optional must not be dereferenced, so the colour is read only in rows that expect
    // one.
    if (present)
        QCOMPARE(colour->rgba(), argb);
}

void TestStockAndStatus::orderAndPaymentColours()
{
    QCOMPARE(StatusColors::getOrderStatusColor(OrderStatus::open).rgba(), 0xFF1DA1F2u);
    QCOMPARE(StatusColors::getOrderStatusColor(OrderStatus::cancelled).rgba(), 0xFFFF3D57u);
    QCOMPARE(StatusColors::getOrderStatusColor(OrderStatus::completed).rgba(), 0xFF00D748u);
    // The two partial colours are held to each other and not to a fixed code: they may change, but
    // only together.
    QCOMPARE(StatusColors::getOrderStatusColor(OrderStatus::partial),
             StatusColors::getOrderPaymentStatusColor(OrderPaymentStatus::partial));
    QCOMPARE(StatusColors::getOrderPaymentStatusColor(OrderPaymentStatus::pending).rgba(), 0xFFFF3D57u);
    QCOMPARE(StatusColors::getOrderPaymentStatusColor(OrderPaymentStatus::received).rgba(), 0xFF00D748u);
    QCOMPARE(StatusColors::getOrderStatusTooltip(OrderStatus::cancelled), QStringLiteral("Cancelled"));
    QCOMPARE(StatusColors::getOrderStatusTooltip(OrderStatus::open), QStringLiteral("Open"));
    QCOMPARE(StatusColors::getOrderPaymentStatusTooltip(OrderPaymentStatus::partial), QStringLiteral("Partial"));
    QCOMPARE(StatusColors::getOrderPaymentStatusTooltip(OrderPaymentStatus::received), QStringLiteral("Received"));
}

void TestStockAndStatus::customerTypeText()
{
    CustomerRemoteModel reseller;
    reseller.type = QStringLiteral("reseller");
    reseller.expired = true;
    // Expiry replaces the type reseller with Non-Partner. The cases below show that type Customer
    // is exempt, while a missing type is not.
    QCOMPARE(StatusColors::getCustomerTypeText(reseller), OptText("Non-Partner"));
    reseller.expired = false;
    QCOMPARE(StatusColors::getCustomerTypeText(reseller), OptText("reseller"));
    CustomerRemoteModel endCustomer;
    endCustomer.type = QStringLiteral("Customer");
    endCustomer.expired = true;
    QCOMPARE(StatusColors::getCustomerTypeText(endCustomer), OptText("Customer"));
    CustomerRemoteModel untyped;
    QCOMPARE(StatusColors::getCustomerTypeText(untyped), OptText());
    untyped.expired = true;
    QCOMPARE(StatusColors::getCustomerTypeText(untyped), OptText("Non-Partner"));
}

void TestStockAndStatus::canEdit_data()
{
    QTest::addColumn<OptText>("am");
    QTest::addColumn<OptText>("role");
    QTest::addColumn<OptText>("userId");
    QTest::addColumn<bool>("may");
    // Role admin is enough, although manager id 7 differs from user id 1.
    QTest::newRow("admin, other manager") << OptText("7") << OptText("admin") << OptText("1") << true;
    QTest::newRow("partner, no manager") << OptText() << OptText("partner") << OptText("1") << true;
    // For a partner a manager id blocks editing even when it equals the partner's own id; for a
    // user, in the next row, the same equality grants it.
    QTest::newRow("partner, own id") << OptText("1") << OptText("partner") << OptText("1") << false;
    QTest::newRow("user, own customer") << OptText("5") << OptText("user") << OptText("5") << true;
    QTest::newRow("user, other manager") << OptText("6") << OptText("user") << OptText("5") << false;
    QTest::newRow("no profile, no manager") << OptText() << OptText() << OptText() << true;
    // An empty manager id is not the same as none: the row above passes with nullopt, this one is
    // refused.
    QTest::newRow("no profile, empty manager id") << OptText("") << OptText() << OptText() << false;
    // Two empty ids are equal as text but must not count as a match, or a user without an id could
    // edit this customer.
    QTest::newRow("user without id, empty manager id") << OptText("") << OptText("user") << OptText("") << false;
    QTest::newRow("user without id, missing user id") << OptText("") << OptText("user") << OptText() << false;
}

void TestStockAndStatus::canEdit()
{
    QFETCH(OptText, am);
    QFETCH(OptText, role);
    QFETCH(OptText, userId);
    QFETCH(bool, may);
    QCOMPARE(StatusColors::canEditQTCustomer(am, role, userId), may);
}

void TestStockAndStatus::customerFromMap()
{
    // The value kinds matter here: am is a JSON number and expired a text.
    const QJsonObject map = QJsonDocument::fromJson(R"({"id": "12", "type": "reseller", "text": "Acme",
        "email": "b@x.example", "contact_person": "Ann", "am": 4, "am_name": "Bo", "expired": "1"})")
                                .object();
    const CustomerRemoteModel customer = CustomerRemoteModel::fromMap(map);
    QCOMPARE(customer.id, OptText("12"));
    QCOMPARE(customer.companyName, OptText("Acme"));
    QCOMPARE(customer.email, OptText("b@x.example"));
    // The number 4 is not converted to text; the field stays without a value.
    QCOMPARE(customer.am, OptText());
    QCOMPARE(customer.amName, OptText("Bo"));
    QVERIFY(customer.expired);
    // The text "1" sets the flag above, but a JSON true does not set it here.
    QVERIFY(!CustomerRemoteModel::fromMap(QJsonObject{{"email", "e"}, {"expired", true}}).expired);
}

void TestStockAndStatus::downloadRecord()
{
    const DownloadFile a = DownloadFile::empty();
    const DownloadFile b = DownloadFile::empty();
    QVERIFY(a.id() != b.id());
    // Together with the next check this means that no character occurs twice in an id.
    QCOMPARE(a.id().size(), 52);
    QCOMPARE(QSet<QChar>(a.id().begin(), a.id().end()).size(), 52);
    QCOMPARE(a.progress(), 0.0);

    const DownloadFile full(QStringLiteral("id1"), QStringLiteral("http://h/x.pdf"), QStringLiteral("/d/x.pdf"),
                            QStringLiteral("x.pdf"), 0.25);
    // nullopt keeps the old value, so passing it does not clear a field. The id is not among these
    // arguments and carries over.
    const DownloadFile half = full.copyWith(std::nullopt, std::nullopt, std::nullopt, 0.5);
    QCOMPARE(half.id(), full.id());
    QCOMPARE(half.filePath(), full.filePath());
    QCOMPARE(half.fileName(), full.fileName());
    QCOMPARE(half.progress(), 0.5);
    QVERIFY(half != full);
    QCOMPARE(full.copyWith(), full);
    // Equal records must hash alike, or a QSet could hold the same record twice.
    QCOMPARE(qHash(full.copyWith()), qHash(full));

    const QJsonObject json = QJsonDocument::fromJson(a.toJson().toUtf8()).object();
    QCOMPARE(json.keys().size(), 5);
    // isNull is true for a key stored as null but false for a missing key, so unset paths have to
    // be written out and not left away.
    QVERIFY(json.value("filePath").isNull() && json.value("savedPath").isNull() && json.value("fileName").isNull());
    QVERIFY(json.value("progress").isDouble());
    QCOMPARE(a.toMap().keys().size(), 5);
    QCOMPARE(
        full.toString(),
        QStringLiteral(
            "DownloadFile(id: id1, filePath: http://h/x.pdf, savedPath: /d/x.pdf, fileName: x.pdf, progress: 0.25)"));
    // A whole progress keeps its decimal, 0.0 and not 0, and an unset name reads null.
    QVERIFY(a.toString().endsWith(QStringLiteral("fileName: null, progress: 0.0)")));
}

void TestStockAndStatus::notificationLook()
{
    const NotificationUtils warning = getNotificationUtils(NotificationModel(NotificationType::warning));
    QCOMPARE(warning.color.rgba(), 0xFFFFC107u);
    QCOMPARE(warning.icon, styles().icons().warning);
    // The record was built without a title, so the caption comes from its type.
    QCOMPARE(warning.title, QStringLiteral("Warning"));
    const NotificationUtils error = getNotificationUtils(NotificationModel(NotificationType::error));
    // Compared with the style's own colour, so a changed style does not break this check, while
    // the warning colour above is held to a fixed value.
    QCOMPARE(error.color, styles().colors().errorColor);
    QCOMPARE(error.icon, styles().icons().errorCircle);
    QCOMPARE(getNotificationUtils(NotificationModel(NotificationType::success)).title, QStringLiteral("Success"));
    QCOMPARE(getNotificationUtils(NotificationModel(NotificationType::info)).icon, styles().icons().info);
}

QTEST_MAIN(TestStockAndStatus)
#include "test_stock_and_status.moc"
