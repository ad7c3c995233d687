#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QWidget>

class QScrollArea;

// A product's highlights over the quote tool: a card at most 800 wide with the picture, the code
// with a close button, the one-line description ("–" without one) and the highlights.
class ProductHighlightPopupWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ProductHighlightPopupWidget(const ProductLocalModelV2 &product, QWidget *parent = nullptr);

    // Opens the card in a modal dialog over the window of `context`; a click outside closes it.
    static void show(const ProductLocalModelV2 &product, QWidget *context);

Q_SIGNALS:
    void closeRequested();

private:
    QScrollArea *m_scroll = nullptr;
};
