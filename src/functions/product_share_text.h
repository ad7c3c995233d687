#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>
#include <QString>

#include <optional>

class AppAccessLevelEntity;

// What the share dialog can put into a product's message.
enum class ShareItemEnum {
    l1,
    l2,
    l3,
    gpl,
    youtubeVideo,
    hardwareHighlights,
    softwareHighlights,
    compareModels,
    datasheet,
    cli,
    gui,
    gallery
};

// The product's links from its document details (a JSON object; anything else gives none).
struct ProductShareLinks {
    QString youtube;
    QString datasheet;
    QString cli;
    QString gui;
    QString gallery;

    [[nodiscard]] static ProductShareLinks fromDocumentDetails(const std::optional<QString> &documentDetails);
};

// Everything a product's share message is made of.
struct ProductShareTextInput {
    ProductLocalModelV2 product;
    ProductShareLinks links;
    QList<ShareItemEnum> selected; // in any order; the text has its own
    QList<ShareItemEnum> marked;   // price levels with the pointing hand
    bool isLoggedIn = false;
    int countryIndex = 0;
    int currencyIndex = 0;
    QString webSite;                // the maker's public web site, ending with "/"
    QStringList upperCaseCountries; // country names written all in capitals
};

// The product share text for messaging apps: the code in asterisks, the description, an aligned
// price block for a signed-in user allowed to see prices, then the chosen highlights and links.
// Prices are found by the chosen column's country name and currency code (an index outside the
// allowed list counts as 0).
class ProductShareText final {
public:
    [[nodiscard]] static QString getShareContentText(const ProductShareTextInput &input,
                                                     const AppAccessLevelEntity &access);
    [[nodiscard]] static QString getProductPricing(const ProductShareTextInput &input,
                                                   const AppAccessLevelEntity &access);
    // The level amounts of the chosen column (none when unreadable or missing).
    struct Amounts {
        std::optional<double> l1, l2, l3, gpl;
        bool found = false; // the product has a price for the column
        // Whether each stored text reads as a whole number ("1200"), not as a real one ("1200.0").
        bool l1Whole = true, l2Whole = true, l3Whole = true, gplWhole = true;
    };
    [[nodiscard]] static Amounts amounts(const ProductShareTextInput &input, const AppAccessLevelEntity &access);
    // A "points" entry's texts: its data read as a JSON list of texts (escaped quotes read as
    // quotes); none for data that is no such list.
    [[nodiscard]] static std::optional<QStringList> pointsOf(const QString &data);
    // An amount as the block writes it: no grouping; a whole number without decimals (150), a
    // real one in its shortest form with at least one decimal (1234.5, 1200.0).
    [[nodiscard]] static QString amountText(double value, bool whole = true);
};
