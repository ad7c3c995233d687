// The partner panel of the sample back-end: each partner's own price list (kept per partner id
// and changed by the updates), its workbook, and per-product price and stock updates. The
// partner id and country of a request must be those of the token's account.
//   POST /sample-control/partner-panel  action=fail product_code=...  (that product's updates refused)
//                                       action=heal                   (every product updates again)
#include "demo_accounts.h"
#include "sample_backend.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <variant>

#include <xlsxwriter.h>

namespace {

// Partner 2001 starts with the three named products plus this many generated ones, 3 + 37 = 40
// rows.
constexpr int kGeneratedPartnerProducts = 37;

// Price and stock are held as text like the other values, because the readers below take product
// fields with toString(), which yields an empty string for a JSON number.
QJsonObject partnerProduct(const QString &partnerId, const QString &id, const QString &modelId, const QString &code,
                           const QString &price, const QString &stock, const QString &currency = QStringLiteral("usd"),
                           const QString &symbol = QStringLiteral("$"))
{
    // There is no product_country here: productList adds it to the copy it sends, so the stored
    // list stays independent of the request.
    return {{"partner_product_id", id},
            {"partner_id", partnerId},
            {"model_id", modelId},
            {"product_code", code},
            {"product_currency", currency},
            {"product_price", price},
            {"product_stock", stock},
            {"category", "switches"},
            {"type", "managed"},
            {"series", "VS-2000"},
            {"one_line_des", "24-port managed PoE switch"},
            {"status", "1"},
            {"updated_date", "2025-03-01 10:00:00"},
            {"symbol", symbol}};
}

// The partner's list as first served: three named products, then generated ones.
QJsonArray seededPartnerProducts(const QString &partnerId)
{
    // Another partner starts with an empty list, so an update for it finds no matching code and is
    // refused.
    if (partnerId != QLatin1String("2001"))
        return {};
    // The third product's stock is the four-letter text "null", not a JSON null. Sent back in an
    // export, it fails the number test in partnerWorkbook and is written as text.
    QJsonArray list{partnerProduct(partnerId, "9001", "5001", "VS-2024P", "1250", "14"),
                    partnerProduct(partnerId, "9002", "5002", "VS-2048P", "2100", "3"),
                    // Priced in the partner's own currency.
                    partnerProduct(partnerId, "9003", "5003", "VS-2016P", "4590.5", "null", "aed", "AED")};
    // For i = 0 this gives id 9100, model 5100, price 300 and stock 0; for the last, i = 36, id
    // 9136, price 300 + 900 = 1200 and stock 252 % 40 = 12.
    for (int i = 0; i < kGeneratedPartnerProducts; ++i) {
        // Numbering starts at 1 and is padded to two digits, so the codes run from VS-P01 to
        // VS-P37 and sort as text in the same order.
        const QString n = QString::number(i + 1).rightJustified(2, QLatin1Char('0'));
        list.append(partnerProduct(partnerId, QString::number(9100 + i), QString::number(5100 + i),
                                   QStringLiteral("VS-P%1").arg(n), QString::number(300 + i * 25),
                                   QString::number((i * 7) % 40)));
    }
    return list;
}

// The partner's list as it stands now (the updates change it).
QJsonArray partnerProductsOf(SampleBackend &backend, const QString &partnerId)
{
    const QJsonObject lists = backend.state().value(QStringLiteral("partner_products")).toObject();
    // The test is for the partner's entry, not for a filled list, so a stored list wins even when
    // empty. Without an entry the seed is built afresh on each call; reading it does not store it.
    return lists.contains(partnerId) ? lists.value(partnerId).toArray() : seededPartnerProducts(partnerId);
}

// toObject() returns a copy, so the changed object has to be put back into the state. Reading the
// whole object first keeps the other partners' lists.
void storePartnerProducts(SampleBackend &backend, const QString &partnerId, const QJsonArray &list)
{
    QJsonObject lists = backend.state().value(QStringLiteral("partner_products")).toObject();
    lists.insert(partnerId, list);
    backend.state().insert(QStringLiteral("partner_products"), lists);
}

// The match is exact, including case. The failing codes are not kept per partner, so one entry
// refuses that code for whichever partner sends it.
bool partnerCodeFails(SampleBackend &backend, const QString &code)
{
    return backend.state().value(QStringLiteral("partner_failing_codes")).toArray().contains(QJsonValue(code));
}

// The token's partner-side account when the request's partner id (and country, when sent) are
// its own; a refusal otherwise.
std::variant<DemoIdentity, LoopbackResponse> partnerOf(const LoopbackRequest &request, bool countryRequired)
{
    // The checks build on one another: the token must name an account, the account must be a
    // partner's, and then the request's partner id and country are compared with it. The first
    // that fails decides the message.
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who)
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    if (!who->isPartnerSide())
        return SampleBackend::refuse(QStringLiteral("Only partners have a price list"));
    if (request.fields.value(QStringLiteral("partner_id")) != who->partnerId)
        return SampleBackend::refuse(QStringLiteral("This price list belongs to another partner"));
    // The flag chooses both the field name and whether it may be missing: the list request must
    // send country_iso, while the updates may leave product_country out.
    const QString country =
        request.fields.value(QString::fromLatin1(countryRequired ? "country_iso" : "product_country"));
    // Case is ignored, so "ae" matches an account with "AE". An empty country gets past this line
    // only when it is optional.
    if ((countryRequired || !country.isEmpty()) && country.compare(who->countryIso, Qt::CaseInsensitive) != 0)
        return SampleBackend::refuse(QStringLiteral("This country is not the partner's"));
    return *who;
}

LoopbackResponse productList(SampleBackend &backend, const LoopbackRequest &request)
{
    // The variant holds either the identity or a finished refusal. get_if gives null for an
    // identity, so std::get further down is reached only when one is there.
    const auto who = partnerOf(request, true);
    if (const auto *refusal = std::get_if<LoopbackResponse>(&who))
        return *refusal;
    // This is the country as the request wrote it. Since partnerOf ignores case, a request with
    // "ae" gets "ae" back in each product.
    const QString country = request.fields.value(QStringLiteral("country_iso"));
    QJsonArray list;
    for (const QJsonValue &value : partnerProductsOf(backend, std::get<DemoIdentity>(who).partnerId)) {
        QJsonObject product = value.toObject();
        product.insert(QStringLiteral("product_country"), country);
        list.append(product);
    }
    QJsonObject reply{{"status", "1"}, {"message", "Success"}, {"partner_product_list", list}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// One sheet "My Price List" with a bold, frozen header row and the rows in request order; price
// and stock as numbers where they read as one.
QByteArray partnerWorkbook(const QJsonArray &rows)
{
    // The workbook library writes to a path, so the bytes make a detour through a temporary
    // directory. It is deleted when this object goes out of scope, hence the file is read whole
    // before returning.
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QByteArray path = dir.filePath(QStringLiteral("my_price_list.xlsx")).toLocal8Bit();
    // The workbook owns the sheet and formats created from it. workbook_close writes the file and
    // frees them all, so none of these pointers may be used after that call.
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        return {};
    lxw_worksheet *sheet = workbook_add_worksheet(book, "My Price List");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *amount = workbook_add_format(book);
    // A number format changes only the display: 4590.5 is shown as 4,590.50 while the cell keeps
    // the number.
    format_set_num_format(amount, "#,##0.00");
    lxw_format *quantity = workbook_add_format(book);
    format_set_num_format(quantity, "#,##0");
    // Both loops below walk this table, which keeps each heading above its own values. The order
    // of the pairs is the order of the columns, and a new pair adds a column without other
    // changes.
    const std::pair<const char *, const char *> columns[] = {{"Product Code", "product_code"},
                                                             {"Country", "product_country"},
                                                             {"Currency", "product_currency"},
                                                             {"Category", "category"},
                                                             {"Type", "type"},
                                                             {"Series", "series"},
                                                             {"Description", "one_line_des"},
                                                             {"Price", "product_price"},
                                                             {"Stock", "product_stock"}};
    lxw_col_t c = 0;
    for (const auto &[header, key] : columns)
        worksheet_write_string(sheet, 0, c++, header, bold);
    // The split lies below row 0 and left of column 0, so the heading row stays in view and no
    // column is frozen.
    worksheet_freeze_panes(sheet, 1, 0);
    lxw_row_t r = 1;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        c = 0;
        for (const auto &[header, key] : columns) {
            // A missing key, a JSON null or a JSON number gives an empty string here, and the cell
            // is then left blank.
            const QString text = row.value(QLatin1String(key)).toString();
            bool number = false;
            const double n = text.toDouble(&number);
            // The other columns stay text even when they look like numbers, so a product code such
            // as "0012" keeps its zeros.
            const bool figure = qstrcmp(key, "product_price") == 0 || qstrcmp(key, "product_stock") == 0;
            if (figure && number)
                worksheet_write_number(sheet, r, c, n, qstrcmp(key, "product_price") == 0 ? amount : quantity);
            else if (!text.isEmpty())
                worksheet_write_string(sheet, r, c, text.toUtf8().constData(), nullptr);
            // The column advances for blank cells too; otherwise the values after a blank would
            // slide under the wrong heading.
            ++c;
        }
        ++r;
    }
    // Closing is what completes the file on disk, so it must come before the read. A failure gives
    // empty bytes, which the caller turns into a refusal.
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The workbook is made from the rows in the request, in their order, and not from the stored list,
// which is why the back-end parameter has no name.
LoopbackResponse downloadPartnerPriceList(SampleBackend &, const LoopbackRequest &request)
{
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who)
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    if (!who->isPartnerSide())
        return SampleBackend::refuse(QStringLiteral("Only partners have a price list"));
    // Missing or malformed JSON gives a null document, which is not an array and is refused. An
    // empty array is accepted and gives a workbook with just the heading row.
    const QJsonDocument rows = QJsonDocument::fromJson(request.fields.value(QStringLiteral("product_list")).toUtf8());
    if (!rows.isArray())
        return SampleBackend::refuse(QStringLiteral("The export request could not be read"));
    const QByteArray bytes = partnerWorkbook(rows.array());
    if (bytes.isEmpty())
        return SampleBackend::refuse(QStringLiteral("The workbook could not be made"));
    const QJsonObject reply{
        {"status", "1"},
        {"message", "Success"},
        {"file", QStringLiteral("data:application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;base64,")
                     + QString::fromLatin1(bytes.toBase64())}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// Writes one field of one of the partner's products; a failing code, an unknown code or an
// unreadable value is refused and changes nothing.
LoopbackResponse updatePartnerProduct(SampleBackend &backend, const LoopbackRequest &request, const char *field,
                                      const QString &what)
{
    const auto who = partnerOf(request, false);
    if (const auto *refusal = std::get_if<LoopbackResponse>(&who))
        return *refusal;
    const QString code = request.fields.value(QStringLiteral("product_code"));
    // The trimmed text is both tested and stored, so " 1300 " is kept as "1300".
    const QString value = request.fields.value(QLatin1String(field)).trimmed();
    // Only the success flag is wanted. The text itself is stored, so "1300.50" keeps its last
    // zero, while an empty value or "null" is refused.
    bool number = false;
    (void)value.toDouble(&number);
    if (!number)
        return SampleBackend::refuse(QStringLiteral("The %1 of %2 is not a number").arg(what, code));
    if (partnerCodeFails(backend, code))
        return SampleBackend::refuse(QStringLiteral("The %1 of %2 could not be updated").arg(what, code));
    const QString partnerId = std::get<DemoIdentity>(who).partnerId;
    // This is a copy, possibly the fresh seed. The first successful update stores the whole list,
    // and from then on it is served in place of the seed.
    QJsonArray list = partnerProductsOf(backend, partnerId);
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject product = list.at(i).toObject();
        // Codes are compared exactly, and the first match is changed and ends the search.
        if (product.value(QLatin1String("product_code")).toString() != code)
            continue;
        product.insert(QLatin1String(field), value);
        // The product is a copy as well, so it goes back into the list before the list goes back
        // into the state.
        list[i] = product;
        storePartnerProducts(backend, partnerId, list);
        return SampleBackend::ok(QJsonValue(code), QStringLiteral("Updated"));
    }
    return SampleBackend::refuse(QStringLiteral("%1 is not on this price list").arg(code));
}

// The name passed here is both the form field that is read and the product key that is written.
LoopbackResponse updatePartnerPrice(SampleBackend &backend, const LoopbackRequest &request)
{
    return updatePartnerProduct(backend, request, "product_price", QStringLiteral("price"));
}

LoopbackResponse updatePartnerStock(SampleBackend &backend, const LoopbackRequest &request)
{
    return updatePartnerProduct(backend, request, "product_stock", QStringLiteral("stock"));
}

std::optional<LoopbackResponse> partnerPanelControl(SampleBackend &backend, const LoopbackRequest &request)
{
    // An empty optional says that the path is not this handler's, as opposed to a refusal, which
    // is an answer.
    if (request.path != QLatin1String("/sample-control/partner-panel"))
        return std::nullopt;
    const QString action = request.fields.value(QStringLiteral("action"));
    // Failing a code twice adds it twice, which does no harm: the lookup asks only whether it is
    // present, and healing drops the whole list.
    QJsonArray failing = backend.state().value(QStringLiteral("partner_failing_codes")).toArray();
    if (action == QLatin1String("fail"))
        failing.append(request.fields.value(QStringLiteral("product_code")));
    else if (action == QLatin1String("heal"))
        failing = QJsonArray();
    else
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    // An unknown action has already returned, so it leaves the failing codes as they were.
    backend.state().insert(QStringLiteral("partner_failing_codes"), failing);
    return SampleBackend::ok(QJsonValue(action));
}

} // namespace

SAMPLE_BACKEND_HANDLER("PARTNER_PANEL_PRODUCT_LIST_API_URL", productList);
SAMPLE_BACKEND_HANDLER("PARTNER_PANEL_DOWNLOAD_PRICE_API_URL", downloadPartnerPriceList);
SAMPLE_BACKEND_HANDLER("PARTNER_PANEL_UPDATE_PRODUCT_PRICE_API_URL", updatePartnerPrice);
SAMPLE_BACKEND_HANDLER("PARTNER_PANEL_UPDATE_PRODUCT_STOCK_API_URL", updatePartnerStock);
SAMPLE_BACKEND_PATH_HANDLER(partnerPanelControl);
