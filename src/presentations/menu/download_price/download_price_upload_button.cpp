/*
 * Shows a button whose drop-down lists the upload kinds the user's access allows. Enabled state
 * and entries are recomputed together at construction, when the catalog or the access level
 * changes, and just before the menu opens. A tapped entry goes through one method that checks the
 * kind again and then starts the upload.
 */
#include "download_price_upload_button.h"

#include "download_price_style.h"
#include "download_price_texts.h"
#include "download_price_upload_run.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QHBoxLayout>
#include <QPointer>

DownloadPriceUploadButton::DownloadPriceUploadButton(QWidget *parent)
    : QWidget(parent), m_controller(new VDDropDownController(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new VDPrimaryTextButton(Tr::constantUpload(), this);
    m_button->setObjectName(QStringLiteral("downloadPriceUpload"));
    m_button->setType(VDPrimaryButtonTypeEnum::primary);
    m_button->setIconGlyph(styles().icons().upload.glyph());
    m_button->setIconSize(DownloadPriceStyle::defaults().uploadIcon);
    m_button->setFixedButtonHeight(DownloadPriceStyle::defaults().uploadHeight);
    m_dropDown = new VDDropdownWidget(m_button, this);
    m_dropDown->setController(m_controller);
    m_dropDown->setContext(m_button);
    // Refreshing before showing gives the menu the entries for the access level at the press, even
    // if a coalesced change is still waiting to be delivered.
    m_button->setOnPressed([this] {
        refresh();
        m_controller->show();
    });
    row->addWidget(m_dropDown);
    auto *watch = new CoalescedChangeWatch(this, [this] { refresh(); });
    watch->watch(ProductsController::instance().bindableProducts());
    Reactive::watch<AppAccessLevelEntity>(
        this, [] { return AuthController::instance().accessLevel(); },
        [this](const AppAccessLevelEntity &) { refresh(); }, false);
    refresh();
}

DownloadPriceUploadButton::~DownloadPriceUploadButton()
{
    m_controller->dispose();
}

QList<DownloadPriceUploadActionType> DownloadPriceUploadButton::kinds() const
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    return DownloadPriceKinds::uploadKindsFor(access.isAdmin, access.isLogisticsUser);
}

QStringList DownloadPriceUploadButton::menuTitles() const
{
    QStringList titles;
    for (const DownloadPriceUploadActionType kind : kinds())
        titles.append(DownloadPriceTexts::getPopUpTileTitle(kind));
    return titles;
}

void DownloadPriceUploadButton::refresh()
{
    m_button->setEnabled(!ProductsController::instance().products().values().isEmpty());
    VDDropDownEntries entries;
    for (const DownloadPriceUploadActionType kind : kinds()) {
        VDDropDownTileDataEntity tile;
        tile.title = DownloadPriceTexts::getPopUpTileTitle(kind);
        // The drop-down keeps this callback, so it holds a guarded pointer and a tap that arrives
        // after the button is destroyed does nothing.
        QPointer<DownloadPriceUploadButton> self(this);
        tile.onTap = [self, kind](const QVariant &) {
            if (self)
                self->chooseKind(kind);
        };
        entries.append(tile);
    }
    m_dropDown->setEntries(entries);
}

void DownloadPriceUploadButton::chooseKind(DownloadPriceUploadActionType kind)
{
    // Access may have changed since the entry was built, and callers can pass any kind directly;
    // one that is not allowed now is dropped without a message.
    if (!kinds().contains(kind))
        return;
    // The coroutine receives the kind alone and runs detached, so an upload does not depend on
    // this widget staying alive.
    launchDetached(runDownloadPriceUpload(kind), QStringLiteral("download_price_upload_button"),
                   QStringLiteral("upload"));
}
