#pragma once

#include <QProperty>
#include <QWidget>

class VDDropDownController;
class VDDropdownWidget;
class VDPrimaryTextButton;

// The Price List's export control in download mode: a green split button whose main part
// exports what the page shows for the shown tab and whose arrow opens the other scopes.
class PriceListDownloadButton final : public QWidget {
    Q_OBJECT
public:
    explicit PriceListDownloadButton(QBindable<int> tabIndex, QWidget *parent = nullptr);
    ~PriceListDownloadButton() override;

    [[nodiscard]] VDPrimaryTextButton *mainButton() const { return m_main; }
    [[nodiscard]] VDPrimaryTextButton *arrowButton() const { return m_arrow; }
    [[nodiscard]] VDDropdownWidget *dropDown() const { return m_dropDown; }
    // The menu's titles as they stand now ("" for a separator).
    [[nodiscard]] QStringList menuTitles() const;
    // The main part's action: starts the export of its scope.
    void onPrimaryDownloadPressed();

private:
    void refresh();
    void rebuildEntries();

    QBindable<int> m_tabIndex;
    VDPrimaryTextButton *m_main;
    VDPrimaryTextButton *m_arrow;
    VDDropdownWidget *m_dropDown;
    VDDropDownController *m_controller;
};
