#pragma once

#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QWidget>

#include <functional>

class VDDropdownWidget;
class VDPrimaryTextButton;
class VDSplitMenuButton;

// The green Download split button the price pages export with: the main part runs `onPressed`,
// the arrow opens the entries `entries` gives each time it opens (none once this button is gone).
class PriceDownloadSplitButton : public QWidget {
    Q_OBJECT
public:
    PriceDownloadSplitButton(std::function<void()> onPressed, std::function<VDDropDownEntries()> entries,
                             QWidget *parent);

    [[nodiscard]] VDSplitMenuButton *splitButton() const { return m_split; }
    [[nodiscard]] VDPrimaryTextButton *mainButton() const;
    [[nodiscard]] VDPrimaryTextButton *arrowButton() const;
    [[nodiscard]] VDDropdownWidget *dropDown() const;

private:
    VDSplitMenuButton *m_split;
};
