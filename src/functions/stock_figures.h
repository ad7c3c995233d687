#pragma once

#include <QString>

#include <optional>

// Reading of stock, carton and price texts, and the stock colours.
class StockFigures final {
public:
    static constexpr const char *readyStockColor = "#00D748";
    static constexpr const char *incomingStockColor = "#FFCA00";
    static constexpr const char *outOfStockColor = "#FF3D57";

    // Absent for an absent or blank text or one containing "null"; else the trimmed text as a number.
    [[nodiscard]] static std::optional<double> getStock(const std::optional<QString> &text);
    [[nodiscard]] static std::optional<double> getCarton(const std::optional<QString> &text) { return getStock(text); }
    [[nodiscard]] static std::optional<double> getPrice(const std::optional<QString> &text) { return getStock(text); }
    // A figure's text without its thousands separators, trimmed: commas between groups of three
    // digits go ("1,234.75" is "1234.75"); a lone comma between digits is a decimal comma ("12,5"
    // is "12.5", never 125); any other text is left as it is (and reads as no number).
    [[nodiscard]] static QString ungroupedFigure(const QString &text);
    // As getStock, reading a figure stored with thousands separators ("1,200") as its number.
    [[nodiscard]] static std::optional<double> getStoredFigure(const std::optional<QString> &text);
    // Absent for an absent or blank text or exactly "null" (after trimming); else the number.
    [[nodiscard]] static std::optional<double> evalNumString(const std::optional<QString> &text);
    // The text itself when present, not blank and free of "null"; else absent.
    [[nodiscard]] static std::optional<QString> usableText(const std::optional<QString> &text);

    // China stock + India stock + incoming to China + incoming to UAE + UAE stock.
    [[nodiscard]] static double evalProductTotalStock(const std::optional<QString> &chinaStock,
                                                      const std::optional<QString> &indiaStock,
                                                      const std::optional<QString> &transitToCn,
                                                      const std::optional<QString> &transitToUae,
                                                      const std::optional<QString> &uaeStock);

    [[nodiscard]] static QString getStockColor(const std::optional<QString> &stock, bool incoming = false);
    // The caption of a stock colour code (exact, upper case); empty for other codes.
    [[nodiscard]] static QString getStockColorTooltip(const QString &colorCode);
};
