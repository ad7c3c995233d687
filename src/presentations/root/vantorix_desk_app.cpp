#include "vantorix_desk_app.h"

#include "app/reactive.h"
#include "controllers/shell_bridge_controller.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/shell_loading_overlay.h"
#include "widgets/custom/vd_notifications_widget/vd_notifications_center_widget.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLocale>
#include <QStackedLayout>

VantorixDeskApp::VantorixDeskApp(const QString &locale, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VantorixDeskApp"));
    applyLanguage(locale);

    auto *stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);

    // Bottom to top: root navigator, notification centre, loading overlay.
    auto &bridge = ShellBridgeController::instance();
    m_root = new VDNavigator(&RootRoutes::rootNavigator(), QString::fromLatin1(RootRoutes::rootHomeRoute),
                             &RootRoutes::onGenerateRouteForRoot, this);
    m_root->setObjectName(QStringLiteral("AppRoot"));
    stack->addWidget(m_root);
    // Takes no pointer input itself; its card column floats over every screen of the window.
    stack->addWidget(new VDNotificationsCenterWidget(this));
    m_overlay = new ShellLoadingOverlay(this);
    stack->addWidget(m_overlay);
    stack->setCurrentWidget(m_root);

    Reactive::watch<bool>(
        this, [&bridge] { return bridge.appBusy.value(); },
        [this](const bool &busy) {
            m_overlay->setVisible(busy);
            if (busy)
                m_overlay->raise();
        });
}

const QStringList &VantorixDeskApp::supportedLanguages()
{
    static const QStringList languages = AppLocalizations::supportedLanguageCodes();
    return languages;
}

const QHash<QString, LanguageClass> &VantorixDeskApp::languageToCountryCode()
{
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
    return AppLocalizations::textDirectionFor(languageCode) == Qt::RightToLeft;
}

void VantorixDeskApp::applyLanguage(const QString &languageCode)
{
    QLocale::setDefault(QLocale(languageCode));
    AppLocalizations::setCurrentLanguage(languageCode);
    if (qApp)
        qApp->setLayoutDirection(isRightToLeft(languageCode) ? Qt::RightToLeft : Qt::LeftToRight);
}
