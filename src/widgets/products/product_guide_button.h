#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QToolButton>

// A document button of one product (its datasheet, command-line or web-interface guide): a muted
// icon button with its tooltip, always enabled; pressing it opens the product's stored document of
// that kind.
class ProductGuideButton final : public QToolButton {
    Q_OBJECT
public:
    enum class Kind { datasheet, cliGuide, guiGuide };

    static constexpr int iconSize = 22;

    ProductGuideButton(Kind kind, ProductLocalModelV2 product, QWidget *parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const ProductLocalModelV2 &product() const { return m_product; }

private:
    Kind m_kind;
    ProductLocalModelV2 m_product;
};
