#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QProperty>
#include <QWidget>

class VDDropDownController;
class VDDropdownWidget;
class VDPrimaryTextButton;

// The Price List's control in edit mode: a red split button whose main part hands the
// selection (or the shown tab's scope) to the multi-product editor and whose arrow opens the
// other scopes. A scope without products does nothing.
class PriceListEditButton final : public QWidget {
    Q_OBJECT
public:
    explicit PriceListEditButton(QBindable<int> tabIndex, QWidget *parent = nullptr);
    ~PriceListEditButton() override;

    [[nodiscard]] VDPrimaryTextButton *mainButton() const { return m_main; }
    [[nodiscard]] VDDropdownWidget *dropDown() const { return m_dropDown; }
    [[nodiscard]] QStringList menuTitles() const;
    void onEditPressed();

private:
    void refresh();
    void rebuildEntries();
    // Makes the products the selection for editing and opens the editor; nothing when empty.
    void edit(const QList<ProductLocalModelV2> &products);

    QBindable<int> m_tabIndex;
    VDPrimaryTextButton *m_main;
    VDPrimaryTextButton *m_arrow;
    VDDropdownWidget *m_dropDown;
    VDDropDownController *m_controller;
};
