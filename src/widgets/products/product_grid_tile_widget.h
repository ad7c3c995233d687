#pragma once

#include "widgets/products/product_tile_base.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ProductActionDropDownWidget;
class ProductActionIconButton;
class ProductDocumentButton;
class QLabel;

// Which of a grid tile's actions fit beside the part code, by the text column's width.
struct ProductGridTileRoom {
    bool like = false;
    bool copy = false;
    bool addToQuote = false;
    bool share = false;

    [[nodiscard]] bool all() const { return like && copy && addToQuote && share; }
    // Like needs 280, Copy 320, Add to Quote 360 and Share 400, each 40 more on the products
    // section.
    [[nodiscard]] static ProductGridTileRoom forWidth(int textColumnWidth, bool productsSection);
};

// One catalog product as a grid tile: picture, part code, description with the page's search
// marked, and as many of the actions as fit in the line; the others move into the action menu.
class ProductGridTileWidget final : public ProductTileBase {
    Q_OBJECT
public:
    ProductGridTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap, int width = 560,
                          QWidget *parent = nullptr);
    // With `documentButtons`, the documents section's tile: the product's document buttons (Data
    // Sheet, CLI Guide, GUI Guide) wrap under the picture and text.
    ProductGridTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap, int width,
                          bool documentButtons, QWidget *parent);
    ~ProductGridTileWidget() override;

    [[nodiscard]] static int heightFor(const ProductLocalModelV2 &product, int width);
    // The height with the document buttons under the picture and text.
    [[nodiscard]] static int documentsHeightFor(const ProductLocalModelV2 &product, int width);
    // The text column's width for a tile of that width.
    [[nodiscard]] static int textColumnWidth(int tileWidth);

    [[nodiscard]] bool isMenuOpen() const;
    [[nodiscard]] QStringList visibleActions() const;
    [[nodiscard]] ProductActionIconButton *menuButton() const { return m_menuButton; }
    [[nodiscard]] ProductActionDropDownWidget *menu() const;
    [[nodiscard]] ProductGridTileRoom room() const;
    void openMenu();
    [[nodiscard]] const QList<ProductDocumentButton *> &documentButtons() const { return m_documentButtons; }

    static constexpr int documentsGap = 20;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void updateActions() override;

private:
    QPointer<ProductActionDropDownWidget> m_menu;
    ProductActionIconButton *m_menuButton;
    QList<ProductDocumentButton *> m_documentButtons;
};
