/*
 * Lays out the profile section and, once the event loop runs, finishes the set-up that depends on
 * it. The constructor builds the title bar, the menu and the nested navigator, and asks for the
 * countries early. The deferred step then sets the opening section and starts a coroutine that
 * waits for the countries and passes the company's one to ProfileController.
 */
#include "profile_page.h"

#include "controllers/auth_controller.h"
#include "controllers/countries_load_controller.h"
#include "controllers/profile/profile_controller.h"
#include "core/detached_task.h"
#include "l10n/text_accessors.h"
#include "presentations/navigation/side_bar_body.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/profile/profile_routes.h"
#include "presentations/profile/profile_sidebar_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

ProfilePage::ProfilePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfilePage"));
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    column->addWidget(CatalogPageParts::titleBar(Tr::constantProfileSettings(), 600, {}, this));
    auto *sideBar = new ProfileSidebarWidget(this);
    m_navigator = new VDNavigator(
        &ProfileRoutes::profileNavigator(), QString::fromLatin1(ProfileRoutes::myProfileRoute),
        [](const VDRouteSettings &settings, QWidget *parent) {
            return ProfileRoutes::onGenerateRouteForProfileSettings(settings, parent);
        },
        this);
    SideBarBody::add(column, sideBar, m_navigator);

    CountriesLoadController::instance().ensureLoaded();
    // A zero timer fires after the constructor has returned, and having this page as its context
    // cancels it if the page is destroyed first. A depth of 1 means that only the opening route is
    // there; goToPage pushes a second one, and the section it set is then left alone.
    QTimer::singleShot(0, this, [this] {
        // The section opens on My Profile (unless a page was chosen before the first frame).
        if (m_navigator->depth() == 1)
            ProfileController::instance().setSection(ProfileSideBarEnum::myProfile);
        launchDetached(handleCountryUpdate(), QStringLiteral("profile"), QStringLiteral("company country"));
    });
}

ProfilePage::~ProfilePage() = default;

QCoro::Task<void> ProfilePage::handleCountryUpdate()
{
    // The page may be destroyed while the coroutine waits, so this is checked after the wait.
    QPointer self(this);
    QList<CountryRemoteModel> countries;
    try {
        countries = co_await CountriesLoadController::instance().countries();
    } catch (...) {
        co_return; // the countries' own controller reports it and tries again next time
    }
    if (!self || countries.isEmpty())
        co_return;
    // Read after the wait, so the name comes from the record as it is now. A missing record,
    // profile or country gives an empty name.
    const auto record = AuthController::instance().loginModel();
    const QString name = record && record->profile && record->profile->general
                             ? record->profile->general->country.value_or(QString())
                             : QString();
    ProfileController::instance().setCountry(ProfileController::findCountry(countries, name));
}
