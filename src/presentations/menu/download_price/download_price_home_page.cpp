/*
 * Describes this section to the shared price-list page, which takes the description in its
 * constructor; the builder is static because it runs before this object exists. The header buttons
 * come from a callback in that description.
 */
#include "download_price_home_page.h"

#include "constants/app_spacing.h"
#include "download_price_download_button.h"
#include "download_price_page.h"
#include "download_price_texts.h"
#include "download_price_upload_button.h"

#include "controllers/auth_controller.h"
#include "controllers/download_price/download_price_controller.h"
#include "l10n/text_accessors.h"

#include <QHBoxLayout>

PriceListHomePage::Section DownloadPriceHomePage::downloadPriceSection()
{
    Section section = sectionOf<DownloadPricePage, DownloadPriceController>(Tr::sidebarTileDownloadPrice(), false);
    section.actions = [](QBindable<int> tabIndex, QWidget *parent) -> QWidget * {
        const AppAccessLevelEntity access = AuthController::instance().accessLevel();
        // Access is read when the callback runs, not when the section is described. Null means no
        // buttons, so a user with neither right gets no empty container in the header.
        if (!access.isAdmin && !access.isLogisticsUser)
            return nullptr;
        auto *buttons = new QWidget(parent);
        auto *row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppSpacing::controlPadding);
        row->addWidget(new DownloadPriceUploadButton(buttons));
        row->addWidget(new DownloadPriceDownloadButton(tabIndex, buttons));
        return buttons;
    };
    return section;
}

DownloadPriceHomePage::DownloadPriceHomePage(QWidget *parent) : PriceListHomePage(downloadPriceSection(), parent)
{
    setObjectName(QStringLiteral("download-price-home-page"));
}
