#pragma once

#include "data/models/local/catalog/partner_product_local_model.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class RowActionsMenu;
class VDPrimaryTextButton;
class VDSplitMenuButton;

// The partner price list's export: the main part exports the pinned and searched products while
// the page narrows, else every product; while it narrows an arrow offers "All Pinned Products",
// "All Filtered Products" and "All Products" on a card under the button.
class MyPriceListDownloadPriceListButton final : public QWidget {
    Q_OBJECT
public:
    explicit MyPriceListDownloadPriceListButton(QWidget *parent = nullptr);

    [[nodiscard]] VDSplitMenuButton *splitButton() const { return m_split; }
    [[nodiscard]] VDPrimaryTextButton *mainButton() const;
    [[nodiscard]] VDPrimaryTextButton *arrowButton() const;
    [[nodiscard]] QString tooltip() const { return m_tooltip; }
    [[nodiscard]] QStringList menuTitles() const;
    // The products of the main part, and of the menu's entry.
    [[nodiscard]] static QList<PartnerProductLocalModel> primaryProducts();
    void chooseMenuEntry(int entry);
    void onDownloadPressed();
    // What the arrow does: the scope card over a light barrier, under the button and lined up
    // with its end edge; nothing while the catalog tree is not loaded.
    void showDownloadDropDown();
    // The open scope card's menu; none while closed.
    [[nodiscard]] RowActionsMenu *scopeMenu() const { return m_menu; }

private:
    void refresh();

    VDSplitMenuButton *m_split;
    QPointer<RowActionsMenu> m_menu;
    QString m_tooltip;
};
