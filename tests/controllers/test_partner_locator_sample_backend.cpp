#include "core/controller_registry.h"
#include "data/repositories/remote/partner_locator/partner_locator_remote_repository.h"
#include "data/store/app_database.h"
#include "platform/network_image_cache.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;

// The sample back-end's partner list against the app's reading of it, end to end.
class TestPartnerLocatorSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { ControllerRegistry::clear(); }
    void everyLogoAddressGivesItsPicture();

private:
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestPartnerLocatorSampleBackend::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", m_home.filePath(QStringLiteral("cache")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
}

// The card loads its logo from the address the list gives, joined with the web server's base: each
// of them names a picture the back-end serves, so the cards show logos and not empty rows.
void TestPartnerLocatorSampleBackend::everyLogoAddressGivesItsPicture()
{
    const PartnerLocatorRemoteModel list = await(PartnerLocatorRemoteRepository().getPartners());
    int logos = 0;
    for (const PartnerLocatorSinglePartnerRemoteModel &partner : list.partners) {
        if (!partner.logoUrl)
            continue;
        ++logos;
        const std::optional<QImage> image = await(NetworkImageCache::instance().image(QUrl(*partner.logoUrl)));
        QVERIFY2(image && !image->isNull(), qPrintable(*partner.logoUrl));
    }
    QVERIFY(logos > 0);
}

QTEST_MAIN(TestPartnerLocatorSampleBackend)
#include "test_partner_locator_sample_backend.moc"
