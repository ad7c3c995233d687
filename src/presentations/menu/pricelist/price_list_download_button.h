#pragma once

#include <QProperty>
#include <QWidget>

class VDDropdownWidget;
class VDPrimaryTextButton;
class VDSplitMenuButton;

// The Price List's export control in download mode: a green split button whose main part
// exports what the page shows for the shown tab and whose arrow opens the other scopes.
class PriceListDownloadButton final : public QWidget {
    Q_OBJECT
public:
    explicit PriceListDownloadButton(QBindable<int> tabIndex, QWidget *parent = nullptr);

    [[nodiscard]] VDSplitMenuButton *splitButton() const { return m_split; }
    [[nodiscard]] VDPrimaryTextButton *mainButton() const;
    [[nodiscard]] VDPrimaryTextButton *arrowButton() const;
    [[nodiscard]] VDDropdownWidget *dropDown() const;
    // The menu's titles as they stand now ("" for a separator).
    [[nodiscard]] QStringList menuTitles() const;
    // The main part's action: starts the export of its scope.
    void onPrimaryDownloadPressed();

private:
    void refresh();

    QBindable<int> m_tabIndex;
    VDSplitMenuButton *m_split;
};
