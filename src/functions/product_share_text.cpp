/*
 * Builds the text a user shares about a product. getShareContentText appends the selected sections
 * in a fixed order and leaves the price block to getProductPricing, which takes the figures from
 * amounts and their spelling from amountText. Prices need a login and the access level's consent,
 * both for prices as a whole and for each price level. fromDocumentDetails reads the product's
 * links out of its JSON details, while the text takes its links from the input.
 */
#include "product_share_text.h"

#include "data/models/entities/app_access_level_entity.h"
#include "functions/json_text_list.h"
#include "functions/product_price_params.h"
#include "functions/stock_figures.h"
#include "functions/text_conversions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace {

// A missing key or a value that is not a string gives an empty text, so one odd entry does not
// cost the other links.
QString shareLink(const QJsonObject &details, const char *key)
{
    const QJsonValue value = details.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QString shareCountryName(const QString &country, const QStringList &upperCaseCountries)
{
    // The country is lower-cased before the lookup, so the list must hold lower-case names. With
    // "uae" in it, "Uae" becomes "UAE"; a country not listed, "INDIA", becomes "India".
    if (upperCaseCountries.contains(country.toLower()))
        return country.toUpper();
    return country.isEmpty() ? country : country.left(1).toUpper() + country.mid(1).toLower();
}

} // namespace

ProductShareLinks ProductShareLinks::fromDocumentDetails(const std::optional<QString> &documentDetails)
{
    if (!documentDetails)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(documentDetails->toUtf8());
    // Text that is not JSON parses to a null document, which is no object either and ends here
    // too.
    if (!document.isObject())
        return {};
    const QJsonObject details = document.object();
    // The values go by position, so their order must follow that of ProductShareLinks.
    return {shareLink(details, "youtubelink"), shareLink(details, "datasheetlink"), shareLink(details, "clilink"),
            shareLink(details, "guilink"), shareLink(details, "gallerylink")};
}

QString ProductShareText::amountText(double value, bool whole)
{
    // The bound keeps the cast within the integer's range, and below it each whole double is
    // exact. A value with a fraction goes on to the general form even when whole is set.
    if (whole && std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value));
    // The fewest digits that read back as the same double. A plain integer then gets a decimal, 18
    // becoming "18.0", while a text with an exponent is left as it is.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

// Takes a JSON array in either of two spellings. If its quotes are escaped, as in [\"a\",\"b\"],
// the first parse fails; placed between quotes it reads as one string with the value ["a","b"],
// which is then parsed again.
std::optional<QStringList> ProductShareText::pointsOf(const QString &data)
{
    QJsonDocument document = QJsonDocument::fromJson(data.toUtf8());
    if (!document.isArray()) {
        // Data written with escaped quotes: read it as the body of a JSON text first.
        const QJsonDocument wrapped = QJsonDocument::fromJson(QByteArray("[\"") + data.toUtf8() + QByteArray("\"]"));
        // Whatever parses here begins with a string, so first() has an element to read. Data that
        // fails both readings gives none.
        if (!wrapped.isArray() || !wrapped.array().first().isString())
            return std::nullopt;
        document = QJsonDocument::fromJson(wrapped.array().first().toString().toUtf8());
    }
    return JsonTextList::of(document);
}

ProductShareText::Amounts ProductShareText::amounts(const ProductShareTextInput &input,
                                                    const AppAccessLevelEntity &access)
{
    // found stays false on each early return, which tells the caller that there is no price to
    // show.
    Amounts result;
    const QList<ProductPriceV2ColumnFilterDataEntity> allowed = access.getAccessLevelDataList();
    if (allowed.isEmpty() || !input.product.priceV2)
        return result;
    // An index outside the list falls back to the first region, which exists after the check
    // above. getProductPricing repeats this choice and the one of the currency; the two must stay
    // alike, or the amounts of one column would appear under another's country and currency.
    const auto &column =
        allowed.at(input.countryIndex >= 0 && input.countryIndex < allowed.size() ? input.countryIndex : 0);
    if (column.currencies.isEmpty())
        return result;
    const auto &currency = column.currencies.at(
        input.currencyIndex >= 0 && input.currencyIndex < column.currencies.size() ? input.currencyIndex : 0);
    const auto price = ProductPriceParams::findPrice(input.product.priceV2, column.country, currency.currency);
    if (!price)
        return result;
    // Tells that the price entry exists; a single amount in it may still be missing, which
    // getProductPricing tests line by line.
    result.found = true;
    result.l1 = StockFigures::getPrice(price->l1);
    result.l2 = StockFigures::getPrice(price->l2);
    result.l3 = StockFigures::getPrice(price->l3);
    result.gpl = StockFigures::getPrice(price->gpl);
    // Whether the stored text is spelled as an integer, which the converted number no longer
    // shows: "1250" is, "1250.00" and an absent text are not. It decides between "1250" and
    // "1250.0" in amountText.
    const auto readsWhole = [](const std::optional<QString> &text) {
        bool whole = false;
        (void)text.value_or(QString()).trimmed().toLongLong(&whole);
        return whole;
    };
    result.l1Whole = readsWhole(price->l1);
    result.l2Whole = readsWhole(price->l2);
    result.l3Whole = readsWhole(price->l3);
    result.gplWhole = readsWhole(price->gpl);
    return result;
}

QString ProductShareText::getProductPricing(const ProductShareTextInput &input, const AppAccessLevelEntity &access)
{
    if (!input.isLoggedIn || !access.priceView)
        return {};
    const Amounts found = amounts(input, access);
    // Without a price entry there is no heading either. Past this point the region list and the
    // chosen region's currencies are known not to be empty, so the fallback to position 0 below is
    // in range.
    if (!found.found)
        return {};
    const QList<ProductPriceV2ColumnFilterDataEntity> allowed = access.getAccessLevelDataList();
    const auto &column =
        allowed.at(input.countryIndex >= 0 && input.countryIndex < allowed.size() ? input.countryIndex : 0);
    const auto &currency = column.currencies.at(
        input.currencyIndex >= 0 && input.currencyIndex < column.currencies.size() ? input.currencyIndex : 0);
    const VDCurrencyEnum code = TextConversions::getCurrencyEnum(currency.currency);
    // AED is written after the number, as in "18 AED"; the other currencies have their symbol in
    // front.
    const bool aed = code == VDCurrencyEnum::aed;
    const QString symbol = aed ? QString() : TextConversions::currencySymbol(code);

    struct Line {
        QString key;
        QString value;
    };
    QList<Line> lines;
    const auto add = [&](ShareItemEnum item, bool shown, const char *key, const std::optional<double> &amount,
                         bool whole) {
        // A line needs the user's selection, the access level's consent and an amount. One that is
        // left out does not count for the width of the key column either.
        if (!input.selected.contains(item) || !shown || !amount)
            return;
        QString value =
            symbol + amountText(*amount, whole) + (aed ? QStringLiteral(" AED") : QString()) + QLatin1Char(' ');
        // A marked price ends in a hand pointing back at it; the space that closes each value
        // keeps the two apart.
        if (input.marked.contains(item))
            value += QStringLiteral("\U0001F448");
        lines.append({QString::fromLatin1(key), value});
    };
    // The order of these calls is the order of the lines.
    add(ShareItemEnum::l3, access.showL3price, "L3", found.l3, found.l3Whole);
    add(ShareItemEnum::l2, access.showL2price, "L2", found.l2, found.l2Whole);
    add(ShareItemEnum::l1, access.showL1price, "L1", found.l1, found.l1Whole);
    add(ShareItemEnum::gpl, access.showGpl, "GPL", found.gpl, found.gplWhole);
    // Keys are padded to the longest one shown: beside "GPL", "L3" takes three characters, without
    // it two. Four spaces then part key and value.
    qsizetype width = 0;
    for (const Line &line : std::as_const(lines))
        width = qMax(width, line.key.size());
    QString block =
        QStringLiteral("Price (") + shareCountryName(column.country, input.upperCaseCountries) + QStringLiteral(")\n");
    for (const Line &line : std::as_const(lines))
        block +=
            line.key.leftJustified(width, QLatin1Char(' ')) + QStringLiteral("    ") + line.value + QLatin1Char('\n');
    return block;
}

QString ProductShareText::getShareContentText(const ProductShareTextInput &input, const AppAccessLevelEntity &access)
{
    const ProductLocalModelV2 &p = input.product;
    const auto has = [&](ShareItemEnum item) { return input.selected.contains(item); };
    // Part code and description are written whatever is selected; a missing description leaves its
    // line empty.
    QString text = QLatin1Char('*') + p.partcode + QStringLiteral("*\n") + p.onelineDescription.value_or(QString())
                   + QLatin1Char('\n');
    // getProductPricing writes its heading before it knows of any line, so without this test a
    // share with no permitted price selected would still carry the heading.
    const bool anyPrice =
        (has(ShareItemEnum::l1) && access.showL1price) || (has(ShareItemEnum::l2) && access.showL2price)
        || (has(ShareItemEnum::l3) && access.showL3price) || (has(ShareItemEnum::gpl) && access.showGpl);
    if (input.isLoggedIn && access.priceView && anyPrice)
        text += getProductPricing(input, access);
    if (has(ShareItemEnum::youtubeVideo))
        text += QStringLiteral("\n*Youtube Video Link:*\n") + input.links.youtube + QLatin1Char('\n');
    // The selection alone brings the heading; a product without hardware entries has no bullets
    // under it.
    if (has(ShareItemEnum::hardwareHighlights)) {
        text += QStringLiteral("\n*HARDWARE HIGHLIGHTS:*\n");
        for (const QString &entry : p.hardwareSpecification.value_or(QStringList()))
            text += QStringLiteral("\u2022 ") + entry + QLatin1Char('\n');
    }
    if (has(ShareItemEnum::softwareHighlights)) {
        text += QStringLiteral("\n*SOFTWARE HIGHLIGHTS:*\n");
        // Entries keep their stored order. Types other than "heading2" and "points" add nothing,
        // nor do points that cannot be read.
        for (const SoftwareSpecificationLocalModel &entry :
             p.softwareSpecification.value_or(QList<SoftwareSpecificationLocalModel>())) {
            const QString type = entry.type.value_or(QString());
            if (type == QLatin1String("heading2")) {
                if (entry.data)
                    text += QLatin1Char('*') + *entry.data + QStringLiteral("*\n");
            } else if (type == QLatin1String("points")) {
                const std::optional<QStringList> points = pointsOf(entry.data.value_or(QString()));
                for (const QString &point : points.value_or(QStringList()))
                    text += QStringLiteral("\u2022 ") + point + QLatin1Char('\n');
            }
        }
    }
    // webSite is joined as it stands, so it must bring its own closing slash.
    if (has(ShareItemEnum::compareModels)) {
        const QString category = p.category.value_or(QString()).toLower();
        const QString filterCategory = p.filter ? p.filter->category.value_or(QString()).toLower() : QString();
        const QString series = p.filter ? p.filter->series.value_or(QString()).toLower() : QString();
        // A switch is compared within its series and needs both filter texts: "switches" and "s1"
        // give the path "switches/s1/compare_models". Other products need only the filter
        // category; when a text is missing, the link leads to the general products page, without a
        // heading.
        if (category == QLatin1String("switch")) {
            if (!filterCategory.isEmpty() && !series.isEmpty())
                text += QStringLiteral("\n*Compare Models:*\n") + input.webSite + filterCategory + QLatin1Char('/')
                        + series + QStringLiteral("/compare_models\n");
            else
                text += input.webSite + QStringLiteral("products");
        } else if (!filterCategory.isEmpty()) {
            text += QStringLiteral("\n*Compare Models:*\n") + input.webSite + filterCategory + QLatin1Char('\n');
        } else {
            text += input.webSite + QStringLiteral("products");
        }
    }
    // From here on a selected section is written even when its link is empty; each starts with a
    // line break that sets it off from the text before.
    if (has(ShareItemEnum::datasheet))
        text += QStringLiteral("\n*Datasheet:*\n") + input.links.datasheet + QLatin1Char('\n');
    if (has(ShareItemEnum::cli))
        text += QStringLiteral("\n*CLI Guide:*\n") + input.links.cli + QLatin1Char('\n');
    if (has(ShareItemEnum::gui))
        text += QStringLiteral("\n*GUI Guide:*\n") + input.links.gui + QLatin1Char('\n');
    // The last section, so no line break follows its link.
    if (has(ShareItemEnum::gallery))
        text += QStringLiteral("\n*Product Gallery:*\n") + input.links.gallery;
    return text;
}
