/*
 * Wraps one split button in a widget without margins and hands it two callbacks: one for a press
 * of the main part and one that makes the menu entries when they are asked for. The accessors pass
 * on to that inner button, which a derived class uses to set its state.
 */
#include "price_download_split_button.h"

#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_split_menu_button.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {

VDSplitMenuButtonOptions priceDownloadSplitOptions()
{
    VDSplitMenuButtonOptions options;
    options.text = Tr::buttonDownload();
    options.iconGlyph = styles().icons().download.glyph();
    options.style.background = styles().colors().successColor;
    return options;
}

} // namespace

PriceDownloadSplitButton::PriceDownloadSplitButton(std::function<void()> onPressed,
                                                   std::function<VDDropDownEntries()> entries, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The entries are asked for only while this button stands.
    QPointer<PriceDownloadSplitButton> self(this);
    // Both functions are moved into the button, which is a child of this widget, so no copy of
    // them has to be kept here.
    m_split = new VDSplitMenuButton(
        priceDownloadSplitOptions(), std::move(onPressed),
        [self, entries = std::move(entries)] { return self ? entries() : VDDropDownEntries(); }, this);
    row->addWidget(m_split);
}

VDPrimaryTextButton *PriceDownloadSplitButton::mainButton() const
{
    return m_split->mainButton();
}
VDPrimaryTextButton *PriceDownloadSplitButton::arrowButton() const
{
    return m_split->arrowButton();
}
VDDropdownWidget *PriceDownloadSplitButton::dropDown() const
{
    return m_split->dropDown();
}
