#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/product_share_text.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;
class QToolButton;

// The product share dialog: the user picks the price levels, highlights and links to tell about
// one product and copies the composed text or hands it to a messaging app, the micro-blog or the
// system share sheet. Price levels only for a signed-in user whose access allows them. It lives
// inside the shell's modal dialog, which it closes before copying or sharing.
class ProductShareDialog final : public QWidget {
    Q_OBJECT
public:
    explicit ProductShareDialog(ProductLocalModelV2 product, QWidget *parent = nullptr);

    [[nodiscard]] QList<ShareItemEnum> offeredItems() const { return m_allSelectedItems; }
    [[nodiscard]] QList<ShareItemEnum> selectedItems() const { return m_selectedItems; }
    [[nodiscard]] QList<ShareItemEnum> markedItems() const { return m_markPrices; }
    [[nodiscard]] bool allSelected() const { return m_selectedItems.size() == m_allSelectedItems.size(); }
    // The option rows shown, by their captions, top to bottom.
    [[nodiscard]] QStringList optionCaptions() const;
    // Whether the price section is shown.
    [[nodiscard]] bool showsPrices() const { return m_showsPrices; }

    // A press on a row: a price level loses its mark first; then the item toggles.
    void toggleItem(ShareItemEnum item);
    // A press on a level's pointing hand: toggles the mark and selects the level.
    void toggleMark(ShareItemEnum item);
    // The select-all toggle.
    void toggleSelectAll();
    // The chooser's choice for the message's prices (the settings stay as they are).
    void chooseColumn(int countryIndex, int currencyIndex);
    [[nodiscard]] QString composeText() const;

    // The footer's buttons: both close the dialog first.
    void copy();
    void share();

    // A signed-in user's price amount as the dialog shows it: two decimals, trailing zeros
    // dropped, grouped.
    [[nodiscard]] static QString formatPrice(double amount);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The option rows' items, top to bottom: those the product and its links have.
    [[nodiscard]] QList<ShareItemEnum> shownItems() const;
    void initSelectedItems();
    void rebuild();
    QWidget *priceSection();
    QWidget *optionRow(bool selected, const QString &title, ShareItemEnum item, const QString &label = {},
                       QWidget *suffix = nullptr);
    void closeDialog();
    [[nodiscard]] ProductShareTextInput textInput() const;

    ProductLocalModelV2 m_product;
    ProductShareLinks m_links;
    QList<ShareItemEnum> m_selectedItems;
    QList<ShareItemEnum> m_allSelectedItems;
    QList<ShareItemEnum> m_markPrices;
    bool m_isLoggedIn = false;
    int m_countryIdx = 0;
    int m_currencyIdx = 0;
    bool m_showsPrices = false;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_bodyContent = nullptr;
    QToolButton *m_selectAll = nullptr;
};
