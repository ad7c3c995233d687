/*
 * Checks how a start picks its local data folder, each case on a temporary tree of its own.
 * choose() takes the application-support folder and the working folder, returns the folder to use
 * and stores it in a settings box inside the support folder; a later start prefers that stored
 * folder to the one beside its working folder. When the support folder has to stand in, a flag is
 * raised that takeFellBack() reads and clears. The flag and the failure handler outlive a single
 * case, so one case can disturb the next unless they are put back.
 */
#include "app/local_data_folder_chooser.h"
#include "core/local_data_folder.h"

#include "core/failure_report.h"
#include "data/repositories/local/app_internal_settings_local_repository.h"

#include <QTemporaryDir>
#include <QtTest>

class TestLocalDataFolder final : public QObject {
    Q_OBJECT

private slots:
    // Each case starts with nothing left to say from an earlier one.
    void init() { (void)LocalDataFolderChooser::takeFellBack(); }

    // The support folder is not made beforehand, so this also covers storing the choice when the
    // folder for the settings box does not exist yet.
    void firstStartChoosesHiddenFolderBesideWorkingFolder()
    {
        QTemporaryDir root;
        const QString support = root.filePath(QStringLiteral("support"));
        const QString working = root.filePath(QStringLiteral("apps/desk"));
        QVERIFY(QDir().mkpath(working));
        const QString expected = root.filePath(QStringLiteral("apps/.vantorix_data"));

        QCOMPARE(LocalDataFolderChooser::choose(support, working), expected);
        QVERIFY(QFileInfo(expected).isDir());
        // The choice must reach the process-wide path as well as the caller, and a repository
        // opened separately on the support folder must read the same value back.
        QCOMPARE(LocalDataFolder::externalDirPath(), expected);
        QCOMPARE(AppInternalSettingsLocalRepository(support).getLocalDataFolder(), expected);

        // A later start from elsewhere, after the folder was deleted: the stored folder, made again.
        QVERIFY(QDir(expected).removeRecursively());
        // Chosen afresh from here, the folder would be .vantorix_data directly under the root.
        // Getting the one under apps shows that the stored value wins over the working folder.
        QCOMPARE(LocalDataFolderChooser::choose(support, root.filePath(QStringLiteral("other"))), expected);
        QVERIFY(QFileInfo(expected).isDir());
    }

    // A folder found beside the start folder that others may write to (or a link put there) is
    // not used: the application-support folder is, made for the user alone.
    void foreignFolderBesideTheStartFolderIsNotUsed_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("writable by all") << false;
        QTest::newRow("link to another folder") << true;
    }

    void foreignFolderBesideTheStartFolderIsNotUsed()
    {
        QFETCH(bool, link);
        QTemporaryDir root;
        const QString support = root.filePath(QStringLiteral("support"));
        const QString working = root.filePath(QStringLiteral("apps/desk"));
        QVERIFY(QDir().mkpath(working));
        const QString found = root.filePath(QStringLiteral("apps/.vantorix_data"));
        if (link) {
            QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("planted"))));
            // The link takes the very name choose() looks for, and it leads to a real folder, so a
            // check that only asks whether a directory is there would accept it.
            QVERIFY(QFile::link(root.filePath(QStringLiteral("planted")), found));
        } else {
            QVERIFY(QDir().mkpath(found));
            // The rights are set explicitly because those given by mkpath depend on the process
            // umask, which usually takes away write access for others. The group gets nothing, so
            // write access for others alone must be enough to refuse the folder.
            QVERIFY(QFile::setPermissions(found, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | QFileDevice::WriteOther
                                                     | QFileDevice::ReadOther | QFileDevice::ExeOther));
        }
        QCOMPARE(LocalDataFolderChooser::choose(support, working), support);
        // The mask keeps the owner, group and other bits and drops 0x0700, the bits Qt reports for
        // the current user. Those would repeat the owner's rights and make the comparison fail.
        // What is left must be 0x7000: everything for the owner, nothing for group or others.
        QCOMPARE(QFileInfo(support).permissions() & QFileDevice::Permissions(0x7077),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Said once, and a later start keeps the stored fallback without saying it again.
        QVERIFY(LocalDataFolderChooser::takeFellBack());
        QVERIFY(!LocalDataFolderChooser::takeFellBack());
        QCOMPARE(LocalDataFolderChooser::choose(support, working), support);
        QVERIFY(!LocalDataFolderChooser::takeFellBack());
    }

    // A stored folder that was taken over since (others may now write to it) gives way once;
    // the fallback is stored, so the next start neither uses the old folder nor says it again.
    void storedFolderTakenOverFallsBackOnce()
    {
        QTemporaryDir root;
        const QString support = root.filePath(QStringLiteral("support"));
        const QString working = root.filePath(QStringLiteral("apps/desk"));
        QVERIFY(QDir().mkpath(working));
        const QString found = LocalDataFolderChooser::choose(support, working);
        QCOMPARE(found, root.filePath(QStringLiteral("apps/.vantorix_data")));
        // An ordinary first choice must leave the flag down; otherwise the check after the
        // takeover could pass on a flag raised here.
        QVERIFY(!LocalDataFolderChooser::takeFellBack());

        // This time the group gains write access and others get nothing, the counterpart of the
        // case above where only others could write.
        QVERIFY(QFile::setPermissions(found, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::WriteGroup | QFileDevice::ReadGroup
                                                 | QFileDevice::ExeGroup));
        QCOMPARE(LocalDataFolderChooser::choose(support, working), support);
        QVERIFY(LocalDataFolderChooser::takeFellBack());
        // The box must now name the support folder. If it still held the old path, the next start
        // would find the same unsuitable folder and raise the flag again.
        QCOMPARE(AppInternalSettingsLocalRepository(support).getLocalDataFolder(), support);
        QCOMPARE(LocalDataFolderChooser::choose(support, working), support);
        QVERIFY(!LocalDataFolderChooser::takeFellBack());
    }

    void madeFolderIsTheUsersAlone()
    {
        QTemporaryDir root;
        const QString working = root.filePath(QStringLiteral("apps/desk"));
        QVERIFY(QDir().mkpath(working));
        const QString made = LocalDataFolderChooser::choose(root.filePath(QStringLiteral("support")), working);
        QCOMPARE(made, root.filePath(QStringLiteral("apps/.vantorix_data")));
        QCOMPARE(QFileInfo(made).permissions() & QFileDevice::Permissions(0x7077),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void folderThatCannotBeCreatedFallsBackBeforeAnythingIsStored()
    {
        QTemporaryDir root;
        const QString support = root.filePath(QStringLiteral("support"));
        // The working folder's parent is a file, so the hidden folder cannot be made there.
        QFile blocker(root.filePath(QStringLiteral("blocker")));
        // Opening for writing is what creates the file; nothing needs to be in it.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString working = root.filePath(QStringLiteral("blocker/desk"));

        QCOMPARE(LocalDataFolderChooser::choose(support, working), support);
        QVERIFY(QFileInfo(support).isDir());
        // What is stored is the folder that could be used, not the one that was tried first, so a
        // later start does not begin with a path that cannot exist.
        QCOMPARE(AppInternalSettingsLocalRepository(support).getLocalDataFolder(), support);
        QVERIFY(LocalDataFolderChooser::takeFellBack());
    }

    void boxThatDoesNotParseIsSetAsideAndStartIsFresh()
    {
        QTemporaryDir root;
        const QString support = root.filePath(QStringLiteral("support"));
        QVERIFY(QDir().mkpath(support));
        // The section header is never closed, which makes the INI text unreadable as a whole
        // although the expected key appears in it.
        const QByteArray damaged("[General\nlocal-data-folder-key=");
        {
            // The inner scope closes the file, so the bytes are on disk before choose() opens the
            // box.
            QFile box(QDir(support).filePath(QStringLiteral("app-internal-settings-box.ini")));
            QVERIFY(box.open(QIODevice::WriteOnly));
            box.write(damaged);
        }
        int reports = 0;
        FailureReport::setHandler(
            [&](std::exception_ptr, const QString &, const QString &, const QString &) { ++reports; });
        // Neither apps nor desk is made here; the choice still has to come out beside the working
        // folder's path.
        const QString working = root.filePath(QStringLiteral("apps/desk"));
        const QString expected = root.filePath(QStringLiteral("apps/.vantorix_data"));

        QCOMPARE(LocalDataFolderChooser::choose(support, working), expected);
        QCOMPARE(reports, 1);
        const QStringList aside = QDir(support).entryList({QStringLiteral("*.damaged*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(QDir(support).filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The damaged box is kept byte for byte under its new name, so nothing that could still be
        // recovered from it is lost.
        QCOMPARE(kept.readAll(), damaged);

        // The next start reads the fresh box and reports nothing.
        QCOMPARE(LocalDataFolderChooser::choose(support, root.filePath(QStringLiteral("other"))), expected);
        QCOMPARE(reports, 1);
        // The handler refers to the local counter, which ends with this function, so it is taken
        // off here.
        FailureReport::setHandler({});
    }

    void storedValueThatIsNotATextFails()
    {
        QTemporaryDir root;
        {
            // QSettings writes its changes at the latest when it is destroyed, so the scope has to
            // end before the repository reads the file. The file itself parses; only the type of
            // the value is wrong, because a list of two texts comes back as a list.
            QSettings box(root.filePath(QStringLiteral("app-internal-settings-box.ini")), QSettings::IniFormat);
            box.setValue(QStringLiteral("local-data-folder-key"),
                         QStringList{QStringLiteral("a"), QStringLiteral("b")});
        }
        QVERIFY_THROWS_EXCEPTION(std::exception, AppInternalSettingsLocalRepository(root.path()).getLocalDataFolder());
    }
};

QTEST_GUILESS_MAIN(TestLocalDataFolder)
#include "test_local_data_folder.moc"
