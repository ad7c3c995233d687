#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QProperty>
#include <QWidget>

class VDDropdownWidget;
class VDPrimaryTextButton;
class VDSplitMenuButton;

// The Price List's control in edit mode: a red split button whose main part hands the
// selection (or the shown tab's scope) to the multi-product editor and whose arrow opens the
// other scopes. A scope without products does nothing.
class PriceListEditButton final : public QWidget {
    Q_OBJECT
public:
    explicit PriceListEditButton(QBindable<int> tabIndex, QWidget *parent = nullptr);

    [[nodiscard]] VDSplitMenuButton *splitButton() const { return m_split; }
    [[nodiscard]] VDPrimaryTextButton *mainButton() const;
    [[nodiscard]] VDDropdownWidget *dropDown() const;
    [[nodiscard]] QStringList menuTitles() const;
    void onEditPressed();

private:
    void refresh();
    // Makes the products the selection for editing and opens the editor; nothing when empty.
    void edit(const QList<ProductLocalModelV2> &products);

    QBindable<int> m_tabIndex;
    VDSplitMenuButton *m_split;
};
