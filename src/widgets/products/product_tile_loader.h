#pragma once

#include <QWidget>

// A loading placeholder of the catalog pages, shaped like what it stands for, its blocks
// sweeping between two tones of the muted colour.
class ProductTileLoader final : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        // A product grid tile: image block, a pill and a circle, two text bars.
        productGrid,
        // A list row: image block, title bar and subtitle bar.
        cardList,
        // A category card: image block and two caption bars.
        cardGrid,
        // A documents grid tile: the tile's frame with an image block, a pill and two bars beside
        // it, and three pills under them for the document buttons.
        documentsGrid,
        // A documents list row on a very faint tint: image block, title and subtitle bars, and
        // three pills at its end, wide from a window width of 1200 on and narrow below.
        documentsList,
    };

    // `width`: the documents grid tile's width before its layout places it.
    explicit ProductTileLoader(Kind kind, QWidget *parent = nullptr, int width = 560);
    [[nodiscard]] static int heightOf(Kind kind);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildProductGrid();
    void buildCardList();
    void buildCardGrid();
    void buildDocumentsGrid();
    void buildDocumentsList();

    Kind m_kind;
};
