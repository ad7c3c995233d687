#pragma once

#include "constants/app_enumerations.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

// Small conversions of texts, numbers and colours shared by every screen.
class TextConversions final {
public:
    // The text without any ",".
    [[nodiscard]] static QString removeCommaDilimitter(const QString &text);
    // Yes only for "1".
    [[nodiscard]] static bool toBool(const QString &text);
    // None for a text that is absent, blank or the stored "null"; otherwise the text as it is.
    [[nodiscard]] static std::optional<QString> presentText(const std::optional<QString> &text);
    // The text as a number in the C form ("1234.5", "-2e3"; spaces around it skipped); none for a
    // text that is no number or reads as NaN or infinite.
    [[nodiscard]] static std::optional<double> finiteNumber(const QString &text);
    // Alpha = opacity × 255 rounded, halves away from zero.
    [[nodiscard]] static QColor withColorOpacity(const QColor &color, double opacity);
    // The "timeline" field value of an analysis request ("YTD", "1M", ..., "5Y").
    [[nodiscard]] static QString getTimelineString(GraphAnalysisTimelineFilterEnum value);
    // How long ago the date was, in the interface language's relative-time messages.
    [[nodiscard]] static QString timeAgo(const QDateTime &date);
    // The web-address form of the links and the file opener.
    [[nodiscard]] static bool hasWebAddressForm(const QString &text);
    // The web-address form, or else an address the desktop can open (a scheme and a target).
    [[nodiscard]] static bool isValidURL(const QString &text);
    // A website of a customer form: the web-address form, or an http(s) or ftp(s) address with a
    // host; other schemes do not pass.
    [[nodiscard]] static bool isValidWebsite(const QString &text);
    // Decimals to show for a number written as text: 0, 1 or 2.
    [[nodiscard]] static int getDecimalRange(const QString &text);
    // A currency text or symbol to a currency; usd for anything else.
    [[nodiscard]] static VDCurrencyEnum getCurrencyEnum(const std::optional<QString> &text);
    // The price prefix of a currency ("$", "", "¥", "₹"); aed amounts are followed by " AED".
    [[nodiscard]] static QString currencySymbol(VDCurrencyEnum currency);
};
