// The Price List section of the sample back-end: the price-list workbook made from the rows and
// column settings the app sends, for the account the token names.
#include "catalog_generator.h"
#include "demo_accounts.h"
#include "price_list_workbook.h"
#include "sample_backend.h"
#include "sample_catalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// The keys of a JSON object's text in the order they are written.
QJsonArray keysInOrder(const QString &objectText)
{
    // A key is a quoted string followed by a colon, and the inner group steps over escaped quotes.
    // {"b":"x","a":1} gives b, a: the value "x" is followed by a comma and is passed over. Keys of
    // nested objects are collected too, and escapes stay as written.
    static const QRegularExpression key(QStringLiteral(R"re("((?:[^"\\]|\\.)*)"\s*:)re"));
    QJsonArray keys;
    for (auto it = key.globalMatch(objectText); it.hasNext();)
        keys.append(it.next().captured(1));
    return keys;
}

LoopbackResponse downloadPriceList(SampleBackend &, const LoopbackRequest &request)
{
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who)
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    // The three fields must all equal those of the token's account; a missing one reads as empty
    // and is compared like any other.
    if (request.fields.value(QStringLiteral("role")) != who->role
        || request.fields.value(QStringLiteral("group")) != who->group
        || request.fields.value(QStringLiteral("account_type")) != who->accountType)
        return SampleBackend::refuse(QStringLiteral("The request does not match the signed-in account"));
    const QString settingsText = request.fields.value(QStringLiteral("cust_setting"));
    const QJsonDocument settings = QJsonDocument::fromJson(settingsText.toUtf8());
    const QJsonDocument rows = QJsonDocument::fromJson(request.fields.value(QStringLiteral("product_list")).toUtf8());
    if (!settings.isObject() || !rows.isArray())
        return SampleBackend::refuse(QStringLiteral("The price list request could not be read"));
    QJsonObject columns = settings.object();
    // QJsonObject sorts its keys, so the order in which the app wrote the columns is lost in
    // parsing. It is recovered from the raw text and handed on under "_order".
    columns.insert(QStringLiteral("_order"), keysInOrder(settingsText));
    const QString role = who->role;
    // Catalog ids are looked up in lower case, so "VS-2024P" becomes "vs-2024p". An unknown code
    // gives an empty object, and a known one is read for the account's role.
    const auto lookup = [role](const QString &partCode) {
        const QString modelId = partCode.toLower();
        return sampleCatalog().contains(modelId) ? sampleCatalog().product(modelId, role) : QJsonObject();
    };
    const QByteArray bytes = PriceListWorkbook::make(columns, rows.array(), lookup);
    if (bytes.isEmpty())
        return SampleBackend::refuse(QStringLiteral("The workbook could not be made"));
    const QJsonObject reply{
        {"status", "1"},
        {"message", "Success"},
        {"file", QStringLiteral("data:application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;base64,")
                     + QString::fromLatin1(bytes.toBase64())}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

} // namespace

SAMPLE_BACKEND_HANDLER("DOWNLOAD_PRICE_LIST_API_URL", downloadPriceList);
