#pragma once

#include "core/reactive.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QString>
#include <QWidget>

#include <functional>

// A panel of one stored product (its prices, stock or carton data) in a column without margins,
// built by rebuild() at once and again whenever what it follows changes.
class ProductPanelWidget : public QWidget {
protected:
    ProductPanelWidget(ProductLocalModelV2 product, const QString &objectName, QWidget *parent);

    // Builds the panel now, and again whenever `read` gives another value.
    template<class State>
    void rebuildOn(std::function<State()> read)
    {
        Reactive::watch<State>(this, std::move(read), [this](const State &) { rebuild(); });
    }
    virtual void rebuild() = 0;

    [[nodiscard]] const ProductLocalModelV2 &product() const { return m_product; }

private:
    ProductLocalModelV2 m_product;
};
