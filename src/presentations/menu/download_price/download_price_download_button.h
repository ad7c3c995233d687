#pragma once

#include "data/models/remote/download_price/download_price_enums.h"
#include "presentations/menu/pricelist/price_download_split_button.h"

#include <QList>
#include <QProperty>

// The Download Price export control: a green split button whose main part exports the shown
// tab's products in the scope its filters and pins suggest, with the kind chosen last, and
// whose arrow opens the user's export kinds, each with the product sets to export.
class DownloadPriceDownloadButton final : public PriceDownloadSplitButton {
    Q_OBJECT
public:
    explicit DownloadPriceDownloadButton(QBindable<int> tabIndex, QWidget *parent = nullptr);

    // The main part's tooltip ("" while it is disabled).
    [[nodiscard]] QString tooltip() const { return m_tooltip; }
    // The kinds this user may export, fixed when the control is made.
    [[nodiscard]] const QList<DownloadPriceDownloadActionType> &kinds() const { return m_kinds; }
    // The kind the main part exports: the one chosen last when the user may export it, else the
    // user's first kind (none when the user may export nothing).
    [[nodiscard]] std::optional<DownloadPriceDownloadActionType> effectiveKind() const;
    // The second level's titles under the kind ("" for a separator).
    [[nodiscard]] QStringList menuTitles() const;
    // Chooses a second-level entry as the menu would.
    void chooseMenuEntry(DownloadPriceDownloadActionType kind, int entry);
    // The main part's action.
    void onDownloadPressed();

private:
    void refresh();
    [[nodiscard]] VDDropDownEntries menuEntries();

    QBindable<int> m_tabIndex;
    QList<DownloadPriceDownloadActionType> m_kinds;
    QString m_tooltip;
};
