#pragma once

#include <QString>
#include <QTemporaryDir>

// The app's object database in a fresh folder of its own, removed with the fixture. A test
// program keeps one as a member and opens it where it used to load the database itself.
class TemporaryDatabase final {
public:
    // Opens the app's database (AppDatabase) in the folder, again after a close().
    void open();
    // Opens it and makes the folder the app's data folder as well (LocalDataFolder).
    void openAsDataFolder();
    // Closes the app's database; the folder and its file stay for the next open().
    void close();
    // Waits until every write queued on the app's database so far has ended. Some settings are
    // stored in the background, so a fixture that clears collections itself settles first, or a
    // write of the last test case could land after its clear.
    static void settle();

    [[nodiscard]] bool isValid() const { return m_dir.isValid(); }
    [[nodiscard]] QString path() const { return m_dir.path(); }
    [[nodiscard]] QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
