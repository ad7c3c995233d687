/*
 * Converts the quote tool's price levels, global price format and export type to their wire texts,
 * and reads the first two back. Reading matches exact, case-sensitive text, so "l1" or an absent
 * text gives std::nullopt, never a default level.
 */
#include "quote_tool_enumerations.h"

namespace QuoteToolWire {

QString priceLevelLetter(ProductPriceFormatEnum level)
{
    switch (level) {
    case ProductPriceFormatEnum::l3: return QStringLiteral("L3");
    case ProductPriceFormatEnum::l2: return QStringLiteral("L2");
    case ProductPriceFormatEnum::l1: return QStringLiteral("L1");
    case ProductPriceFormatEnum::volume: break;
    }
    // Serves volume, which breaks out of the switch. Without a default case the compiler can warn
    // when a new level is left unhandled.
    return QStringLiteral("V");
}

QString priceLevelLetter(const std::optional<ProductPriceFormatEnum> &level)
{
    // The null text for no level reads back as no level through priceLevelFromLetter.
    return level ? priceLevelLetter(*level) : QString();
}

std::optional<ProductPriceFormatEnum> priceLevelFromLetter(const std::optional<QString> &letter)
{
    if (!letter)
        return std::nullopt;
    if (*letter == QLatin1String("L1"))
        return ProductPriceFormatEnum::l1;
    if (*letter == QLatin1String("L2"))
        return ProductPriceFormatEnum::l2;
    if (*letter == QLatin1String("L3"))
        return ProductPriceFormatEnum::l3;
    if (*letter == QLatin1String("V"))
        return ProductPriceFormatEnum::volume;
    return std::nullopt;
}

QString globalPriceFormatName(QTGlobalPriceFormatEnum format)
{
    return format == QTGlobalPriceFormatEnum::level ? QStringLiteral("level") : QStringLiteral("volume");
}

std::optional<QTGlobalPriceFormatEnum> globalPriceFormatFromName(const std::optional<QString> &name)
{
    // An absent name equals neither text, so it needs no check of its own.
    if (name == QStringLiteral("level"))
        return QTGlobalPriceFormatEnum::level;
    if (name == QStringLiteral("volume"))
        return QTGlobalPriceFormatEnum::volume;
    return std::nullopt;
}

QString exportTypeName(ExportQuoteType type)
{
    return type == ExportQuoteType::pdf ? QStringLiteral("pdf") : QStringLiteral("excel");
}

} // namespace QuoteToolWire
