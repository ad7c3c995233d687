#pragma once

#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QuoteToolController;

// "Add to Quote": the given products with a quantity each, the lines the quote already has, and
// "Add" / "Add & Open Quote Tool", which append one new line per product to the working quote.
class AddProductsToQuoteWidget final : public QWidget {
    Q_OBJECT
public:
    AddProductsToQuoteWidget(QList<ProductLocalModelV2> products, std::function<void()> onClose,
                             QWidget *parent = nullptr);

    [[nodiscard]] QList<QLineEdit *> quantityFields() const { return m_fields; }
    // Adds the lines, tells what was added and closes; a failure adds nothing and is shown.
    bool onAddPressed(bool notify = true);
    void onAddAndOpenQuoteToolPressed();
    // The lines the products would make with the quantities typed.
    [[nodiscard]] QList<QuoteSingleProductModel> linesToAdd() const;
    // The sidebar switched to the quote tool.
    static void goToQuoteTool();

private:
    QList<ProductLocalModelV2> m_products;
    std::function<void()> m_onClose;
    QPointer<QuoteToolController> m_quote;
    QList<QLineEdit *> m_fields;
};
