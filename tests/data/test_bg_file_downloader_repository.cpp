/*
 * Fetches a file through the background downloader from a loopback server and checks the bytes on
 * disk, the reported size and SHA-256 hash, the progress reports and the failures. The server's
 * handlers deliver one payload in different ways, and each data row picks one of them or asks for
 * a path that has no handler. The last test replaces the worker with one that does nothing.
 */
#include "core/app_exception.h"
#include "data/repositories/remote/bg_file_downloader/bg_file_downloader_repository.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using TestSupport::failureOf;

// The background download: progress and one outcome from a worker thread, nothing left behind
// on failure.
class TestBgFileDownloaderRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void download_data();
    void download();
    void workerWithoutAWordFailsTheDownload();

private:
    LoopbackHttpServer m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_payload;
};

void TestBgFileDownloaderRepository::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    m_payload = QByteArray(3 * 1024 * 1024, 'x');
    // Breaks up the run of x at every 101st byte so that a lost or shifted block shows: index 0
    // gets 'a', and index 202 gets 'u' because 202 % 26 is 20.
    for (qsizetype i = 0; i < m_payload.size(); i += 101)
        m_payload[i] = char('a' + i % 26);
    // The handlers outlive this function, so they hold the payload by value.
    const QByteArray payload = m_payload;
    const auto file = [payload](LoopbackResponse::Delivery delivery) {
        return [payload, delivery](const LoopbackRequest &) {
            LoopbackResponse response{200, payload, "application/octet-stream"};
            response.delivery = delivery;
            return response;
        };
    };
    m_server.handle("/whole.exe", file(LoopbackResponse::Delivery::whole));
    m_server.handle("/unsized.exe", file(LoopbackResponse::Delivery::withoutLength));
    m_server.handle("/broken.exe", file(LoopbackResponse::Delivery::breakOffHalfway));
}

void TestBgFileDownloaderRepository::init()
{
    // Runs before every row. Assigning the new folder destroys the previous one with its files, so
    // no row finds a target left by another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestBgFileDownloaderRepository::download_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("reportsProgress");
    QTest::newRow("with a length: progress up to 1") << "/whole.exe" << true << true;
    QTest::newRow("without a length: no progress") << "/unsized.exe" << true << false;
    QTest::newRow("broken off half-way") << "/broken.exe" << false << false;
    QTest::newRow("refused") << "/missing.exe" << false << false;
}

void TestBgFileDownloaderRepository::download()
{
    QFETCH(QString, path);
    QFETCH(bool, succeeds);
    QFETCH(bool, reportsProgress);
    // The app_updates folder does not exist yet in the fresh temporary folder, so a successful row
    // also shows that the download creates it.
    const QString target = m_dir->filePath("app_updates/update.exe");
    QList<double> reports;
    QList<QThread *> threads;
    // Notes the thread of each report, to check below that reports reach the test's own thread and
    // not the worker's.
    auto record = [&](double fraction) {
        reports.append(fraction);
        threads.append(QThread::currentThread());
    };
    const BgFileDownloaderRepository repository;
    std::optional<BgDownloadOutcome> outcome;
    std::exception_ptr failure;
    // After this block exactly one of outcome and failure is set, which is why outcome can be
    // dereferenced once the failing rows have returned.
    try {
        outcome = TestSupport::await(repository.download(record, target, m_server.url(path)));
    } catch (...) {
        failure = std::current_exception();
    }

    QCOMPARE(!failure, succeeds);
    for (QThread *thread : threads)
        QCOMPARE(thread, QThread::currentThread());
    if (!succeeds) {
        QVERIFY(TestSupport::as<AppHttpException>(failure));
        // This covers a partial file too: /broken.exe stops after part of the payload.
        QVERIFY(!QFile::exists(target));
        return;
    }
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), m_payload);
    QCOMPARE(outcome->size, m_payload.size());
    QCOMPARE(outcome->sha256,
             QString::fromLatin1(QCryptographicHash::hash(m_payload, QCryptographicHash::Sha256).toHex()));
    // Without a length there is no total to divide by, so not even a final 1 is expected.
    QCOMPARE(!reports.isEmpty(), reportsProgress);
    if (reportsProgress) {
        QCOMPARE(reports.last(), 1.0);
        // A fraction may repeat but must not go back.
        for (qsizetype i = 1; i < reports.size(); ++i)
            QVERIFY(reports.at(i) >= reports.at(i - 1));
    }
}

void TestBgFileDownloaderRepository::workerWithoutAWordFailsTheDownload()
{
    // The injected worker returns without reporting success or failure. The download must then end
    // with an exception, or the awaiting caller would wait for an outcome that never comes.
    const BgFileDownloaderRepository silent([](BgDownloadParamsEntity) {});
    auto ignore = [](double) {};
    const std::exception_ptr failure =
        failureOf(silent.download(ignore, m_dir->filePath("update.exe"), m_server.url("/whole.exe")));
    QVERIFY(TestSupport::as<AppUnknownException>(failure));
}

QTEST_GUILESS_MAIN(TestBgFileDownloaderRepository)
#include "test_bg_file_downloader_repository.moc"
