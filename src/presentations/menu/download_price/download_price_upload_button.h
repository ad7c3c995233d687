#pragma once

#include "data/models/remote/download_price/download_price_enums.h"

#include <QList>
#include <QWidget>

class VDDropDownController;
class VDDropdownWidget;
class VDPrimaryTextButton;

// The Download Price upload control: "Upload" opens the upload kinds the user may send; each
// starts an upload of its kind. Disabled while the catalog is empty.
class DownloadPriceUploadButton final : public QWidget {
    Q_OBJECT
public:
    explicit DownloadPriceUploadButton(QWidget *parent = nullptr);
    ~DownloadPriceUploadButton() override;

    [[nodiscard]] VDPrimaryTextButton *button() const { return m_button; }
    [[nodiscard]] VDDropdownWidget *dropDown() const { return m_dropDown; }
    [[nodiscard]] QList<DownloadPriceUploadActionType> kinds() const;
    [[nodiscard]] QStringList menuTitles() const;
    // Starts the upload of the kind as the menu entry would.
    void chooseKind(DownloadPriceUploadActionType kind);

private:
    void refresh();

    VDPrimaryTextButton *m_button;
    VDDropdownWidget *m_dropDown;
    VDDropDownController *m_controller;
};
