#pragma once

#include "product_panel_widget.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AppAccessLevelEntity;
struct ProductPriceV2ColumnFilterDataEntity;

// The prices of one stored product for the chosen price column (country and currency of the
// settings): L3, L2, L1, GPL and the discount, each as the access levels allow, with the chosen
// country's flag beside the level headings. Follows the access levels and both indexes itself.
class ProductPriceWidget final : public ProductPanelWidget {
    Q_OBJECT
public:
    // One column of the panel.
    struct Column {
        QString heading;
        bool withFlag = false;
        QString value;
        bool operator==(const Column &) const = default;
    };
    // The chosen column of the allowed list: an index outside the list counts as 0; a country with
    // one currency always gives that currency.
    struct Choice {
        QString country;
        QString iso2;
        QString currency;
    };

    explicit ProductPriceWidget(ProductLocalModelV2 product, QWidget *parent = nullptr);

    [[nodiscard]] static std::optional<Choice> choose(const QList<ProductPriceV2ColumnFilterDataEntity> &allowed,
                                                      int regionIndex, int currencyIndex);
    [[nodiscard]] static QList<Column> columns(const ProductLocalModelV2 &product, const AppAccessLevelEntity &access,
                                               int regionIndex, int currencyIndex);
    // A stored price as shown: the symbol, then the amount with the decimals it needs; "–" when
    // unreadable.
    [[nodiscard]] static QString priceText(const std::optional<QString> &stored, const QString &symbol);
    [[nodiscard]] static QString discountText(const std::optional<QString> &stored);

    [[nodiscard]] QList<Column> shownColumns() const { return m_columns; }
    // The flag shown beside the level headings (none without allowed columns).
    [[nodiscard]] QString flagIso2() const { return m_flagIso2; }

    static constexpr int columnWidth = 200;

private:
    void rebuild() override;

    QList<Column> m_columns;
    QString m_flagIso2;
    QWidget *m_content = nullptr;
};
