/*
 * Builds the profile section's side menu and keeps it in step with the controllers. The
 * constructor lays out the fixed parts once; the tiles and the Logout button's look are left to
 * two watches, one on the shown section that runs rebuildMenu, one on the syncing and signed-in
 * state that runs updateLogout. A tile's press doesn't change the menu itself: it goes through
 * ProfileRoutes, and the highlight is taken from the controller's section at the next rebuild.
 */
#include "profile_sidebar_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/profile/profile_controller.h"
#include "controllers/root_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/profile/profile_image_viewer_widget.h"
#include "presentations/profile/profile_routes.h"
#include "presentations/profile/profile_style.h"
#include "presentations/root/root_routes.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/tiles/vd_sidebar_tile.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel *sidebarCaption(const QString &text, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    VDKitPalette::setPixelSize(label, AppTypeScale::body);
    VDKitPalette::setTextColor(label, styles().colors().mutedTextColor);
    return label;
}

// Walks the sign-in record down to the role and gives an empty string when a link on the way is
// missing. An empty role matches neither name tested in rebuildMenu, so such a user gets no Users
// and Permissions tile.
QString sidebarRole()
{
    const auto record = AuthController::instance().loginModel();
    return record && record->profile && record->profile->general ? record->profile->general->role.value_or(QString())
                                                                 : QString();
}

} // namespace

ProfileSidebarWidget::ProfileSidebarWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileSidebarWidget"));
    const ProfileStyle &style = ProfileStyle::defaults();
    setFixedWidth(style.sidebarWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(style.pagePadding, style.pagePadding, style.pagePadding, style.pagePadding);
    column->setSpacing(style.sidebarGap);
    column->addWidget(new ProfileImageViewerWidget(content), 0, Qt::AlignHCenter);
    m_menu = new QVBoxLayout;
    m_menu->setSpacing(style.sidebarMenuGap);
    column->addLayout(m_menu);
    // The stretch takes the spare height, so Logout sits at the bottom when the content is shorter
    // than the sidebar.
    column->addStretch(1);
    m_logout = new VDPrimaryTextButton(Tr::constantLogout(), content);
    m_logout->setObjectName(QStringLiteral("profileLogout"));
    m_logout->setIconGlyph(styles().icons().logout.glyph());
    m_logout->setFixedButtonHeight(style.logoutHeight);
    m_logout->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // logout is a coroutine and a button's callback can't await it, so it is started detached.
    m_logout->setOnPressed([this] { launchDetached(logout(), QStringLiteral("profile"), QStringLiteral("sign-out")); });
    column->addWidget(m_logout);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    // m_menu and m_logout must exist before the watches are set up: the callbacks use them without
    // a null check.
    Reactive::watch<ProfileSideBarEnum>(
        this, [] { return ProfileController::instance().section(); },
        [this](const ProfileSideBarEnum &) { rebuildMenu(); });
    // Both values travel in one pair because updateLogout depends on both: syncing decides the
    // look, and the two together decide the tooltip.
    Reactive::watch<std::pair<bool, bool>>(
        this, [] { return std::pair(AppController::instance().isSyncing(), AuthController::instance().isLoggedIn()); },
        [this](const auto &) { updateLogout(); });
}

ProfileSidebarWidget::~ProfileSidebarWidget() = default;

void ProfileSidebarWidget::rebuildMenu()
{
    // A tile's own press can lead here through the route, so the old widgets go by deleteLater
    // instead of being destroyed while their handler may still be running.
    VDLayoutItems::clear(m_menu, VDLayoutItems::Widgets::deleteLater);
    const ProfileSideBarEnum current = ProfileController::instance().section();
    // The page travels through the tile as an int in a QVariant and is cast back on the press. The
    // same number ends the tile's object name.
    const auto tile = [this, current](const QString &title, ProfileSideBarEnum page) {
        auto *t = new VDSidebarTile(
            title, QVariant::fromValue(int(page)),
            [](const QVariant &value) { ProfileRoutes::goToPage(ProfileSideBarEnum(value.toInt())); }, current == page,
            {}, this);
        t->setObjectName(QStringLiteral("profileTile") + QString::number(int(page)));
        m_menu->addWidget(t);
    };
    m_menu->addWidget(sidebarCaption(Tr::constantProfile(), this));
    tile(Tr::constantMyProfile(), ProfileSideBarEnum::myProfile);
    tile(Tr::constantSecurity(), ProfileSideBarEnum::security);
    m_menu->addWidget(sidebarCaption(Tr::constantWorkspace(), this));
    tile(CaptionWordOrder::join(Tr::constantGeneral(), Tr::sidebarTileSettings()), ProfileSideBarEnum::general);
    const QString role = sidebarRole();
    if (role == QLatin1String("admin") || role == QLatin1String("partner"))
        tile(Tr::constantUsersAndPermissions(), ProfileSideBarEnum::usersPermissions);
}

void ProfileSidebarWidget::updateLogout()
{
    const bool syncing = AppController::instance().isSyncing();
    // The style starts from the defaults at each call, so nothing of the syncing look is left over
    // once syncing ends.
    auto style = VDPrimaryTextButtonStyle::defaults();
    QColor background = syncing ? styles().colors().mutedTextColor : styles().colors().errorColor;
    if (syncing)
        background.setAlphaF(0.4);
    style.background = background;
    style.foreground = styles().colors().lightTextColor;
    m_logout->setStyle(style);
    m_logout->setEnabled(!syncing);
    m_logout->setCursor(syncing ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
    // Outside a sync, or when signed out, the empty string takes the explanation away again.
    m_logout->setTooltipText(syncing && AuthController::instance().isLoggedIn()
                                 ? Tr::constantLogoutIsDisabledUntilDataIsSyncing()
                                 : QString());
}

QCoro::Task<void> ProfileSidebarWidget::logout()
{
    // The button is disabled during a sync, but logout is public and can be called without it, so
    // the state is checked here too.
    if (AppController::instance().isSyncing())
        co_return;
    // Nothing after this wait uses a member, so the widget may go away while the sign-out runs. If
    // signOut throws, the dashboard isn't opened.
    co_await AuthController::instance().signOut();
    RootRoutes::goToSection(SideBarEnum::dashboard);
}
