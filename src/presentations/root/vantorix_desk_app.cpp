/*
 * Assembles the application's window content and applies the language to the whole process. The
 * constructor sets the language first, then stacks the root navigator and the notification centre,
 * and finally lets the busy flags of two controllers show or hide a loading overlay. The static
 * functions need no window: they list the fonts and the logo size of the first window and answer
 * questions about languages.
 */
#include "vantorix_desk_app.h"

#include "core/reactive.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "constants/app_fonts.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/notifications/notifications_style.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/shell_entries.h"
#include "widgets/base/shared/shell_styles.h"
#include "widgets/base/app_loading_screen.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLocale>
#include <QStackedLayout>

VantorixDeskApp::VantorixDeskApp(const QString &locale, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VantorixDeskApp"));
    // Comes before any child is made, so the children are built with the chosen texts and layout
    // direction.
    applyLanguage(locale);

    auto *stack = new QStackedLayout(this);
    // Keeps all pages of the stack visible at once; the default mode would show only the current
    // one and hide the rest.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);

    // Bottom to top: root navigator, notification centre, loading overlay.
    m_root = new VDNavigator(&RootRoutes::rootNavigator(), QString::fromLatin1(RootRoutes::rootHomeRoute),
                             &RootRoutes::onGenerateRouteForRoot, this);
    m_root->setObjectName(QStringLiteral("AppRoot"));
    stack->addWidget(m_root);
    // Takes no pointer input itself; its card column floats over every screen of the window.
    if (QWidget *centre = ShellEntries::makeNotificationCentre(this))
        stack->addWidget(centre);
    stack->setCurrentWidget(m_root);
    // Covers the whole window, sidebar and bottom bar included, and takes every click.
    m_overlay = new AppLoadingScreen(this);
    // The overlay is a direct child of this widget, not a page of the stack, so its visibility is
    // governed by the busy watch alone.
    m_overlay->setObjectName(QStringLiteral("loadingOverlay"));
    m_overlay->hide();

    AppController::instance();
    AuthController::instance();
    Reactive::watch<bool>(this, &VantorixDeskApp::isAppBusy, [this](const bool &busy) {
        m_overlay->setVisible(busy);
        if (busy) {
            // Brings the overlay above siblings that were added or raised since it was last shown.
            m_overlay->raise();
            m_overlay->setFocus(); // no key reaches a field beneath it
        }
    });
}

bool VantorixDeskApp::isAppBusy()
{
    // A sign-in or sign-out covers the window as well as the app's own busy flag.
    return AppController::instance().appBusy() || AuthController::instance().busy();
}

QList<QFont> VantorixDeskApp::firstWindowFonts()
{
    using namespace ShellStyles;
    QFont sideBarLabel = lookFont(Looks::sideBarLabel);
    QList<QFont> fonts{lookFont(Looks::barCaption),    sideBarLabel,
                       lookFont(Looks::greeting),      lookFont(Looks::tagLine),
                       lookFont(Looks::tileTitle),     lookFont(Looks::tileDescription),
                       iconFont(Looks::barGlyphSize),  iconFont(Looks::sideBarGlyphSize),
                       iconFont(Looks::tileGlyphSize), iconFont(NotificationsStyle::defaults().bellGlyph)};
    // The bottom bar's glyphs take the icon family from their style sheets, with font merging.
    QFont barGlyph(AppFonts::iconFamily());
    // Built directly instead of through iconFont, so the list holds both variants of the bar's
    // glyph font at the same pixel size.
    barGlyph.setPixelSize(Looks::barGlyphSize);
    fonts.append(barGlyph);
    // The sidebar's labels of the sections not selected.
    sideBarLabel.setWeight(QFont::Normal);
    // The list already holds a copy in the selected weight; changing the weight of the local font
    // afterwards leaves that copy alone.
    fonts.append(sideBarLabel);
    return fonts;
}

QSize VantorixDeskApp::firstWindowLogoSize()
{
    return {ShellStyles::Looks::welcomeLogoSize, ShellStyles::Looks::welcomeLogoSize};
}

const QStringList &VantorixDeskApp::supportedLanguages()
{
    // Asked for once, at the first call, and kept until the program ends, which is why a reference
    // can be returned.
    static const QStringList languages = AppLocalizations::supportedLanguageCodes();
    return languages;
}

const QHash<QString, LanguageClass> &VantorixDeskApp::languageToCountryCode()
{
    // Maps a language code to a country code and the language's English name. The rows are written
    // by hand while supportedLanguages comes from AppLocalizations, so a language added there gets
    // no row here by itself.
    static const QHash<QString, LanguageClass> table{
        {QStringLiteral("fr"), {QStringLiteral("FR"), QStringLiteral("French")}},
        {QStringLiteral("es"), {QStringLiteral("ES"), QStringLiteral("Spanish")}},
        {QStringLiteral("en"), {QStringLiteral("US"), QStringLiteral("English")}},
        {QStringLiteral("ar"), {QStringLiteral("AE"), QStringLiteral("Arabic")}},
        {QStringLiteral("sw"), {QStringLiteral("TZ"), QStringLiteral("Swahili")}},
        {QStringLiteral("af"), {QStringLiteral("ZA"), QStringLiteral("Afrikaans")}},
        {QStringLiteral("ru"), {QStringLiteral("RU"), QStringLiteral("Russian")}},
        {QStringLiteral("de"), {QStringLiteral("DE"), QStringLiteral("German")}},
        {QStringLiteral("pt"), {QStringLiteral("PT"), QStringLiteral("Portuguese")}},
        {QStringLiteral("tr"), {QStringLiteral("TR"), QStringLiteral("Turkish")}},
        {QStringLiteral("zh"), {QStringLiteral("CN"), QStringLiteral("Chinese")}},
    };
    return table;
}

bool VantorixDeskApp::isRightToLeft(const QString &languageCode)
{
    return AppLocalizations::shownTextDirectionFor(languageCode) == Qt::RightToLeft;
}

void VantorixDeskApp::applyLanguage(const QString &languageCode)
{
    // Affects only QLocale objects default-constructed from now on; existing ones keep their
    // locale.
    QLocale::setDefault(QLocale(languageCode));
    AppLocalizations::setCurrentLanguage(languageCode);
    // qApp is null while no application object exists. The locale and the texts are still switched
    // then, but the layout direction is left alone.
    if (qApp)
        qApp->setLayoutDirection(isRightToLeft(languageCode) ? Qt::RightToLeft : Qt::LeftToRight);
}
