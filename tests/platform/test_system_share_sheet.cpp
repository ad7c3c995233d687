/*
 * Shares files through SystemShareSheet and judges the result by the file left on disk and by what
 * is handed to the desktop launcher. Before a test runs, the temporary folder is redirected to a
 * throwaway directory and a recording backend replaces the real launcher, so nothing opens on the
 * desktop. The backend writes into a list owned by the test object, and the tests compare that
 * list and the directory's content with what they expect.
 */
#include "core/app_exception.h"
#include "platform/desktop_launcher.h"
#include "platform/system_share_sheet.h"
#include "test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Sharing a file writes it into a fresh folder of the user's own under the temporary folder.
class TestSystemShareSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fileLandsInAFreshPrivateFolder_data();
    void fileLandsInAFreshPrivateFolder();
    void eachShareGetsItsOwnFolder();
    void unusableNamesAreRefused_data();
    void unusableNamesAreRefused();

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    // Null when TMPDIR was not set, in which case cleanup() removes the variable instead of
    // setting it to an empty text.
    QByteArray m_oldTmp;
    QStringList m_launched;
};

namespace {
class ShareRecordingLauncher final : public DesktopLauncher::Backend {
public:
    // The list is borrowed, so it has to outlive this backend.
    explicit ShareRecordingLauncher(QStringList *launched) : m_launched(launched) {}
    bool canLaunch(const QUrl &) override { return true; }
    bool launch(const QUrl &url) override
    {
        m_launched->append(url.toLocalFile());
        return true;
    }

private:
    QStringList *m_launched;
};

QString shareNow(const QByteArray &bytes, const QString &name)
{
    return TestSupport::await(SystemShareSheet::shareFile(bytes, name));
}
} // namespace

void TestSystemShareSheet::init()
{
    m_temp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_temp->isValid());
    m_oldTmp = qgetenv("TMPDIR");
    // Has to come before the share, whose folder is expected directly under this directory.
    qputenv("TMPDIR", QFile::encodeName(m_temp->path()));
    m_launched.clear();
    DesktopLauncher::setBackend(std::make_unique<ShareRecordingLauncher>(&m_launched));
}

// The backend goes first because it points into m_launched, and TMPDIR is put back before the
// directory it names is deleted.
void TestSystemShareSheet::cleanup()
{
    DesktopLauncher::setBackend(nullptr);
    if (m_oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmp);
    m_temp.reset();
}

void TestSystemShareSheet::fileLandsInAFreshPrivateFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "photo.png"
                           << "photo.png";
    QTest::newRow("folders dropped") << "a/b/photo.png"
                                     << "photo.png";
    QTest::newRow("climbing out") << "../../photo.png"
                                  << "photo.png";
    QTest::newRow("absolute") << "/etc/photo.png"
                              << "photo.png";
}

void TestSystemShareSheet::fileLandsInAFreshPrivateFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString path = shareNow("bytes", name);
    const QFileInfo info(path);
    QCOMPARE(info.fileName(), expected);
    const QFileInfo folder(info.path());
    // Both sides are made canonical because a temporary folder may be reached through a symbolic
    // link, and the plain paths would then differ for the same folder.
    QCOMPARE(folder.dir().canonicalPath(), QDir(m_temp->path()).canonicalPath());
    QVERIFY(folder.fileName().startsWith(QLatin1String("vantorix-share-")));
    // The mask keeps the group and other bits only: mode 0700 leaves nothing and passes, while
    // 0750 would leave ReadGroup and ExeGroup.
    QCOMPARE(folder.permissions()
                 & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                    | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("bytes"));
    // One launch is expected, and it is for the folder, not the file in it.
    QCOMPARE(m_launched, QStringList{info.path()});
}

void TestSystemShareSheet::eachShareGetsItsOwnFolder()
{
    // A folder someone made in advance under the old, predictable kind of name is never used.
    QVERIFY(QDir(m_temp->path()).mkdir(QStringLiteral("vantorix-share-1")));
    const QString first = shareNow("one", QStringLiteral("same.png"));
    const QString second = shareNow("two", QStringLiteral("same.png"));
    QVERIFY(QFileInfo(first).path() != QFileInfo(second).path());
    // The closing slash matters: a generated name that merely begins with "vantorix-share-1" is
    // still allowed.
    QVERIFY(!first.contains(QLatin1String("vantorix-share-1/")));
    // Read after the second share, so an overwrite by the file of the same name would show as
    // "two".
    QFile file(first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("one"));
}

void TestSystemShareSheet::unusableNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("folder only") << "a/b/";
}

void TestSystemShareSheet::unusableNamesAreRefused()
{
    QFETCH(QString, name);
    QVERIFY(TestSupport::as<AppUnknownException>(TestSupport::failureOf(SystemShareSheet::shareFile("bytes", name))));
    // Nothing is made for a refused name.
    QVERIFY(QDir(m_temp->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(m_launched.isEmpty());
}

QTEST_MAIN(TestSystemShareSheet)
#include "test_system_share_sheet.moc"
