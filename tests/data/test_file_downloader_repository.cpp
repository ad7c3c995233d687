/*
 * Downloads from a loopback HTTP server through FileDownloaderRepository and checks both what
 * lands on disk and what is reported on the way. initTestCase starts the server and registers one
 * shared payload for the whole run, while init gives each test its own temporary folder and clears
 * the request log. Successful downloads are compared byte for byte with the payload. Failed ones
 * must end in an AppHttpException with status 404 and leave no target file.
 */
#include "core/app_exception.h"
#include "data/repositories/remote/file_downloader_repository.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::as;
using TestSupport::failureOf;

namespace {

// A file that cannot be opened reads as empty, so a missing target shows up as a mismatch with the
// non-empty payload.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFileDownloaderRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void writesIntoNewFoldersWithProgressToOne();
    void replacesAnExistingFile();
    void progressFraction_data();
    void progressFraction();
    void refusedReplyLeavesNothing_data();
    void refusedReplyLeavesNothing();
    void refusedConnectionIs404();

private:
    LoopbackHttpServer m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_payload;
};

void TestFileDownloaderRepository::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    m_payload = QByteArray(256 * 1024, 'x');
    // Every 97th byte becomes a letter that depends on its offset: 0 gives 'a', 97 gives 't' (97 %
    // 26 = 19), 194 gives 'm'. Lost or reordered chunks therefore tend to break the comparison,
    // which a uniform body would hide.
    for (int i = 0; i < m_payload.size(); i += 97)
        m_payload[i] = char('a' + i % 26);
    // The handler captures this local by value, so it holds the bytes without reaching back into
    // the test object.
    const QByteArray payload = m_payload;
    m_server.handle("/files/big.bin", [payload](const LoopbackRequest &) {
        return LoopbackResponse{200, payload, "application/octet-stream"};
    });
}

void TestFileDownloaderRepository::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_server.clearRequests();
}

void TestFileDownloaderRepository::writesIntoNewFoldersWithProgressToOne()
{
    // Neither folder exists in the new temporary directory, so the download has to create both.
    const QString target = m_dir->filePath("products/Switches/big.bin");
    QList<double> reports;
    const FileDownloaderRepository repository;
    // The callback refers to a local list, which is fine because await finishes the download
    // before the function returns.
    auto record = [&reports](double fraction) { reports.append(fraction); };
    TestSupport::await(repository.download(record, target, m_server.url("/files/big.bin")));

    QCOMPARE(readAll(target), m_payload);
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last(), 1.0);
    // Equal neighbours are accepted; a fraction may repeat but not fall.
    for (int i = 1; i < reports.size(); ++i)
        QVERIFY(reports.at(i) >= reports.at(i - 1));
    QVERIFY(reports.first() > 0.0);
    QCOMPARE(m_server.lastRequest().method.toUpper(), QByteArray("GET"));
}

void TestFileDownloaderRepository::replacesAnExistingFile()
{
    const QString target = m_dir->filePath("big.bin");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(1024 * 1024, 'o')); // longer than the new body: no tail may remain
    // Closing flushes the old content to disk before the download replaces it.
    old.close();
    const FileDownloaderRepository repository;
    TestSupport::await(repository.download({}, target, m_server.url("/files/big.bin")));
    QCOMPARE(readAll(target), m_payload);
}

void TestFileDownloaderRepository::progressFraction_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("fraction");
    QTest::newRow("half") << qint64(50) << qint64(100) << 0.5;
    QTest::newRow("complete") << qint64(100) << qint64(100) << 1.0;
    // Qt gives -1 as the total when the length is unknown. That row and the zero total both come
    // out as 1.0, where a plain division would give -10 or 0/0.
    QTest::newRow("no total announced") << qint64(10) << qint64(-1) << 1.0;
    QTest::newRow("empty body") << qint64(0) << qint64(0) << 1.0;
}

void TestFileDownloaderRepository::progressFraction()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(double, fraction);
    QCOMPARE(FileDownloaderRepository::progressFraction(received, total), fraction);
}

void TestFileDownloaderRepository::refusedReplyLeavesNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("not found") << 404;
    QTest::newRow("server error is still 404") << 500;
}

void TestFileDownloaderRepository::refusedReplyLeavesNothing()
{
    QFETCH(int, status);
    m_server.handle("/files/gone.pdf",
                    [status](const LoopbackRequest &) { return LoopbackResponse::text("nothing here", status); });
    // The check at the end covers the file itself, not whether the "guides" folder was created.
    const QString target = m_dir->filePath("guides/gone.pdf");
    const FileDownloaderRepository repository;
    const auto failure =
        as<AppHttpException>(failureOf(repository.download({}, target, m_server.url("/files/gone.pdf"))));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->statusCode(), 404);
    QVERIFY(!failure->message().isEmpty());
    QVERIFY(!failure->actualMessage().isEmpty());
    QVERIFY(!QFile::exists(target));
}

void TestFileDownloaderRepository::refusedConnectionIs404()
{
    const QString target = m_dir->filePath("x.bin");
    // With no listener on the port there is no HTTP status at all, so the 404 has to come from the
    // repository.
    const QString url = QStringLiteral("http://127.0.0.1:%1/x.bin").arg(LoopbackHttpServer::unusedPort());
    const FileDownloaderRepository repository;
    const auto failure = as<AppHttpException>(failureOf(repository.download({}, target, url)));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->statusCode(), 404);
    QVERIFY(!QFile::exists(target));
}

QTEST_MAIN(TestFileDownloaderRepository)
#include "test_file_downloader_repository.moc"
