/*
 * Checks how documents are saved into a Downloads folder and how files and addresses are handed to
 * the desktop, with both ends replaced. Before every test function and data row, init points the
 * folder override at a new temporary directory and installs a backend that writes launched
 * addresses to a list; cleanup undoes both in reverse. The tests then compare names and contents
 * on disk and the order of that list. One case starts this same program again as a child, which an
 * environment variable turns into an endless saver, and kills it in mid-save.
 */
#include "core/app_exception.h"
#include "functions/file_operations.h"
#include "notification_recorder.h"
#include "platform/desktop_launcher.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

// Saving into the Downloads folder and handing files and addresses to the desktop.
class TestFileOperations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void decodeDataAddress();
    void saveNeverReplacesAndStaysInTheFolder();
    void saveFollowsNoLink_data();
    void saveFollowsNoLink();
    void safeNameKeepsOnlyTheLastPart_data();
    void safeNameKeepsOnlyTheLastPart();
    void aTakenNameGetsANumber();
    void saveWithoutDownloadsFolder();
    void openOrder();
    void openBareHostDoesNothing();
    void openImagesReversedAndOtherTypesRevealed();
    void openWithoutDownloadsFolderFails();
    void serverFileIsSavedAndAnnounced();
    void killedSaveLeavesNoPartialFile_data();
    void killedSaveLeavesNoPartialFile();

private:
    // Deletes the folder and everything in it when reset, so m_downloadsPath names a real folder
    // just between init and cleanup.
    std::unique_ptr<QTemporaryDir> m_downloadsDir;
    QString m_downloadsPath;
    // Owned here and written to by RecordingBackend through a bare pointer, which lets a test read
    // the list while setBackend holds the backend itself.
    QStringList *m_launched = nullptr;
};

namespace {
// Stands in for the desktop: it notes each address in launch order and starts no program. The list
// must outlive it.
class RecordingBackend final : public DesktopLauncher::Backend {
public:
    explicit RecordingBackend(QStringList *launched) : m_launched(launched) {}
    // Turns down invalid addresses alone, so when a valid one is missing from the list,
    // FileOperations held it back.
    bool canLaunch(const QUrl &url) override { return url.isValid(); }
    bool launch(const QUrl &url) override
    {
        m_launched->append(url.toString());
        return true;
    }

private:
    QStringList *m_launched;
};

// Written by killedSaveLeavesNoPartialFile and read by the child; its value is the folder to save
// into.
constexpr const char *savingChildFolder = "VTX_SAVING_CHILD_FOLDER";
// 25,165,824 bytes: the larger the document, the likelier a kill a few milliseconds in lands
// during the write. It is also the exact size every finished file must have.
constexpr qsizetype savedSize = 24 * 1024 * 1024;

// The child of the killed-save case: saves one large document after another until it is killed.
[[noreturn]] void runSavingChild()
{
    // The child never gets as far as init, so it has to set the folder itself.
    FileOperations::setDownloadsDirectoryOverride(qEnvironmentVariable(savingChildFolder));
    const QByteArray bytes(savedSize, 'q');
    // The name is taken from the second round on, so finished saves pile up as "Q-1001.pdf",
    // "Q-1001 (2).pdf" and so on until the kill.
    for (;;) {
        std::printf("saving\n");
        // Output to a pipe is buffered in blocks; without the flush the parent would wait for a
        // word still sitting in the child's memory.
        std::fflush(stdout);
        (void)FileOperations::saveFile(bytes, QStringLiteral("Q-1001.pdf"));
    }
}

// Gives an empty string for an unreadable file as well as an empty one, so comparing with
// non-empty text also proves that the file exists.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

void TestFileOperations::initTestCase()
{
    // Unset in a normal run. In the child the call below never returns, so none of the test
    // functions start there.
    if (qEnvironmentVariableIsSet(savingChildFolder))
        runSavingChild();
}

void TestFileOperations::init()
{
    // A new folder for each data row means every name starts out free, and no row sees numbers
    // caused by an earlier one.
    m_downloadsDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_downloadsDir->isValid());
    m_downloadsPath = m_downloadsDir->path();
    FileOperations::setDownloadsDirectoryOverride(m_downloadsPath);
    // Made before the backend, which keeps this pointer.
    m_launched = new QStringList;
    DesktopLauncher::setBackend(std::make_unique<RecordingBackend>(m_launched));
}

void TestFileOperations::cleanup()
{
    // The recording backend is replaced before the list it writes to is deleted.
    DesktopLauncher::setBackend(nullptr);
    // No value lifts the override. An empty string is something else: the tests below use it to
    // stand for having no Downloads folder.
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
    delete m_launched;
    m_downloadsDir.reset();
    m_launched = nullptr;
}

void TestFileOperations::decodeDataAddress()
{
    // Everything up to and including "base64," is cut off, and "aGVsbG8=" decodes to "hello".
    QCOMPARE(FileOperations::decodeDataAddress(QStringLiteral("data:application/pdf;base64,aGVsbG8=")),
             QByteArray("hello"));
    // Without a marker the whole text is taken as base64.
    QCOMPARE(FileOperations::decodeDataAddress(QStringLiteral("aGVsbG8=")), QByteArray("hello"));
    // With two markers the last one counts: "YmFy" is "bar", while "Zm9v" after the first would
    // have given "foo".
    QCOMPARE(FileOperations::decodeDataAddress(QStringLiteral("x;base64,Zm9v;base64,YmFy")), QByteArray("bar"));
}

void TestFileOperations::saveNeverReplacesAndStaysInTheFolder()
{
    const QString first = FileOperations::saveFile("one", QStringLiteral("report.pdf"));
    const QString second = FileOperations::saveFile("two", QStringLiteral("report.pdf"));
    QCOMPARE(first, QDir(m_downloadsPath).filePath(QStringLiteral("report.pdf")));
    // Numbering starts at 2, as the unnumbered file counts as the first.
    QCOMPARE(second, QDir(m_downloadsPath).filePath(QStringLiteral("report (2).pdf")));
    QCOMPARE(readAll(first), QStringLiteral("one"));
    QCOMPARE(readAll(second), QStringLiteral("two"));
    // Folders in the name are dropped, never made, and the type's extension wins.
    const QString nested =
        FileOperations::saveFile("n", QStringLiteral("../lists/2024/prices.exe"), QStringLiteral("xlsx"));
    QCOMPARE(nested, QDir(m_downloadsPath).filePath(QStringLiteral("prices.xlsx")));
    // An empty list shows that neither "lists" nor "2024" was created on the way.
    QCOMPARE(QDir(m_downloadsPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void TestFileOperations::saveFollowsNoLink_data()
{
    QTest::addColumn<bool>("dangling");
    QTest::newRow("link to a file outside") << false;
    // QFile::exists follows links and says no for this one, yet the name is taken. A save that
    // asked only that would write through the link and create the target.
    QTest::newRow("dangling link") << true;
}

void TestFileOperations::saveFollowsNoLink()
{
    QFETCH(bool, dangling);
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("victim.xlsx"));
    if (!dangling) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    // The link sits at the second path and points to the first; the target need not exist.
    QVERIFY(QFile::link(target, QDir(m_downloadsPath).filePath(QStringLiteral("prices.xlsx"))));
    const QString saved = FileOperations::saveFile("new", QStringLiteral("prices.xlsx"));
    // A link counts as a taken name whatever it points to, so the save moves on to number 2.
    QCOMPARE(saved, QDir(m_downloadsPath).filePath(QStringLiteral("prices (2).xlsx")));
    QVERIFY(!QFileInfo(saved).isSymLink());
    QCOMPARE(readAll(saved), QStringLiteral("new"));
    if (dangling)
        QVERIFY(!QFile::exists(target));
    else
        QCOMPARE(readAll(target), QStringLiteral("keep"));
}

void TestFileOperations::safeNameKeepsOnlyTheLastPart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("saved");
    QTest::newRow("as sent") << "Quote_Q-1.pdf"
                             << ""
                             << "Quote_Q-1.pdf";
    // A given type replaces the extension in the name; the rows with an empty one keep what was
    // sent.
    QTest::newRow("type's extension") << "list.exe"
                                      << "xlsx"
                                      << "list.xlsx";
    QTest::newRow("parent") << "../evil.txt"
                            << ""
                            << "evil.txt";
    QTest::newRow("nested parent") << "a/../../evil.txt"
                                   << ""
                                   << "evil.txt";
    QTest::newRow("absolute") << "/tmp/evil.txt"
                              << ""
                              << "evil.txt";
    // Backslashes separate folders here too, also on systems where they are legal in a file name.
    QTest::newRow("backslash") << "..\\..\\evil.txt"
                               << ""
                               << "evil.txt";
    // A colon is no separator: it becomes an underscore and the text before it stays.
    QTest::newRow("drive") << "C:evil.txt"
                           << ""
                           << "C_evil.txt";
    // The given type replaces all that follows the last dot, "txt:hidden" included.
    QTest::newRow("stream") << "a.txt:hidden"
                            << "txt"
                            << "a.txt";
    // Windows reserves this name for a device even with an extension, so an underscore goes in
    // front.
    QTest::newRow("device") << "nul.txt"
                            << ""
                            << "_nul.txt";
    // With nothing left of the name, "file" takes its place; "a/" in the next row has an empty
    // last part and ends the same way.
    QTest::newRow("empty") << ""
                           << "xlsx"
                           << "file.xlsx";
    QTest::newRow("folder only") << "a/"
                                 << "pdf"
                                 << "file.pdf";
    QTest::newRow("hidden file") << ".bashrc"
                                 << ""
                                 << "bashrc";
    // Each control character turns into one underscore, so "a\nb\r" becomes "a_b_".
    QTest::newRow("control characters") << "a\nb\r.txt"
                                        << ""
                                        << "a_b_.txt";
    // The dots and blanks go from the end of the stem, before the extension, and not from the end
    // of the whole name.
    QTest::newRow("trailing dots and spaces") << "report. . .pdf"
                                              << ""
                                              << "report.pdf";
}

void TestFileOperations::safeNameKeepsOnlyTheLastPart()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, saved);
    // The name is checked alone first and then through a real save, so saveFile is held to the
    // same cleaning as safeFileName.
    QCOMPARE(FileOperations::safeFileName(name, extension), saved);
    const QString path = FileOperations::saveFile("x", name, extension);
    QCOMPARE(path, QDir(m_downloadsPath).filePath(saved));
    // One level above the Downloads folder is where "../evil.txt" would land if its folder part
    // survived.
    QVERIFY(!QFile::exists(QDir(m_downloadsPath).filePath(QStringLiteral("../evil.txt"))));
}

void TestFileOperations::aTakenNameGetsANumber()
{
    QCOMPARE(FileOperations::freeFileName(m_downloadsPath, QStringLiteral("Quote.pdf")), QStringLiteral("Quote.pdf"));
    // Empty files are enough, because a name is taken by existing, not by its contents.
    for (const char *name : {"Quote.pdf", "Quote (2).pdf"}) {
        QFile file(QDir(m_downloadsPath).filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(FileOperations::freeFileName(m_downloadsPath, QStringLiteral("Quote.pdf")),
             QStringLiteral("Quote (3).pdf"));
    // The whole name is compared: "Quote.pdf" being taken does not make "Quote" taken.
    QCOMPARE(FileOperations::freeFileName(m_downloadsPath, QStringLiteral("Quote")), QStringLiteral("Quote"));
}

void TestFileOperations::saveWithoutDownloadsFolder()
{
    FileOperations::setDownloadsDirectoryOverride(QString());
    try {
        (void)FileOperations::saveFile("x", QStringLiteral("a.pdf"));
        // Reached when saveFile returns instead of throwing.
        QFAIL("written");
    } catch (const AppUnknownException &e) {
        QCOMPARE(e.message(), QStringLiteral("No Download Directory Found"));
        QCOMPARE(e.statusCode(), 404);
        QCOMPARE(e.actualMessage(), QString());
    }
}

void TestFileOperations::openOrder()
{
    FileOperations::open({});
    QCOMPARE(*m_launched, QStringList());
    const QString doc = FileOperations::saveFile("d", QStringLiteral("terms.pdf"));
    // The web address goes out as it is; a local file is preceded by its folder, so two inputs
    // make three launches.
    FileOperations::open({QStringLiteral("https://example.com/terms"), doc});
    QCOMPARE(*m_launched,
             (QStringList{QStringLiteral("https://example.com/terms"), QUrl::fromLocalFile(m_downloadsPath).toString(),
                          QUrl::fromLocalFile(doc).toString()}));
}

void TestFileOperations::openBareHostDoesNothing()
{
    // Without a scheme the text is treated neither as a web address nor as a file to open, and it
    // raises no error.
    FileOperations::open({QStringLiteral("www.example.com")});
    QCOMPARE(*m_launched, QStringList());
}

void TestFileOperations::openImagesReversedAndOtherTypesRevealed()
{
    const QString a = FileOperations::saveFile("a", QStringLiteral("a.png"));
    const QString b = FileOperations::saveFile("b", QStringLiteral("b.jpg"));
    const QString text = FileOperations::saveFile("t", QStringLiteral("notes.txt"));
    const QString capital = FileOperations::saveFile("c", QStringLiteral("C.PNG"));
    const QString script = FileOperations::saveFile("s", QStringLiteral("tools/run.sh"));
    FileOperations::open({a, text, b, capital, script});
    const QString folder = QUrl::fromLocalFile(m_downloadsPath).toString();
    // The folder comes first, then the images from last to first (b, a), then the others as given.
    // "C.PNG" is among the others because the extension is compared with its case. The script is
    // not launched: its folder is shown instead, here the Downloads folder a second time.
    QCOMPARE(*m_launched, (QStringList{folder, QUrl::fromLocalFile(b).toString(), QUrl::fromLocalFile(a).toString(),
                                       QUrl::fromLocalFile(text).toString(), QUrl::fromLocalFile(capital).toString(),
                                       QUrl::fromLocalFile(QFileInfo(script).absolutePath()).toString()}));
}

void TestFileOperations::openWithoutDownloadsFolderFails()
{
    FileOperations::setDownloadsDirectoryOverride(QString());
    // The missing folder is found out before the first launch, which the empty list below
    // confirms.
    QVERIFY_THROWS_EXCEPTION(AppUnknownException, FileOperations::open({QStringLiteral("/tmp/x.pdf")}));
    QCOMPARE(*m_launched, QStringList());
    // Web addresses need no folder.
    FileOperations::open({QStringLiteral("http://example.com")});
    QCOMPARE(*m_launched, QStringList{QStringLiteral("http://example.com")});
}

void TestFileOperations::serverFileIsSavedAndAnnounced()
{
    // Set up before the save, so that the notice falls within its lifetime.
    NotificationRecorder recorder;
    const auto path = FileOperations::saveServerFile(QStringLiteral("data:application/pdf;base64,aGVsbG8="),
                                                     QStringLiteral("Q-1001.pdf"));
    QVERIFY(path);
    QCOMPARE(readAll(*path), QStringLiteral("hello"));
    // Keeps the event loop running while it waits, as the notice may arrive after the call has
    // returned.
    QTRY_COMPARE(recorder.seen().size(), 1);
    // A copy, so its button can still be pressed after further notices are recorded.
    const NotificationModel done = recorder.seen().last();
    QCOMPARE(done.type(), NotificationType::success);
    QCOMPARE(done.body(), std::optional<QString>(QStringLiteral("Download Complete")));
    QVERIFY(done.hasButtons());
    QCOMPARE(done.buttons()->size(), 1);
    QCOMPARE(done.buttons()->first().label, QStringLiteral("Open"));

    // "Open" shows the folder, then the file.
    done.buttons()->first().onPressed(done);
    QCOMPARE(*m_launched,
             (QStringList{QUrl::fromLocalFile(m_downloadsPath).toString(), QUrl::fromLocalFile(*path).toString()}));

    // Opening after the folder went away, and saving without one, end in error notices.
    FileOperations::setDownloadsDirectoryOverride(QString());
    done.buttons()->first().onPressed(done);
    // Unlike saveFile, which throws here, this call returns no path and reports the failure as a
    // notice.
    QVERIFY(!FileOperations::saveServerFile(QStringLiteral("aGVsbG8="), QStringLiteral("Q-1002.pdf")));
    // The success, the failed opening and the failed save, in that order, so index 1 is the
    // opening and the last error is the save.
    QTRY_COMPARE(recorder.seen().size(), 3);
    QCOMPARE(recorder.seen().at(1).type(), NotificationType::error);
    QCOMPARE(recorder.seen().at(1).body(),
             std::optional<QString>(QStringLiteral("Unable to open the file\nCheck in Downloads Folder")));
    QCOMPARE(recorder.lastBody(NotificationType::error), QStringLiteral("No Download Directory Found"));
    // The folder itself still exists, as just the override was changed, so the check looks at a
    // real place.
    QVERIFY(!QFile::exists(QDir(m_downloadsPath).filePath(QStringLiteral("Q-1002.pdf"))));
}

void TestFileOperations::killedSaveLeavesNoPartialFile_data()
{
    QTest::addColumn<int>("killAfterMs");
    // The delay counts from the child's first "saving"; several delays spread the kill over
    // different stages of the write.
    QTest::newRow("as the save starts") << 0;
    QTest::newRow("while it writes") << 3;
    QTest::newRow("a little later") << 12;
    QTest::newRow("after some saves") << 60;
}

// An app killed in the middle of saving a document leaves every file under a visible name whole.
void TestFileOperations::killedSaveLeavesNoPartialFile()
{
    QFETCH(int, killAfterMs);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the parent's environment, so the child keeps the settings it needs to
    // start.
    environment.insert(QString::fromLatin1(savingChildFolder), m_downloadsPath);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same program. Naming one test keeps the child from running the whole suite, this
    // case included, should the endless saver not take over.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("decodeDataAddress")});
    QVERIFY(child.waitForStarted());
    QByteArray output;
    // The word may come in pieces or after other output, so the text is gathered; 30 seconds of
    // silence end the wait.
    while (!output.contains("saving") && child.waitForReadyRead(30000))
        output += child.readAllStandardOutput();
    QVERIFY(output.contains("saving"));
    if (killAfterMs > 0)
        QTest::qWait(killAfterMs);
    // On Unix this is SIGKILL: no destructor or exit handler runs in the child, so nothing there
    // can tidy up.
    child.kill();
    QVERIFY(child.waitForFinished());

    // Without QDir::Hidden the listing skips dot files, so an unfinished hidden part is not
    // measured here.
    for (const QFileInfo &file : QDir(m_downloadsPath).entryInfoList(QDir::Files))
        QVERIFY2(file.size() == savedSize, qPrintable(file.fileName()));
    // The next start removes the hidden part the killed save left, and only that.
    const int visible = int(QDir(m_downloadsPath).entryList(QDir::Files).size());
    FileOperations::removeLeftoverPartFiles(m_downloadsPath);
    // Hidden and visible files together equal the visible ones from before: no hidden part remains
    // and no finished file was lost.
    QCOMPARE(QDir(m_downloadsPath).entryList(QDir::Files | QDir::Hidden).size(), visible);
    // The next save takes the next free name beside what the killed one finished.
    const QString next = FileOperations::saveFile("after", QStringLiteral("Q-1001.pdf"));
    // The number in the name depends on how many saves the child finished, so the returned path is
    // read instead of a fixed one.
    QCOMPARE(readAll(next), QStringLiteral("after"));
}

// The .moc include below is needed because the Q_OBJECT class is declared in a source file, not a
// header.
QTEST_MAIN(TestFileOperations)
#include "test_file_operations.moc"
