/*
 * Builds the text that Copy puts on the clipboard and the parts the highlight lists show. Both
 * copies start with the part code and description and append section texts; the software section
 * gets its entries from softwareParts. Failure is passed up as an empty optional: an undecodable
 * points entry stops the software section, and with it the whole copy that contains it. Nothing is
 * kept between calls.
 */
#include "product_highlights_text.h"

#include "functions/json_text_list.h"
#include "functions/text_conversions.h"

#include <QJsonDocument>

namespace ProductHighlightsText {

namespace {
// Ends each bullet with a full stop and a line break, so A and B become "• A." and "• B." on two
// lines; an empty list gives an empty string.
QString bullets(const QStringList &texts)
{
    QString out;
    for (const QString &text : texts)
        out += QStringLiteral("\u2022 ") + text + QStringLiteral(".\n");
    return out;
}

QString head(const ProductLocalModelV2 &product)
{
    return QLatin1Char('*') + product.partcode + QStringLiteral("*\n") + description(product).value_or(QString());
}

QString hardwarePart(const ProductLocalModelV2 &product, const QString &header)
{
    return QStringLiteral("\n\n*") + header + QStringLiteral(":*\n\n")
           + bullets(product.hardwareSpecification.value_or(QStringList()));
}

std::optional<QString> softwarePart(const ProductLocalModelV2 &product, const QString &header)
{
    QString out = QStringLiteral("\n\n*") + header + QStringLiteral(":*\n\n");
    for (const SoftwarePart &part : softwareParts(product)) {
        // Headings are tested first because they carry no points either; testing points first
        // would make a heading fail the copy.
        if (part.heading)
            out += QStringLiteral("# *") + part.text + QStringLiteral("*\n");
        else if (!part.points)
            return std::nullopt;
        else
            out += bullets(*part.points) + QLatin1Char('\n');
    }
    return out;
}
} // namespace

std::optional<QString> description(const ProductLocalModelV2 &product)
{
    return TextConversions::presentText(product.onelineDescription);
}

QString shownDescription(const ProductLocalModelV2 &product)
{
    return description(product).value_or(QString()).trimmed();
}

bool hasHardware(const ProductLocalModelV2 &product)
{
    return product.hardwareSpecification && !product.hardwareSpecification->isEmpty();
}

bool hasSoftware(const ProductLocalModelV2 &product)
{
    return product.softwareSpecification && !product.softwareSpecification->isEmpty();
}

QList<SoftwarePart> softwareParts(const ProductLocalModelV2 &product)
{
    QList<SoftwarePart> parts;
    const QList<SoftwareSpecificationLocalModel> entries =
        product.softwareSpecification.value_or(QList<SoftwareSpecificationLocalModel>());
    // Starts at 1 to pass over the title, so a specification of one entry, or none, yields no
    // parts.
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const SoftwareSpecificationLocalModel &entry = entries.at(i);
        const QString type = entry.type.value_or(QString());
        const QString data = entry.data.value_or(QString());
        if (type == QLatin1String("heading2"))
            parts.append({true, data, std::nullopt});
        else if (type == QLatin1String("points"))
            parts.append({false, QString(), decodePoints(data)});
    }
    return parts;
}

std::optional<QStringList> decodePoints(const QString &data)
{
    QString text = data;
    // Escaped quotes would not parse as an array: [\"A\",\"B\"] becomes ["A","B"] here. An empty
    // text fails to parse and gives none.
    text.remove(QLatin1Char('\\'));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return JsonTextList::of(document);
}

std::optional<QString> fullCopy(const ProductLocalModelV2 &product, const QString &hardwareHeader,
                                const QString &softwareHeader)
{
    // Without either section the copy is the part code and description alone.
    QString out = head(product);
    if (hasHardware(product))
        out += hardwarePart(product, hardwareHeader);
    if (hasSoftware(product)) {
        const std::optional<QString> software = softwarePart(product, softwareHeader);
        if (!software)
            return std::nullopt;
        out += *software;
    }
    return out;
}

std::optional<QString> sectionCopy(const ProductLocalModelV2 &product, ProductHighlightsEnum section)
{
    // Presence is not checked here: an absent hardware list still gives its header, with no
    // bullets under it.
    if (section == ProductHighlightsEnum::hardware)
        return head(product) + hardwarePart(product, QStringLiteral("HARDWARE HIGHLIGHTS"));
    const std::optional<QString> software = softwarePart(product, QStringLiteral("SOFTWARE HIGHLIGHTS"));
    if (!software)
        return std::nullopt;
    return head(product) + *software;
}

} // namespace ProductHighlightsText
