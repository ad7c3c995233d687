/*
 * Runs DownloaderController against a loopback HTTP server and a temporary Downloads folder, then
 * checks the files on disk, the returned paths and the state left in the queue. A test fetches a
 * queue by its tag, adds addresses, and awaits startDownload, which gives the saved paths or
 * throws. Property notifiers and the server's signal let tests observe or interrupt a run midway.
 * The server lives for the whole class, while the folder and the controllers are renewed around
 * every test. The last tests call the naming functions directly, without a download.
 */
#include "core/app_exception.h"
#include "controllers/catalog/downloader_controller.h"
#include "functions/file_operations.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::as;
using TestSupport::failureOf;
using namespace std::chrono_literals;

namespace {

// A file that cannot be opened reads as empty, so comparing with a payload that has bytes also
// proves that the file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills with the seed and sets every 101st byte to a letter that moves through the alphabet: index
// 0 is a, 101 is b, 2626 is a again. A piece that is lost or written at the wrong offset therefore
// changes the comparison, which a uniform filling would hide.
QByteArray payload(int size, char seed)
{
    QByteArray bytes(size, seed);
    for (int i = 0; i < size; i += 101)
        bytes[i] = char('a' + (i / 101) % 26);
    return bytes;
}

// Creates the parent folders first, since opening a file does not. A failing QVERIFY returns from
// this helper only; the calling test runs on, though it is marked as failed. The bytes are flushed
// when the file goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestDownloaderController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void oneFileRunsToCompletionAndResets();
    void failingFileFailsTheRunAfterTheOthers();
    void takenNamesGetNumbersInsidePackFolder();
    void cancelEndsEveryDownloadWithoutPartialFiles();
    void savedThroughNoLink_data();
    void savedThroughNoLink();
    void removedQueueFailsItsRun();
    void secondRunIsRefusedWhileOneRuns();
    void missingDownloadsFolderFailsTheRun();
    void emptyQueueGivesNoPaths();
    void twoTagsAreIndependent();
    void safeFileName_data();
    void safeFileName();
    void namesInFlightIgnoreLetterCase_data();
    void namesInFlightIgnoreLetterCase();

private:
    // The same tag gives the same controller until the registry drops it, so calling this twice in
    // a test reaches one queue. The short pauses are set on every call because a controller made
    // after cleanup starts with its own.
    DownloaderController &queue(const QString &tag = QStringLiteral("Software Downloader"))
    {
        DownloaderController &controller = DownloaderController::instance(tag);
        controller.setPauses(20ms, 20ms);
        return controller;
    }
    LoopbackHttpServer m_server;
    // Replaced in init, which also deletes the folder of the test before.
    std::unique_ptr<QTemporaryDir> m_downloads;
    QByteArray m_small;
    QByteArray m_large;
};

void TestDownloaderController::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    m_small = payload(64 * 1024, 's');
    // Large enough, at 48 MiB, that a run can be cancelled or removed while its body is still
    // under way.
    m_large = payload(48 * 1024 * 1024, 'l');
    // The handlers capture these local copies by value, so they do not depend on the test object;
    // implicit sharing keeps the bytes from being duplicated.
    const QByteArray small = m_small;
    const QByteArray large = m_large;
    m_server.handle("/files/setup.exe", [small](const LoopbackRequest &) {
        return LoopbackResponse{200, small, "application/octet-stream"};
    });
    // Ends in the same name as the address above, which lets tests make two downloads compete for
    // setup.exe.
    m_server.handle("/files/other/setup.exe", [small](const LoopbackRequest &) {
        return LoopbackResponse{200, small, "application/octet-stream"};
    });
    m_server.handle("/files/manual.pdf", [small](const LoopbackRequest &) {
        return LoopbackResponse{200, small, "application/pdf"};
    });
    m_server.handle("/files/large.bin", [large](const LoopbackRequest &) {
        return LoopbackResponse{200, large, "application/octet-stream"};
    });
    m_server.handle("/files/missing.pdf", [](const LoopbackRequest &) { return LoopbackResponse::text("gone", 404); });
}

// Gives the test an empty folder and an empty request log; tests that count requests or directory
// entries rely on both.
void TestDownloaderController::init()
{
    m_downloads = std::make_unique<QTemporaryDir>();
    QVERIFY(m_downloads->isValid());
    FileOperations::setDownloadsDirectoryOverride(m_downloads->path());
    m_server.clearRequests();
}

// Runs after a failed test too, so neither a half-finished queue nor the folder override reaches
// the next one. Passing nullopt removes the override, whereas an empty string is itself an
// override that stands for having no folder.
void TestDownloaderController::cleanup()
{
    ControllerRegistry::clear();
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
}

void TestDownloaderController::oneFileRunsToCompletionAndResets()
{
    DownloaderController &controller = queue();
    QVERIFY(controller.addFilesForDownload({m_server.url("/files/setup.exe")}));
    QCOMPARE(controller.filesCount(), 1);
    QCOMPARE(controller.files().size(), 1);
    QCOMPARE(controller.files().first().fileName(), std::optional<QString>(QStringLiteral("setup.exe")));
    // Before the run the path is present but empty, which is not the same as nullopt.
    QCOMPARE(controller.files().first().savedPath(), std::optional<QString>(QString()));

    QList<int> counts;
    QList<bool> loading;
    double highestTotal = 0;
    // The returned notifiers must be kept in variables, as destroying one ends its subscription.
    // They are declared after the values they write to and so are destroyed before them.
    auto countWatch = controller.bindableFilesCount().addNotifier([&] { counts.append(controller.filesCount()); });
    auto loadingWatch = controller.bindableIsLoading().addNotifier([&] { loading.append(controller.isLoading()); });
    // Keeps the maximum because the total is back at 0 by the time the awaited run returns.
    auto totalWatch = controller.bindableTotalProgress().addNotifier(
        [&] { highestTotal = std::max(highestTotal, controller.totalProgress()); });

    const QStringList paths = TestSupport::await(controller.startDownload());
    const QString expected = QDir::toNativeSeparators(QDir(m_downloads->path()).absoluteFilePath("setup.exe"));
    QCOMPARE(paths, QStringList{expected});
    QCOMPARE(readAll(expected), m_small);
    QCOMPARE(m_server.lastRequest().header("accept-encoding"), QByteArray("*"));

    QCOMPARE(counts.first(), 0); // lowered exactly once when the file completed
    // The count goes from 1 straight to 0, and the reset at the end reports no other value.
    QCOMPARE(counts.count(0), counts.size());
    QCOMPARE(highestTotal, 1.0);
    QCOMPARE(loading.first(), true);
    // Loading ends before the run does; the cancel test uses that moment.
    QCOMPARE(loading.at(1), false);
    // Back to the initial state.
    QCOMPARE(controller.filesCount(), 0);
    QVERIFY(controller.files().isEmpty());
    QVERIFY(controller.progresses().isEmpty());
    QCOMPARE(controller.totalProgress(), 0.0);
    QVERIFY(!controller.isLoading());
    QVERIFY(!controller.isDownloading());
}

void TestDownloaderController::failingFileFailsTheRunAfterTheOthers()
{
    DownloaderController &controller = queue();
    // The missing file stands between two good ones, so manual.pdf on disk shows that the run went
    // on after the 404.
    controller.addFilesForDownload(
        {m_server.url("/files/setup.exe"), m_server.url("/files/missing.pdf"), m_server.url("/files/manual.pdf")});
    const auto failure = as<AppHttpException>(failureOf(controller.startDownload()));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->statusCode(), 404);
    QVERIFY(!failure->actualMessage().isEmpty());
    const QDir folder(m_downloads->path());
    QCOMPARE(readAll(folder.absoluteFilePath("setup.exe")), m_small);
    QCOMPARE(readAll(folder.absoluteFilePath("manual.pdf")), m_small);
    QVERIFY(!folder.exists("missing.pdf"));
    // A failed run empties the queue just as a successful one does.
    QVERIFY(controller.files().isEmpty());
    QCOMPARE(controller.filesCount(), 0);
    QVERIFY(!controller.isDownloading());
}

void TestDownloaderController::takenNamesGetNumbersInsidePackFolder()
{
    const QDir pack(QDir(m_downloads->path()).absoluteFilePath("Gallery_Images_01_02_2026_10_11_12"));
    writeFile(pack.absoluteFilePath("setup.exe"), "keep me");
    DownloaderController &controller = queue("Gallery Downloader");
    controller.addFilesForDownload({m_server.url("/files/setup.exe"), m_server.url("/files/other/setup.exe")});
    const QStringList paths =
        TestSupport::await(controller.startDownload(QStringLiteral("Gallery_Images_01_02_2026_10_11_12")));
    // Three claims on one name: the file on disk keeps setup.exe, the first download gets number
    // 1, and the second must also avoid the name given to the first. The paths come back in the
    // order of the queue.
    QCOMPARE(paths, (QStringList{QDir::toNativeSeparators(pack.absoluteFilePath("setup (1).exe")),
                                 QDir::toNativeSeparators(pack.absoluteFilePath("setup (2).exe"))}));
    QCOMPARE(readAll(pack.absoluteFilePath("setup.exe")), QByteArray("keep me"));
    QCOMPARE(readAll(paths.at(0)), m_small);
    QCOMPARE(readAll(paths.at(1)), m_small);
}

void TestDownloaderController::savedThroughNoLink_data()
{
    // The dangling case matters because QFile::exists follows links and reports false for one
    // without a target, so that check alone would take the name for free.
    QTest::addColumn<bool>("dangling");
    QTest::newRow("link to a file outside") << false;
    QTest::newRow("dangling link") << true;
}

// A link under the file's name (a neighbour's, pointing out of the Downloads folder) is never
// written through or replaced: the file takes the next free name.
void TestDownloaderController::savedThroughNoLink()
{
    QFETCH(bool, dangling);
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("victim.exe"));
    if (!dangling)
        writeFile(target, "keep me");
    const QString link = QDir(m_downloads->path()).absoluteFilePath(QStringLiteral("setup.exe"));
    QVERIFY(QFile::link(target, link));
    DownloaderController &controller = queue();
    QVERIFY(controller.addFilesForDownload({m_server.url("/files/setup.exe")}));
    const QStringList paths = TestSupport::await(controller.startDownload());
    QCOMPARE(paths.size(), 1);
    QVERIFY(paths.first() != QDir::toNativeSeparators(link));
    QVERIFY(!QFileInfo(paths.first()).isSymLink());
    QCOMPARE(readAll(paths.first()), m_small);
    QVERIFY(QFileInfo(link).isSymLink());
    if (dangling)
        QVERIFY(!QFile::exists(target));
    else
        QCOMPARE(readAll(target), QByteArray("keep me"));
    // Two entries are the link and the saved file, so no partial file is left behind. QDir::System
    // is needed for the dangling link, which entryList otherwise leaves out.
    QCOMPARE(QDir(m_downloads->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

void TestDownloaderController::cancelEndsEveryDownloadWithoutPartialFiles()
{
    DownloaderController &controller = queue();
    // One address queued twice gives two large downloads to end with a single cancel.
    controller.addFilesForDownload({m_server.url("/files/large.bin"), m_server.url("/files/large.bin")});
    bool cancelled = false;
    auto watch = controller.bindableIsLoading().addNotifier([&] {
        // Loading has ended but the run has not, so the cancel lands in the middle of it. The flag
        // is set before cancelling because the reset may change the property and call this
        // notifier again.
        if (!controller.isLoading() && controller.isDownloading() && !cancelled) {
            cancelled = true;
            controller.cancelDownload();
            // Reset at once, before the downloads have wound down.
            QVERIFY(controller.files().isEmpty());
            QVERIFY(!controller.isDownloading());
        }
    });
    // The controller is already reset at this point, yet the awaited task still has to end, and it
    // does so with the cancellation as its failure.
    const auto failure = as<AppHttpException>(failureOf(controller.startDownload()));
    QVERIFY(cancelled);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->message(), QStringLiteral("Download Cancelled"));
    // Hidden entries are listed as well, so a partial file under a hidden name would be found.
    QVERIFY(QDir(m_downloads->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(controller.filesCount(), 0);
    QCOMPARE(controller.totalProgress(), 0.0);

    controller.cancelDownload(); // idle: only resets
    QVERIFY(!controller.isDownloading());
}

void TestDownloaderController::removedQueueFailsItsRun()
{
    // A screen done with its queue removes it; a run still going must not report success.
    DownloaderController &controller = queue();
    controller.addFilesForDownload({m_server.url("/files/large.bin")});
    bool removing = false;
    // Removed as the file's request reaches the server: the answer is then surely still on its
    // way, however fast the machine (after the run had started, a loopback answer could already
    // have arrived whole).
    const QMetaObject::Connection remover =
        connect(&m_server, &LoopbackHttpServer::requestReceived, this, [&removing](const QString &path) {
            // Reacts to the first request for the large file and ignores any repeat, so the queue
            // is removed once.
            if (path != QStringLiteral("/files/large.bin") || removing)
                return;
            removing = true;
            // The tag has to match the default of queue(). From here on the controller reference
            // may be dead, so the checks below read only the failure and the folder.
            ControllerRegistry::remove<DownloaderController>(QStringLiteral("Software Downloader"));
        });
    const auto failure = as<AppHttpException>(failureOf(controller.startDownload()));
    // The slot writes to a local variable by reference while the server outlives this test, so the
    // connection must not stay.
    disconnect(remover);
    QVERIFY(removing);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->message(), QStringLiteral("Download Cancelled"));
    QVERIFY(QDir(m_downloads->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

void TestDownloaderController::secondRunIsRefusedWhileOneRuns()
{
    DownloaderController &controller = queue();
    controller.addFilesForDownload({m_server.url("/files/setup.exe")});
    // A QCoro task starts running when it is called, up to its first wait. The queue is therefore
    // busy on the next line although nothing has been awaited yet.
    QCoro::Task<QStringList> first = controller.startDownload();
    QVERIFY(controller.isDownloading());
    QVERIFY(!controller.addFilesForDownload({m_server.url("/files/manual.pdf")}));
    QCOMPARE(controller.files().size(), 1);
    // The refusal is a failure of the second call alone; the first run goes on and delivers its
    // file below.
    const auto refused = as<AppUnknownException>(failureOf(controller.startDownload()));
    QVERIFY(refused.has_value());
    QCOMPARE(refused->message(), QStringLiteral("Previous Downloading in progress"));
    QCOMPARE(TestSupport::await(std::move(first)).size(), 1);
    // One request in total: neither the refused file nor the refused run reached the server.
    QCOMPARE(m_server.requests().size(), 1);
}

void TestDownloaderController::missingDownloadsFolderFailsTheRun()
{
    // An empty override stands for a system without a Downloads folder; cleanup takes it away
    // again.
    FileOperations::setDownloadsDirectoryOverride(QString());
    DownloaderController &controller = queue();
    controller.addFilesForDownload({m_server.url("/files/setup.exe")});
    const auto failure = as<AppHttpException>(failureOf(controller.startDownload()));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->message(), QStringLiteral("Download Failed"));
    // This 404 comes from the controller itself, as the empty request log below shows: the run
    // fails before it asks the server for anything.
    QCOMPARE(failure->statusCode(), 404);
    QCOMPARE(failure->actualMessage(), QStringLiteral("Unable to find the Downloads Folder"));
    QVERIFY(!controller.isLoading());
    QVERIFY(m_server.requests().isEmpty());
    // The queue is free again: a failed run must not leave it "downloading" for good.
    QVERIFY(!controller.isDownloading());
    QVERIFY(controller.files().isEmpty());
}

void TestDownloaderController::emptyQueueGivesNoPaths()
{
    // Nothing to download counts as success with an empty list, not as a failure.
    QVERIFY(TestSupport::await(queue().startDownload()).isEmpty());
    QVERIFY(!queue().isDownloading());
}

void TestDownloaderController::twoTagsAreIndependent()
{
    DownloaderController &software = queue();
    DownloaderController &datasheet = queue(QStringLiteral("guide_m-100"));
    QVERIFY(&software != &datasheet);
    QCOMPARE(&queue(), &software);
    software.addFilesForDownload({m_server.url("/files/setup.exe"), m_server.url("/files/manual.pdf")});
    // The same name at the same time in another queue: neither file may replace the other.
    datasheet.addFilesForDownload({m_server.url("/files/other/setup.exe")});
    QList<double> softwareTotals;
    auto watch = software.bindableTotalProgress().addNotifier([&] { softwareTotals.append(software.totalProgress()); });
    // Started but not awaited, so both queues are under way together and ask for setup.exe in the
    // same folder.
    QCoro::Task<QStringList> first = software.startDownload();
    const QStringList second = TestSupport::await(datasheet.startDownload());
    const QStringList firstPaths = TestSupport::await(std::move(first));
    const QDir folder(m_downloads->path());
    QCOMPARE(firstPaths.size(), 2);
    QCOMPARE(firstPaths.at(1), QDir::toNativeSeparators(folder.absoluteFilePath("manual.pdf")));
    QCOMPARE(second.size(), 1);
    // Compared as a set because either queue may be the one to get the plain name; the other then
    // takes number 1.
    const QSet<QString> setups{firstPaths.first(), second.first()};
    QCOMPARE(setups, (QSet<QString>{QDir::toNativeSeparators(folder.absoluteFilePath("setup.exe")),
                                    QDir::toNativeSeparators(folder.absoluteFilePath("setup (1).exe"))}));
    for (const QString &path : setups)
        QCOMPARE(readAll(path), m_small);
    // The software queue's total is the mean over its own two files only.
    QVERIFY(softwareTotals.contains(1.0));
    // Were the datasheet's file added to the sum over two files, the total could reach 3 / 2 =
    // 1.5.
    QVERIFY(std::all_of(softwareTotals.cbegin(), softwareTotals.cend(), [](double t) { return t <= 1.0; }));
}

void TestDownloaderController::safeFileName_data()
{
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Setup v2.1.exe"
                           << "Setup v2.1.exe";
    QTest::newRow("query dropped") << "sheet.pdf?token=abc"
                                   << "sheet.pdf";
    QTest::newRow("percent decoded") << "User%20Guide.pdf"
                                     << "User Guide.pdf";
    // Decoding comes before the separators are replaced: the segment becomes ../../evil.sh, then
    // each slash turns into an underscore. In the other order the decoded slashes would remain and
    // the name would point two folders up.
    QTest::newRow("encoded separator") << "..%2F..%2Fevil.sh"
                                       << ".._.._evil.sh";
    QTest::newRow("parent folder") << ".."
                                   << "download";
    // An address that ends in a slash has an empty last segment, which falls back to the fixed
    // name.
    QTest::newRow("address ends in slash") << ""
                                           << "download";
    // The colon and the backslash become one underscore each, hence two in a row.
    QTest::newRow("drive and backslash") << "C:\\boot.ini"
                                         << "C__boot.ini";
    QTest::newRow("device name") << "CON"
                                 << "download";
    // Windows reserves device names in either letter case and also with an extension, so nul.txt
    // is replaced as a whole.
    QTest::newRow("device name before an extension") << "nul.txt"
                                                     << "download";
    // Decodes to notes.pdf followed by dot, blank, dot; all three are cut, so dots and blanks have
    // to be stripped as a mix.
    QTest::newRow("last dots and blanks, which Windows drops") << "notes.pdf.%20."
                                                               << "notes.pdf";
    QTest::newRow("only dots") << "..."
                               << "download";
}

// Two files of one batch never get names that differ only in letter case.
void TestDownloaderController::namesInFlightIgnoreLetterCase_data()
{
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("given");
    QTest::newRow("same case") << "a.png"
                               << "a.png"
                               << "a (1).png";
    // On a file system that ignores case both names are one file. The number is added to the name
    // as it was asked for, so its lower case stays.
    QTest::newRow("other case") << "A.PNG"
                                << "a.png"
                                << "a (1).png";
    QTest::newRow("another name") << "b.png"
                                  << "a.png"
                                  << "a.png";
}

void TestDownloaderController::namesInFlightIgnoreLetterCase()
{
    QFETCH(QString, taken);
    QFETCH(QString, asked);
    QFETCH(QString, given);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    // The folder on disk is empty, so the passed list alone makes a name taken. Its entries are
    // full paths with native separators, the same form as the result.
    const QString path = DownloaderController::uniqueFilePath(folder.path(), asked,
                                                              {QDir::toNativeSeparators(dir.absoluteFilePath(taken))});
    QCOMPARE(path, QDir::toNativeSeparators(dir.absoluteFilePath(given)));
}

void TestDownloaderController::safeFileName()
{
    QFETCH(QString, segment);
    QFETCH(QString, name);
    QCOMPARE(DownloaderController::safeFileName(segment), name);
}

QTEST_MAIN(TestDownloaderController)
#include "test_downloader_controller.moc"
