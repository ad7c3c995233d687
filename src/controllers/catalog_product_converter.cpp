#include "catalog_product_converter.h"

#include "core/parallel_parts.h"
#include "core/web_address.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/catalog/product_remote_model.h"
#include "data/repositories/local/catalog/catalog_path_resolver.h"
#include "data/models/remote/reply_reader.h"
#include "functions/product_priority_order.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// A text of a reply record and where the stored record keeps it.
template<class Remote, class Local, class From>
struct CopiedField {
    From Remote::*from;
    std::optional<QString> Local::*to;
};
template<class From>
using CopiedText = CopiedField<ProductRemoteModel, ProductLocalModelV2, From>;

// The reply's texts the stored product keeps as they came.
constexpr auto kKeptTexts = std::to_array<CopiedText<QString>>({
    {&ProductRemoteModel::productId, &ProductLocalModelV2::productId},
    {&ProductRemoteModel::onelineDescription, &ProductLocalModelV2::onelineDescription},
    {&ProductRemoteModel::category, &ProductLocalModelV2::category},
    {&ProductRemoteModel::subCategory, &ProductLocalModelV2::subCategory},
    {&ProductRemoteModel::subSubCategory, &ProductLocalModelV2::subSubCategory},
    {&ProductRemoteModel::chinaStock, &ProductLocalModelV2::chinaStock},
    {&ProductRemoteModel::uaeStock, &ProductLocalModelV2::uaeStock},
    {&ProductRemoteModel::usaStock, &ProductLocalModelV2::usaStock},
    {&ProductRemoteModel::minStock, &ProductLocalModelV2::minStock},
    {&ProductRemoteModel::chinaStockColor, &ProductLocalModelV2::chinaStockColor},
    {&ProductRemoteModel::uaeStockColor, &ProductLocalModelV2::uaeStockColor},
    {&ProductRemoteModel::indiaStockColor, &ProductLocalModelV2::indiaStockColor},
    {&ProductRemoteModel::totalChinaStockColor, &ProductLocalModelV2::totalChinaStockColor},
    {&ProductRemoteModel::totalUaeStockColor, &ProductLocalModelV2::totalUaeStockColor},
    {&ProductRemoteModel::chinaStockUpdatedBy, &ProductLocalModelV2::chinaStockUpdatedBy},
    {&ProductRemoteModel::chinaStockUpdatedOn, &ProductLocalModelV2::chinaStockUpdatedOn},
    {&ProductRemoteModel::uaeStockUpdatedBy, &ProductLocalModelV2::uaeStockUpdatedBy},
    {&ProductRemoteModel::uaeStockUpdatedOn, &ProductLocalModelV2::uaeStockUpdatedOn},
    {&ProductRemoteModel::transitToUae, &ProductLocalModelV2::transitToUae},
    {&ProductRemoteModel::transitToCn, &ProductLocalModelV2::transitToCn},
    {&ProductRemoteModel::transitToUsa, &ProductLocalModelV2::transitToUsa},
    {&ProductRemoteModel::transitToIn, &ProductLocalModelV2::transitToIn},
    {&ProductRemoteModel::transitToUaeColor, &ProductLocalModelV2::transitToUaeColor},
    {&ProductRemoteModel::transitToCnColor, &ProductLocalModelV2::transitToCnColor},
    {&ProductRemoteModel::transitToInColor, &ProductLocalModelV2::transitToInColor},
    {&ProductRemoteModel::favourite, &ProductLocalModelV2::favourite},
    {&ProductRemoteModel::rating, &ProductLocalModelV2::rating},
    {&ProductRemoteModel::status, &ProductLocalModelV2::status},
    {&ProductRemoteModel::mainCategoryPriority, &ProductLocalModelV2::mainCategoryPriority},
    {&ProductRemoteModel::newCategoryPriority, &ProductLocalModelV2::newCategoryPriority},
});
// A software-specification entry's texts, each kept as it came.
using SoftwareText = CopiedField<SoftwareSpecificationRemoteModel, SoftwareSpecificationLocalModel, QString>;
constexpr auto kSoftwareTexts = std::to_array<SoftwareText>({
    {&SoftwareSpecificationRemoteModel::id, &SoftwareSpecificationLocalModel::id},
    {&SoftwareSpecificationRemoteModel::mainCategory, &SoftwareSpecificationLocalModel::mainCategory},
    {&SoftwareSpecificationRemoteModel::series, &SoftwareSpecificationLocalModel::series},
    {&SoftwareSpecificationRemoteModel::type, &SoftwareSpecificationLocalModel::type},
    {&SoftwareSpecificationRemoteModel::data, &SoftwareSpecificationLocalModel::data},
    {&SoftwareSpecificationRemoteModel::sequence, &SoftwareSpecificationLocalModel::sequence},
});

template<class Remote, class Local, class From, std::size_t N>
void copyTexts(const Remote &remote, Local &local, const std::array<CopiedField<Remote, Local, From>, N> &texts)
{
    for (const CopiedField<Remote, Local, From> &text : texts)
        local.*text.to = remote.*text.from;
}

bool jsonBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The texts of a list written plainly: "[", texts in double quotes apart by commas, "]", with JSON
// blanks between. Such a text holds no escape, control character or surrogate, so the JSON reader
// would give it as it stands. None for anything else, which the JSON reader then decides on.
std::optional<QStringList> plainTextList(QStringView text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < size && jsonBlank(text[i]))
            ++i;
    };
    const auto closes = [&]() -> bool {
        ++i;
        skipBlanks();
        return i == size;
    };
    skipBlanks();
    if (i == size || text[i] != u'[')
        return std::nullopt;
    ++i;
    skipBlanks();
    QStringList list;
    if (i < size && text[i] == u']')
        return closes() ? std::optional(list) : std::nullopt;
    for (;;) {
        if (i == size || text[i] != u'"')
            return std::nullopt;
        const qsizetype begin = ++i;
        while (i < size && text[i] != u'"') {
            if (text[i].unicode() < 0x20 || text[i].isSurrogate())
                return std::nullopt;
            ++i;
        }
        if (i == size)
            return std::nullopt;
        list.append(text.sliced(begin, i - begin).toString());
        ++i;
        skipBlanks();
        if (i < size && text[i] == u',') {
            ++i;
            skipBlanks();
            continue;
        }
        if (i < size && text[i] == u']')
            return closes() ? std::optional(list) : std::nullopt;
        return std::nullopt;
    }
}

// The product's software specification rows, none when the reply had none.
QList<SoftwareSpecificationLocalModel>
softwareSpecifications(const std::optional<QList<SoftwareSpecificationRemoteModel>> &remote)
{
    QList<SoftwareSpecificationLocalModel> software;
    if (remote)
        software.reserve(remote->size());
    for (const auto &entry : remote ? *remote : QList<SoftwareSpecificationRemoteModel>()) {
        SoftwareSpecificationLocalModel local;
        copyTexts(entry, local, kSoftwareTexts);
        software.append(std::move(local));
    }
    return software;
}

// The product's filter, blank when the reply had none.
ProductFilterLocalModel filterOf(const std::optional<ProductFilterRemoteModel> &remote)
{
    if (!remote)
        return {};
    return {{}, *remote, remote->partCode, remote->modelId};
}

StockColorLocalModel stockColourOf(const StockColorRemoteModel &c)
{
    return {{}, c};
}

} // namespace

QStringList CatalogProductConverter::hardwareSpecification(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\\'));
    // Most products send a plain list of texts, read here without a JSON document for each.
    if (std::optional<QStringList> plain = plainTextList(cleaned))
        return std::move(*plain);
    constexpr const char *notTexts = "A product's hardware specification is not a JSON list of texts";
    return ReplyReader::textsInJson(cleaned, notTexts, notTexts);
}

std::optional<QString> CatalogProductConverter::imagePath(CatalogPathResolver &paths, const QString &category,
                                                          const QString &image)
{
    const QString trimmedImage = image.trimmed();
    const QString trimmedCategory = category.trimmed();
    if (trimmedImage.isEmpty() || trimmedCategory.isEmpty())
        return std::nullopt;
    // The last segment between separators ("/" or "\\"), empty segments skipped.
    const auto separator = [&](qsizetype i) {
        return trimmedImage.at(i) == QLatin1Char('/') || trimmedImage.at(i) == QLatin1Char('\\');
    };
    qsizetype end = trimmedImage.size();
    while (end > 0 && separator(end - 1))
        --end;
    if (end == 0)
        return std::nullopt;
    qsizetype begin = end;
    while (begin > 0 && !separator(begin - 1))
        --begin;
    const QString lastSegment = trimmedImage.sliced(begin, end - begin);
    return paths.inside({QStringLiteral("products"), trimmedCategory.toLower(), lastSegment});
}

ProductLocalModelV2 CatalogProductConverter::toLocalModel(const ProductRemoteModel &r, CatalogPathResolver &paths,
                                                          const QString &webBaseUrl, GuideFlags flags)
{
    return toLocalModel(r, paths, webBaseUrl, flags, QDateTime::currentDateTime());
}

ProductLocalModelV2 CatalogProductConverter::toLocalModel(const ProductRemoteModel &r, CatalogPathResolver &paths,
                                                          const QString &webBaseUrl, GuideFlags flags,
                                                          const QDateTime &builtAt)
{
    ProductLocalModelV2 p;
    p.hasCLI = flags.hasCLI;
    p.hasDatasheet = flags.hasDatasheet;
    p.hasGUI = flags.hasGUI;
    p.modelId = r.modelId;
    p.partcode = r.partcode;
    copyTexts(r, p, kKeptTexts);
    static_cast<ProductStockFields &>(p) = r;
    p.indiaStock = r.indiaQty;
    p.totalIndiaStockColor = std::nullopt;
    p.productHistory = r.productHistory;
    p.documentDetails = jsonValueText(r.documentDetails);
    p.hardwareSpecification = hardwareSpecification(r.hardwareSpecification);
    p.softwareSpecification = softwareSpecifications(r.softwareSpecification);
    p.filter = filterOf(r.filter);
    if (r.stockColor)
        p.stockColor = stockColourOf(*r.stockColor);
    if (r.priceV2)
        p.priceV2 = r.priceV2->toLocalModel();
    p.savedImagePath = imagePath(paths, r.category, r.image);
    p.webImageUrl = p.savedImagePath ? WebAddress::join(webBaseUrl, r.image.trimmed()) : QString();
    p.serverUpdatedAt = builtAt;
    p.updatedAt = std::nullopt;
    return p;
}

CatalogProductConverter::ConvertedProducts
CatalogProductConverter::toLocalModels(const QList<ProductRemoteModel> &products, const QList<GuideFlags> &flags,
                                       const QString &dataFolder, const QString &webBaseUrl)
{
    // Never parts so small that each one's own resolver costs more than its share of the work.
    constexpr qsizetype smallestPart = 256;
    // Each part converts into its own places of the one list: no list of its own to gather into
    // another afterwards (each a copy of every record into fresh memory).
    ConvertedProducts all;
    all.records.resize(products.size());
    ProductLocalModelV2 *const places = all.records.data();
    struct Failure {
        qsizetype at = -1;
        std::string error;
    };
    const QList<Failure> failures =
        ParallelParts::run(products.size(), smallestPart, [&](qsizetype from, qsizetype to) {
            // One resolver per part: it is not shared between threads.
            CatalogPathResolver paths(dataFolder);
            // The local time of now as a fixed offset from UTC: the same instant and reading, but
            // its instant is found without the time-zone look-up that a local time makes each time
            // it is asked, which the store's encoding of every record would otherwise repeat.
            const QDateTime now = QDateTime::currentDateTime();
            const QDateTime builtAt = now.toOffsetFromUtc(now.offsetFromUtc());
            qsizetype i = from;
            try {
                for (; i < to; ++i)
                    places[i] = toLocalModel(products.at(i), paths, webBaseUrl, flags.value(i), builtAt);
            } catch (const std::exception &error) {
                return Failure{i, error.what()};
            }
            return Failure{};
        });
    for (const Failure &failure : failures) {
        if (failure.at >= 0) {
            all.records.resize(failure.at);
            all.error = failure.error;
            break;
        }
    }
    return all;
}

void CatalogProductConverter::sortByPriority(QList<ProductLocalModelV2> &products)
{
    // Positions are sorted and the records then put in their places in the list itself, one
    // cycle of the permutation after another: each record moves once, and no second list of
    // them is made (records are large to move about, and fresh memory is slow to come by).
    const QList<qsizetype> order = ProductPriorityOrder::catalogOrder(products);
    if (std::is_sorted(order.cbegin(), order.cend()))
        return;
    ProductLocalModelV2 *const records = products.data();
    std::vector<bool> placed(size_t(order.size()), false);
    for (qsizetype start = 0; start < order.size(); ++start) {
        if (placed[size_t(start)] || order.at(start) == start) {
            placed[size_t(start)] = true;
            continue;
        }
        // The place `start` takes the record at order[start], whose place takes the record at
        // order[order[start]], and so on round the cycle back to `start`.
        ProductLocalModelV2 first = std::move(records[start]);
        qsizetype place = start;
        for (;;) {
            placed[size_t(place)] = true;
            const qsizetype from = order.at(place);
            if (from == start) {
                records[place] = std::move(first);
                break;
            }
            records[place] = std::move(records[from]);
            place = from;
        }
    }
}
