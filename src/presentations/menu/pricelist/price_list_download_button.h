#pragma once

#include "price_download_split_button.h"

#include <QProperty>

// The Price List's export control in download mode: a green split button whose main part
// exports what the page shows for the shown tab and whose arrow opens the other scopes.
class PriceListDownloadButton final : public PriceDownloadSplitButton {
    Q_OBJECT
public:
    explicit PriceListDownloadButton(QBindable<int> tabIndex, QWidget *parent = nullptr);

    // The menu's titles as they stand now ("" for a separator).
    [[nodiscard]] QStringList menuTitles() const;
    // The main part's action: starts the export of its scope.
    void onPrimaryDownloadPressed();

private:
    void refresh();

    [[nodiscard]] VDDropDownEntries menuEntries();

    QBindable<int> m_tabIndex;
};
