/*
 * Provides the title bar's favourites switch and its channel buttons. The switch writes to
 * GalleryController and takes its own look back from there, so the controller stays the one source
 * of the state. The channel buttons hold only which channel they stand for; the address is read
 * from Env at each press and checked before it goes to the desktop.
 */
#include "gallery_header_icons.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/gallery_controller.h"
#include "core/env.h"
#include "core/reactive.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "platform/desktop_launcher.h"
#include "presentations/gallery/gallery_images_view.h"
#include "presentations/gallery/gallery_style.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/products/product_action_icon_button.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QUrl>

namespace {

// Opens a channel address over http(s); an address that cannot be opened says so.
void galleryOpenChannel(const QString &envKey, const QString &failure)
{
    const QUrl url(Env::value(envKey).trimmed());
    const QString scheme = url.scheme().toLower();
    const bool web =
        url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    // A web address the desktop has no way to open ends here without a message. The message below
    // is for an unusable address or a launch that failed.
    if (web && !DesktopLauncher::canLaunch(url))
        return;
    if (!web || !DesktopLauncher::launch(url))
        showNotification(NotificationModel(NotificationType::error, {.body = failure}));
}

} // namespace

ShowFavoritesIcon::ShowFavoritesIcon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ShowFavoritesIcon"));
    m_button = new ProductActionIconButton(
        styles().icons().heart.glyph(), styles().colors().mutedTextColor, QString(),
        [] {
            GalleryController &gallery = GalleryController::instance();
            gallery.setShowFavoritesOnly(!gallery.showFavoritesOnly());
            // The navigator may be null, in which case there is no page to close and only the
            // switch changes.
            if (VDNavigator *navigator = GalleryImagesView::imagesNavigator())
                navigator->pop();
        },
        GalleryStyle::defaults().iconSize, this);
    m_button->setObjectName(QStringLiteral("galleryFavouritesSwitch"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    // The heart and tooltip are set here and not in the press handler, so they also follow a
    // change of the switch made elsewhere.
    Reactive::watch<bool>(
        this, [] { return GalleryController::instance().showFavoritesOnly(); },
        [this](bool on) {
            m_button->setHeart(on, styles().colors().mutedTextColor);
            m_button->setToolTip(PlainLabel::toolTip(on ? Tr::constantHideFavorites() : Tr::constantShowFavorites()));
        });
}

GalleryChannelIcon::GalleryChannelIcon(Channel channel, QWidget *parent) : QWidget(parent), m_channel(channel)
{
    const bool video = channel == Channel::video;
    setObjectName(video ? QStringLiteral("YoutubeIcon") : QStringLiteral("TelegramIcon"));
    const int side = GalleryStyle::defaults().channelIconSize;
    auto *button = new QToolButton(this);
    button->setObjectName(video ? QStringLiteral("galleryYoutube") : QStringLiteral("galleryTelegram"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon((video ? styles().icons().youtube : styles().icons().telegram).icon(side, QColor()));
    button->setIconSize(QSize(side, side));
    if (video)
        button->setToolTip(Tr::buttonYoutube());
    else
        button->setToolTip(Tr::buttonTelegram());
    connect(button, &QToolButton::clicked, this, [this] { open(); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button);
}

void GalleryChannelIcon::open()
{
    // Each address key is paired with its own failure text, so a new channel needs both, as well
    // as an icon, a name and a tooltip in the constructor.
    if (m_channel == Channel::video)
        galleryOpenChannel(QStringLiteral("VTX_VIDEO_CHANNEL_URL"), Tr::messageBannerUnableToLaunchTheVideo());
    else
        galleryOpenChannel(QStringLiteral("VTX_MESSAGING_CHANNEL_URL"), Tr::messageBannerUnableToLaunchTelegram());
}
