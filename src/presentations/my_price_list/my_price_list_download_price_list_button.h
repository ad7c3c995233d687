#pragma once

#include "data/models/local/catalog/partner_product_local_model.h"

#include <QList>
#include <QWidget>

class VDDropDownController;
class VDDropdownWidget;
class VDPrimaryTextButton;

// The partner price list's export: the main part exports the pinned and searched products while
// the page narrows, else every product; while it narrows an arrow offers "All Pinned Products",
// "All Filtered Products" and "All Products".
class MyPriceListDownloadPriceListButton final : public QWidget {
    Q_OBJECT
public:
    explicit MyPriceListDownloadPriceListButton(QWidget *parent = nullptr);
    ~MyPriceListDownloadPriceListButton() override;

    [[nodiscard]] VDPrimaryTextButton *mainButton() const { return m_main; }
    [[nodiscard]] VDPrimaryTextButton *arrowButton() const { return m_arrow; }
    [[nodiscard]] QString tooltip() const { return m_tooltip; }
    [[nodiscard]] QStringList menuTitles() const;
    // The products of the main part, and of the menu's entry.
    [[nodiscard]] static QList<PartnerProductLocalModel> primaryProducts();
    void chooseMenuEntry(int entry);
    void onDownloadPressed();

private:
    void refresh();

    VDPrimaryTextButton *m_main;
    VDPrimaryTextButton *m_arrow;
    VDDropdownWidget *m_dropDown;
    VDDropDownController *m_controller;
    QString m_tooltip;
};
