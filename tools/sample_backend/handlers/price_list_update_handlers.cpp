// The four bulk product updates of the price-list section: stock, prices, cartons and stock
// colours. Each takes its rows as one JSON list in a form field, writes the values into the
// generated catalog (so the product list serves them from now on) and answers each product's new
// values. The editor is taken from the sign-in token, never from the rows' "updated_by_user_id";
// the real back-end must do the same. A control for tests makes one kind refuse:
//   POST /sample-control/price-list-update  action=refuse kind=stock|price|carton|stock_color
//                                           action=heal
#include "catalog_generator.h"
#include "sample_backend.h"
#include "sample_catalog.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <functional>
#include <optional>

namespace {

// The set is shared by runUpdate, which reads it, and updateControl, which fills and clears it. It
// lives as long as the process and is not part of the back-end's state object.
QSet<QString> &refusedUpdateKinds()
{
    static QSet<QString> kinds;
    return kinds;
}

// The editor's user id from the token header ("token demo-session-<user id>"), or none.
QString editorOf(const LoopbackRequest &request)
{
    // "token demo-session-300" gives "300". A header with another prefix, or with nothing after
    // it, gives an empty string, which runUpdate answers as an expired session.
    const QString header = QString::fromUtf8(request.header("authorization"));
    const QString prefix = QStringLiteral("token demo-session-");
    return header.startsWith(prefix) ? header.mid(prefix.size()) : QString();
}

// The rows of the form field, or none when it is no JSON list of objects.
std::optional<QList<QJsonObject>> updateRows(const LoopbackRequest &request, const QString &field)
{
    // Missing or malformed text gives a null document and so no rows, which differs from a valid
    // empty list: that one is accepted and answered with an empty list.
    const QJsonDocument document = QJsonDocument::fromJson(request.fields.value(field).toUtf8());
    if (!document.isArray())
        return std::nullopt;
    QList<QJsonObject> rows;
    for (const QJsonValue &row : document.array()) {
        // One entry that is not an object rejects the whole list. As this happens before the first
        // row is applied, a badly formed request changes nothing.
        if (!row.isObject())
            return std::nullopt;
        rows.append(row.toObject());
    }
    return rows;
}

// The list's key is a parameter because the stock colours answer under "product_list" and the
// other updates under "data".
LoopbackResponse listReply(const QString &listKey, const QJsonArray &answers)
{
    const QJsonObject reply{{"status", "1"}, {"message", "Products updated"}, {listKey, answers}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// What one row changes: the product's fields from now on, and the answer (both the same unless
// the answer's keys differ from the product list's).
struct RowUpdateResult {
    QJsonObject stored;
    QJsonObject answer;
    // The members are initialised in the order they are declared, so the object is first copied
    // into stored and then moved into answer. With the two fields swapped, stored would be copied
    // from an object already moved from.
    RowUpdateResult(QJsonObject both) : stored(both), answer(std::move(both)) {}
    RowUpdateResult(QJsonObject storedFields, QJsonObject answerFields)
        : stored(std::move(storedFields)), answer(std::move(answerFields))
    {
    }
};
using RowUpdate = std::function<RowUpdateResult(const QString &modelId, const QJsonObject &row, const QString &editor)>;

// This is the path shared by the four updates: session, refusal switch and rows are checked first,
// then each row is resolved to a product, worked out by the given function, stored and answered.
// The function itself only computes; the writing is done here.
LoopbackResponse runUpdate(const LoopbackRequest &request, const QString &kind, const QString &field,
                           const QString &listKey, const RowUpdate &update)
{
    const QString editor = editorOf(request);
    if (editor.isEmpty())
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    if (refusedUpdateKinds().contains(kind))
        return SampleBackend::refuse(QStringLiteral("The %1 update is closed for maintenance").arg(kind));
    const std::optional<QList<QJsonObject>> rows = updateRows(request, field);
    if (!rows)
        return SampleBackend::refuse(QStringLiteral("Invalid %1").arg(field));
    // The price rows name their product under another key than the rows of the other three kinds.
    const QString codeKey =
        kind == QLatin1String("price") ? QStringLiteral("part_code") : QStringLiteral("product_code");
    QJsonArray answers;
    for (const QJsonObject &row : *rows) {
        // A row whose code is not found is skipped without an error, so the answers can be fewer
        // than the rows. They have to be matched by model_id, not by position.
        const QString modelId = sampleCatalog().modelIdOfPartcode(row.value(codeKey).toString());
        if (modelId.isEmpty())
            continue;
        const RowUpdateResult result = update(modelId, row, editor);
        // Storing inside the loop means that a second row for the same product is worked out after
        // the first has been written.
        sampleCatalog().setEditedFields(modelId, result.stored, QDateTime::currentDateTimeUtc());
        QJsonObject answer = result.answer;
        // The id is added to a copy of the answer, so the update functions need not supply it and
        // it is not among the stored fields.
        answer.insert(QStringLiteral("model_id"), modelId);
        answers.append(answer);
    }
    return listReply(listKey, answers);
}

// A missing key, a JSON null or a JSON number comes back as an empty string, so the rows must
// carry their values as JSON strings.
QString rowText(const QJsonObject &row, const char *key)
{
    return row.value(QLatin1String(key)).toString();
}

// The row's names are mapped to the product's: incoming_uae_stock becomes transit_to_uae, for
// example, and india_stock becomes india_qty. The same object is stored and answered.
LoopbackResponse stockUpdate(SampleBackend &, const LoopbackRequest &request)
{
    return runUpdate(
        request, QStringLiteral("stock"), QStringLiteral("stock_list"), QStringLiteral("data"),
        [](const QString &modelId, const QJsonObject &row, const QString &) {
            // The USA figures are not taken from the row. They are read from the product as it
            // stands and passed through, so that the answer still carries them.
            const QJsonObject stored = sampleCatalog().product(modelId, QStringLiteral("admin"));
            // Thousands commas are removed before parsing, so "1,200" counts as 1200. Empty text
            // counts as 0.
            const auto number = [](const QString &text) { return QString(text).remove(QLatin1Char(',')).toDouble(); };
            // The UAE total is derived from its two parts and not read from the row: an office
            // stock of "1,200" and a warehouse stock of "300" give "1500".
            const double uae = number(rowText(row, "uae_office")) + number(rowText(row, "uae_wh"));
            // An arrival date left empty is stored as JSON null instead of as empty text.
            const auto orNull = [](const QString &text) {
                return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
            };
            // Fifteen significant digits keep larger totals in plain form; with the default of
            // six, 1234567 would be written as 1.23457e+06.
            return RowUpdateResult(QJsonObject{{"china_stock", rowText(row, "china_stock")},
                                               {"uae_stock", QString::number(uae, 'g', 15)},
                                               {"uae_office", rowText(row, "uae_office")},
                                               {"uae_wh", rowText(row, "uae_wh")},
                                               {"usa_stock", stored.value(QLatin1String("usa_stock"))},
                                               {"min_stock", rowText(row, "min_stock")},
                                               {"transit_to_uae", rowText(row, "incoming_uae_stock")},
                                               {"transit_to_cn", rowText(row, "incoming_china_stock")},
                                               {"transit_to_usa", stored.value(QLatin1String("transit_to_usa"))},
                                               {"transit_to_in", rowText(row, "incoming_india_stock")},
                                               {"india_qty", rowText(row, "india_stock")},
                                               {"transit_to_uae_eta", orNull(rowText(row, "incoming_uae_eta"))},
                                               {"transit_to_cn_eta", orNull(rowText(row, "incoming_china_eta"))},
                                               {"transit_to_in_eta", orNull(rowText(row, "incoming_india_eta"))}});
        });
}

LoopbackResponse priceUpdate(SampleBackend &, const LoopbackRequest &request)
{
    return runUpdate(
        request, QStringLiteral("price"), QStringLiteral("price_list"), QStringLiteral("data"),
        [](const QString &modelId, const QJsonObject &row, const QString &) {
            // The work starts from the product's present price record, so countries, currencies
            // and levels that the row does not mention keep their values.
            QJsonObject price =
                sampleCatalog().product(modelId, QStringLiteral("admin")).value(QLatin1String("price_v2")).toObject();
            QJsonArray levels = price.value(QLatin1String("level_price")).toArray();
            for (qsizetype l = 0; l < levels.size(); ++l) {
                QJsonObject level = levels.at(l).toObject();
                const QString country = level.value(QLatin1String("country")).toString().toLower();
                QJsonArray prices = level.value(QLatin1String("prices")).toArray();
                for (qsizetype p = 0; p < prices.size(); ++p) {
                    QJsonObject single = prices.at(p).toObject();
                    // The row's keys are flat, while the record is nested by country and currency.
                    // Country "UAE" with currency "USD" gives the prefix uae_usd_l, and so the
                    // keys uae_usd_l1 to uae_usd_l3.
                    const QString prefix = country + QLatin1Char('_')
                                           + single.value(QLatin1String("currency")).toString().toLower()
                                           + QStringLiteral("_l");
                    for (const char *n : {"1", "2", "3"}) {
                        const QString key = prefix + QLatin1String(n);
                        // Presence and emptiness mean different things: an absent key leaves the
                        // stored level alone, while a key with an empty value clears that level to
                        // null.
                        if (row.contains(key)) {
                            const QString value = row.value(key).toString();
                            single.insert(QStringLiteral("L") + QLatin1String(n),
                                          value.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(value));
                        }
                    }
                    // The gpl value has a single place in the record, the entry for UAE dollars.
                    if (prefix == QLatin1String("uae_usd_l"))
                        single.insert(QStringLiteral("gpl"), rowText(row, "gpl"));
                    // Each step down the record took a copy, so the changes are carried back up
                    // one level at a time: price into prices, prices into level, level into
                    // levels, levels into the record.
                    prices.replace(p, single);
                }
                level.insert(QStringLiteral("prices"), prices);
                levels.replace(l, level);
            }
            price.insert(QStringLiteral("level_price"), levels);
            // The volume prices are replaced as a group by the row's three values, unlike the
            // level prices above, which are merged.
            price.insert(
                QStringLiteral("volume_price"),
                QJsonObject{{"v1", rowText(row, "v1")}, {"v2", rowText(row, "v2")}, {"v3", rowText(row, "v3")}});
            return RowUpdateResult(QJsonObject{{"price_v2", price}});
        });
}

// Nothing here depends on the product's earlier values, so the model id and editor are left
// unnamed. The three texts are stored as sent and answered unchanged.
LoopbackResponse cartonUpdate(SampleBackend &, const LoopbackRequest &request)
{
    return runUpdate(request, QStringLiteral("carton"), QStringLiteral("carton_list"), QStringLiteral("data"),
                     [](const QString &, const QJsonObject &row, const QString &) {
                         return RowUpdateResult(QJsonObject{{"carton_qty", rowText(row, "carton_qty")},
                                                            {"carton_weight", rowText(row, "carton_weight")},
                                                            {"product_weight", rowText(row, "product_weight")}});
                     });
}

LoopbackResponse stockColorUpdate(SampleBackend &, const LoopbackRequest &request)
{
    return runUpdate(
        request, QStringLiteral("stock_color"), QStringLiteral("stock_color"), QStringLiteral("product_list"),
        [](const QString &modelId, const QJsonObject &row, const QString &editor) {
            // The row brings only green and red. Starting from the stored record keeps its id and
            // the other colours, which the answer also needs.
            QJsonObject colour = sampleCatalog()
                                     .product(modelId, QStringLiteral("admin"))
                                     .value(QLatin1String("stock_color"))
                                     .toObject();
            colour.insert(QStringLiteral("green"), rowText(row, "green"));
            colour.insert(QStringLiteral("red"), rowText(row, "red"));
            colour.insert(QStringLiteral("updatedBy"), editor);
            // The time is in UTC, so the ISO text ends in "Z", as in 2025-03-01T10:00:00Z.
            colour.insert(QStringLiteral("updatedAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
            // The answer's keys, and the product's own record in the product list.
            const QJsonObject answer{{"stock_color_id", colour.value(QLatin1String("stockColorId"))},
                                     {"blue", colour.value(QLatin1String("blue"))},
                                     {"green", colour.value(QLatin1String("green"))},
                                     {"yellow", colour.value(QLatin1String("yellow"))},
                                     {"orange", colour.value(QLatin1String("orange"))},
                                     {"red", colour.value(QLatin1String("red"))},
                                     {"gray", colour.value(QLatin1String("gray"))},
                                     {"updated_at", colour.value(QLatin1String("updatedAt"))},
                                     {"updated_by", editor}};
            // Here the two results differ: the product keeps the record nested under stock_color
            // with keys such as updatedAt, while the answer is flat and uses updated_at.
            return RowUpdateResult(QJsonObject{{"stock_color", colour}}, answer);
        });
}

std::optional<LoopbackResponse> updateControl(SampleBackend &, const LoopbackRequest &request)
{
    if (request.path != QLatin1String("/sample-control/price-list-update"))
        return std::nullopt;
    const QString action = request.fields.value(QStringLiteral("action"));
    // The kind is not compared with the four known ones; another word is stored but matches no
    // update. Healing clears all kinds at once, whatever kind the request names.
    if (action == QLatin1String("refuse"))
        refusedUpdateKinds().insert(request.fields.value(QStringLiteral("kind")));
    else if (action == QLatin1String("heal"))
        refusedUpdateKinds().clear();
    else
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    return SampleBackend::ok(QJsonValue(action));
}

} // namespace

SAMPLE_BACKEND_HANDLER("PRICE_LIST_STOCK_UPDATE_API_URL", stockUpdate);
SAMPLE_BACKEND_HANDLER("PRICE_LIST_PRICE_UPDATE_API_URL", priceUpdate);
SAMPLE_BACKEND_HANDLER("PRICE_LIST_CARTON_UPDATE_API_URL", cartonUpdate);
SAMPLE_BACKEND_HANDLER("PRICE_LIST_STOCK_COLOR_UPDATE_API_URL", stockColorUpdate);
SAMPLE_BACKEND_PATH_HANDLER(updateControl);
