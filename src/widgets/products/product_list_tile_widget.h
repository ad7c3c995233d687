#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class FiltersController;
class ProductActionIconButton;
class ProductDocumentButton;
class QLabel;
class QHBoxLayout;

// One catalog product as a list row: picture, part code and description with the page's search
// marked, and the actions Copy, Like or Unlike, Add to Quote (with the quote-tool right) and
// Share, shown while the pointer is over the row; a favourite keeps its filled heart at rest.
class ProductListTileWidget : public QWidget {
    Q_OBJECT
public:
    ProductListTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap, QWidget *parent = nullptr);

    // The row's height at that width.
    [[nodiscard]] static int heightFor(const ProductLocalModelV2 &product, int width);
    // The documents row's height at that width.
    [[nodiscard]] static int documentsHeightFor(const ProductLocalModelV2 &product, int width);
    [[nodiscard]] const QList<ProductDocumentButton *> &documentButtons() const { return m_documentButtons; }

    static constexpr int compactWindowWidth = 1200;
    static constexpr int documentsDescriptionLines = 3;

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered);
    [[nodiscard]] const ProductLocalModelV2 &product() const { return m_product; }
    // The action icons now shown, by tooltip, in order.
    [[nodiscard]] QStringList visibleActions() const;
    [[nodiscard]] ProductActionIconButton *likeButton() const { return m_like; }
    [[nodiscard]] ProductActionIconButton *copyButton() const { return m_copy; }
    [[nodiscard]] bool showsDescription() const { return m_description != nullptr; }

protected:
    // With `documentButtons`, the documents row: its document buttons at the row's end (icons
    // only in a window narrower than 1200), the description cut after three lines.
    ProductListTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap, bool documentButtons,
                          QWidget *parent);

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateActions();

    ProductLocalModelV2 m_product;
    std::function<void()> m_onTap;
    FiltersController *m_filters;
    bool m_hovered = false;
    QLabel *m_title;
    QLabel *m_description = nullptr;
    QWidget *m_gap;
    ProductActionIconButton *m_copy;
    ProductActionIconButton *m_like;
    ProductActionIconButton *m_quote;
    ProductActionIconButton *m_share;
    QList<ProductDocumentButton *> m_documentButtons;
};
