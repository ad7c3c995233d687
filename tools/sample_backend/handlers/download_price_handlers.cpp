// The Download Price section of the sample back-end: the ten export workbooks made from the rows
// the app sends, and the upload of an edited workbook, whose values go into the generated catalog
// at once. Who may export or upload what follows the token's account: administrators every kind,
// logistics users the stock and carton kinds, nobody else anything.
#include "catalog_generator.h"
#include "demo_accounts.h"
#include "download_price_workbook.h"
#include "sample_backend.h"
#include "sample_catalog.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The kind may come from either handler, so the list carries two vocabularies: the
// import_..._excel names of exports and the short names of uploads such as "stock". The upload
// types "stock_color" and "price" are not in it, which leaves them to administrators. An
// administrator passes for whatever string is given, so callers check that the kind exists before
// they rely on this answer.
bool downloadPriceMayUse(const DemoIdentity &who, const QString &kind)
{
    static const QStringList logistics{"import_stock_excel",
                                       "import_dubai_stock_excel",
                                       "import_china_stock_excel",
                                       "import_carton_excel",
                                       "stock",
                                       "dubai_stock",
                                       "china_stock",
                                       "carton"};
    if (who.role == QLatin1String("admin"))
        return true;
    return who.isLogistics() && logistics.contains(kind);
}

LoopbackResponse downloadDownloadPrice(SampleBackend &, const LoopbackRequest &request)
{
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who)
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    // An unknown kind is refused before the right is checked, since the right alone would let an
    // administrator through with it.
    const QString kind = request.fields.value(QStringLiteral("export"));
    if (!DownloadPriceWorkbook::columnsOf(kind))
        return SampleBackend::refuse(QStringLiteral("Unknown export"));
    if (!downloadPriceMayUse(*who, kind))
        return SampleBackend::refuse(QStringLiteral("You may not export this workbook"));
    // The rows arrive as JSON text inside a form field. Text that does not parse gives a null
    // document, which is no array, so missing, malformed and non-array input all end in the same
    // refusal. An empty array passes on to the workbook maker.
    const QJsonDocument rows = QJsonDocument::fromJson(request.fields.value(QStringLiteral("product_list")).toUtf8());
    if (!rows.isArray())
        return SampleBackend::refuse(QStringLiteral("The export request could not be read"));
    const QByteArray bytes = DownloadPriceWorkbook::make(kind, rows.array());
    if (bytes.isEmpty())
        return SampleBackend::refuse(QStringLiteral("The workbook could not be made"));
    // The workbook travels inside the JSON reply as a base64 data URI, so the reply needs no
    // second request for the file.
    const QJsonObject reply{
        {"status", "1"},
        {"message", "Success"},
        {"file", QStringLiteral("data:application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;base64,")
                     + QString::fromLatin1(bytes.toBase64())}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// The catalog fields an upload of the kind writes.
QStringList downloadPriceUploadFields(const QString &kind)
{
    // The full stock upload covers the fields of "dubai_stock" and "china_stock" together, plus
    // the two for India. A field added to one of those lists has to be added here too.
    if (kind == QLatin1String("stock"))
        return {"uae_stock",   "uae_office",    "uae_wh",    "transit_to_uae",
                "china_stock", "transit_to_cn", "india_qty", "transit_to_in"};
    if (kind == QLatin1String("dubai_stock"))
        return {"uae_stock", "uae_office", "uae_wh", "transit_to_uae"};
    if (kind == QLatin1String("china_stock"))
        return {"china_stock", "transit_to_cn"};
    if (kind == QLatin1String("carton"))
        return {"carton_qty", "carton_weight", "product_weight"};
    // These are column names, not top-level catalog fields: green and red sit inside the product's
    // stock_color object, and gpl below sits deep inside price_v2. The upload handler treats the
    // three names apart for that reason.
    if (kind == QLatin1String("stock_color"))
        return {"green", "red"};
    if (kind == QLatin1String("price"))
        return {"gpl"};
    // The empty list is the sign for an unknown kind, and the upload handler refuses on it.
    return {};
}

// Checks run in the order session, kind, right, file, and nothing is written until all have
// passed. After that each row is applied on its own, so a skipped row does not undo the ones
// before it.
LoopbackResponse uploadDownloadPrice(SampleBackend &, const LoopbackRequest &request)
{
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who)
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    const QString kind = request.fields.value(QStringLiteral("upload_type"));
    const QStringList fields = downloadPriceUploadFields(kind);
    if (fields.isEmpty())
        return SampleBackend::refuse(QStringLiteral("Unknown upload"));
    if (!downloadPriceMayUse(*who, kind))
        return SampleBackend::refuse(QStringLiteral("You may not upload this workbook"));
    const QByteArray bytes = QByteArray::fromBase64(request.fields.value(QStringLiteral("file")).toLatin1());
    const DownloadPriceWorkbook::ReadResult read = DownloadPriceWorkbook::read(bytes);
    if (!read.failure.isEmpty())
        return SampleBackend::refuse(read.failure);
    const auto *rows = &read.rows;
    CatalogGenerator &catalog = sampleCatalog();
    // Taken once before the loop, so all edits of one upload carry the same time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonArray answers;
    for (const QMap<QString, QString> &row : *rows) {
        const QString partCode = row.value(QStringLiteral("part_code")).trimmed();
        const QString modelId = catalog.modelIdOfPartcode(partCode);
        // A row whose part code leads to no model is passed over and gets no entry in the answers;
        // the upload still reports success.
        if (modelId.isEmpty())
            continue;
        QJsonObject product = catalog.product(modelId, who->role);
        QJsonObject edited;
        // Columns outside the kind's list are ignored, and a listed column missing from the row
        // leaves its catalog value alone.
        for (const QString &field : fields) {
            if (!row.contains(field) || field == QLatin1String("green") || field == QLatin1String("red")
                || field == QLatin1String("gpl"))
                continue;
            edited.insert(field, row.value(field));
        }
        if (kind == QLatin1String("stock_color")) {
            // Starts from the present colours, so a row with just a green column keeps the red
            // value.
            QJsonObject colour = product.value(QLatin1String("stock_color")).toObject();
            for (const char *key : {"green", "red"})
                if (row.contains(QLatin1String(key)))
                    colour.insert(QLatin1String(key), row.value(QLatin1String(key)));
            edited.insert(QStringLiteral("stock_color"), colour);
        }
        if (kind == QLatin1String("price") && row.contains(QStringLiteral("gpl"))) {
            // Qt's JSON values are copies, so a change at the bottom has to be put back at every
            // step: price into prices, prices into level, level into levels, levels into price.
            // Leaving out one step loses the edit. With gpl "120", a UAE level holding USD and AED
            // prices gets "120" in the USD entry, while the AED entry and other countries stay as
            // they were.
            QJsonObject price = product.value(QLatin1String("price_v2")).toObject();
            QJsonArray levels = price.value(QLatin1String("level_price")).toArray();
            for (qsizetype l = 0; l < levels.size(); ++l) {
                QJsonObject level = levels.at(l).toObject();
                if (level.value(QLatin1String("country")).toString().toLower() != QLatin1String("uae"))
                    continue;
                QJsonArray prices = level.value(QLatin1String("prices")).toArray();
                for (qsizetype p = 0; p < prices.size(); ++p) {
                    QJsonObject single = prices.at(p).toObject();
                    if (single.value(QLatin1String("currency")).toString().toLower() == QLatin1String("usd"))
                        single.insert(QStringLiteral("gpl"), row.value(QStringLiteral("gpl")));
                    prices.replace(p, single);
                }
                level.insert(QStringLiteral("prices"), prices);
                levels.replace(l, level);
            }
            price.insert(QStringLiteral("level_price"), levels);
            edited.insert(QStringLiteral("price_v2"), price);
        }
        catalog.setEditedFields(modelId, edited, now);
        // Read again after the write, so the answer reports the catalog's values and not the text
        // of the row.
        product = catalog.product(modelId, who->role);
        QJsonObject answer{{"model_id", modelId}, {"part_code", partCode}};
        for (const QString &field : fields)
            if (field != QLatin1String("green") && field != QLatin1String("red") && field != QLatin1String("gpl"))
                answer.insert(field, product.value(field));
        // The colours go back flat, under the column names, while a price upload answers with the
        // whole price_v2 object.
        if (kind == QLatin1String("stock_color")) {
            const QJsonObject colour = product.value(QLatin1String("stock_color")).toObject();
            answer.insert(QStringLiteral("green"), colour.value(QLatin1String("green")));
            answer.insert(QStringLiteral("red"), colour.value(QLatin1String("red")));
        }
        if (kind == QLatin1String("price"))
            answer.insert(QStringLiteral("price_v2"), product.value(QLatin1String("price_v2")));
        answers.append(answer);
    }
    const QJsonObject reply{{"status", "1"}, {"message", "Products updated"}, {"data", answers}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

} // namespace

SAMPLE_BACKEND_HANDLER("DOWNLOAD_DOWNLOAD_PRICE_API_URL", downloadDownloadPrice);
SAMPLE_BACKEND_HANDLER("UPLOAD_DOWNLOAD_PRICE_API_URL", uploadDownloadPrice);
