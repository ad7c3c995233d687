#include "products_softwares_page.h"

#include "controllers/catalog/downloader_controller.h"
#include "core/controller_registry.h"
#include "presentations/menu/downloads/downloads_softwares_home_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/products/software_download_action.h"

#include <QVBoxLayout>

ProductsSoftwaresPage::ProductsSoftwaresPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new VDNavigator(&productsSoftwaresNavigator(), QString::fromLatin1(homeRoute),
                                  &onGenerateRouteForProductsSoftwares, this);
    layout->addWidget(m_navigator);
}

ProductsSoftwaresPage::~ProductsSoftwaresPage()
{
    const QString tag = QString::fromLatin1(SoftwareDownloadAction::queueTag);
    if (!ControllerRegistry::isRegistered<DownloaderController>(tag))
        return;
    if (!DownloaderController::instance(tag).isDownloading())
        ControllerRegistry::remove<DownloaderController>(tag);
}

VDNavigatorKey &ProductsSoftwaresPage::productsSoftwaresNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Products Softwares"));
    return key;
}

QWidget *ProductsSoftwaresPage::onGenerateRouteForProductsSoftwares(const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name == QLatin1String(homeRoute))
        return new DownloadsSoftwaresHomePage(parent);
    return nullptr;
}
