#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "widgets/base/vd_click_area.h"

class FiltersController;
class ProductActionIconButton;
class QHBoxLayout;
class QLabel;

// What the catalog's grid tile and list row share: the product and its tap, the hover that
// shows the actions, the part code and description marked with the page's search, and the
// actions Copy, Like or Unlike, Add to Quote and Share.
class ProductTileBase : public VDClickArea {
    Q_OBJECT
public:
    [[nodiscard]] const ProductLocalModelV2 &product() const { return m_product; }
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered);
    [[nodiscard]] ProductActionIconButton *likeButton() const { return m_like; }
    [[nodiscard]] ProductActionIconButton *copyButton() const { return m_copy; }
    [[nodiscard]] bool showsDescription() const { return m_description != nullptr; }

protected:
    ProductTileBase(const ProductLocalModelV2 &product, std::function<void()> onTap, QWidget *parent);

    // The part code's label, `height` tall.
    QLabel *makeTitle(int height);
    // Copy (of `partcode`), Like, Add to Quote and Share, added to `line` in that order.
    void makeActions(QHBoxLayout *line, const QString &partcode);
    // The description's label in the muted colour; none for a product without one.
    QLabel *makeDescription();
    // The part code and description follow the page's search text; the actions follow what they
    // depend on (with the current section, `withSection`).
    void follow(bool withSection);
    // The heart as the favourite stands: filled with Unlike, or outlined with Like.
    void showLike(bool favorite);
    // The shown ones of the four actions, by tooltip, in order.
    [[nodiscard]] QStringList shownActions() const;
    // The actions after a change of hover, room, favourite or access.
    virtual void updateActions() = 0;

    [[nodiscard]] QLabel *title() const { return m_title; }
    [[nodiscard]] QLabel *description() const { return m_description; }
    [[nodiscard]] ProductActionIconButton *quoteButton() const { return m_quote; }
    [[nodiscard]] ProductActionIconButton *shareButton() const { return m_share; }

    void hoverChanged(bool hovered) override { setHovered(hovered); }

private:
    ProductLocalModelV2 m_product;
    FiltersController *m_filters;
    bool m_hovered = false;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    ProductActionIconButton *m_copy = nullptr;
    ProductActionIconButton *m_like = nullptr;
    ProductActionIconButton *m_quote = nullptr;
    ProductActionIconButton *m_share = nullptr;
};
