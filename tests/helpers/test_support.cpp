/*
 * Gives tests a hold on the app's environment, its idle state and its stored data. The environment
 * functions rebuild the text of every loaded key and load it again, so a change lasts for the code
 * that runs afterwards. The three waits end in the same StillWait call and differ in the objects
 * they watch. The store functions go to the SQLite file directly, beside the app's own connection.
 */
#include "test_support.h"

#include "core/app_exception.h"
#include "core/env.h"
#include "loopback_http_server.h"
#include "still_wait.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <sqlite3.h>

#include <functional>

namespace TestSupport {

void useServerForAllEndpoints(const LoopbackHttpServer &server)
{
    Env::load();
    QByteArray text;
    for (const QString &key : Env::keys()) {
        QString value = Env::value(key);
        const QUrl url(value);
        // Only the path of an endpoint is handed on, so host and query of the configured value are
        // dropped; the other keys go into the text unchanged.
        if ((key.endsWith(QLatin1String("_API_URL")) || key == QLatin1String("PRODUCTS_CATEGORY_MENU"))
            && url.isValid())
            value = server.url(url.path());
        text += (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    }
    Env::loadFromText(text);
}

void setEnvValue(const QString &key, const QString &value)
{
    // The old entry is left out and the new one added at the end, so the key stands in the text
    // once, also when it was not loaded before.
    QByteArray text;
    for (const QString &k : Env::keys())
        if (k != key)
            text += (k + QLatin1Char('=') + Env::value(k) + QLatin1Char('\n')).toUtf8();
    text += (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    Env::loadFromText(text);
}

namespace {

// What the server's request log adds to the work under way: requests reaching it since the last look.
std::function<QStringList()> serverLogGrowing(const LoopbackHttpServer *server)
{
    if (!server)
        return [] { return QStringList(); };
    // The count starts when the closure is made, so earlier requests are no growth. With 3 at the
    // start, looks at 5 and 5 report growth once, then nothing. The server is held by pointer and
    // must outlive the closure.
    return [server, last = server->requests().size()]() mutable {
        const qsizetype size = server->requests().size();
        const bool grew = size != last;
        last = size;
        return grew ? QStringList{QStringLiteral("requests reaching the server")} : QStringList();
    };
}

} // namespace

bool waitUntilQuiet(const LoopbackHttpServer *server, std::chrono::milliseconds bound)
{
    return StillWait::untilQuiet({}, serverLogGrowing(server), bound);
}

bool waitUntilQuiet(const QObject *owner, const LoopbackHttpServer *server, std::chrono::milliseconds bound)
{
    return StillWait::untilQuiet({const_cast<QObject *>(owner)}, serverLogGrowing(server), bound);
}

bool waitUntilStill(const LoopbackHttpServer *server, std::chrono::milliseconds bound)
{
    // The list is taken once, before the wait: a top-level window opened later is not in it.
    QList<QObject *> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    return StillWait::untilQuiet(windows, serverLogGrowing(server), bound);
}

bool blockStoreWrites(const QString &folder, const QString &collection, bool block)
{
    sqlite3 *db = nullptr;
    const QByteArray file = QDir(folder).filePath(QStringLiteral("VANTORIX Desk.sqlite")).toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, so it is closed here too.
        sqlite3_close(db);
        return false;
    }
    const QString table = QLatin1Char('"') + collection + QLatin1Char('"');
    const QString name = QStringLiteral("test_block_") + collection;
    QString sql;
    if (block) {
        // An SQLite trigger takes one event, hence three. They are stored in the file's schema, so
        // they bind the app's connection as well and stay until dropped. Blocking a blocked
        // collection returns false, because the names exist already.
        for (const char *event : {"INSERT", "UPDATE", "DELETE"})
            sql += QStringLiteral("CREATE TRIGGER \"%1_%2\" BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'blocked'); END;")
                       .arg(name, QString::fromLatin1(event), table);
    } else {
        for (const char *event : {"INSERT", "UPDATE", "DELETE"})
            sql += QStringLiteral("DROP TRIGGER IF EXISTS \"%1_%2\";").arg(name, QString::fromLatin1(event));
    }
    const bool done = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

QList<QByteArray> storedObjects(const QString &folder, const QString &collection)
{
    QList<QByteArray> objects;
    sqlite3 *db = nullptr;
    const QByteArray file = QDir(folder).filePath(QStringLiteral("VANTORIX Desk.sqlite")).toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray sql = QStringLiteral("SELECT obj FROM \"%1\"").arg(collection).toUtf8();
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
            // The blob pointer is good only until the next step, so the bytes are copied at once.
            while (sqlite3_step(statement) == SQLITE_ROW)
                objects.append(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, 0)),
                                          sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return objects;
}

// The QtTest macros return from this function only, so the calling test goes on after a failure.
void expectOutcome(const std::exception_ptr &error, const QString &outcome)
{
    if (outcome == QLatin1String("ok")) {
        QVERIFY(!error);
    } else if (outcome.startsWith(QLatin1String("refused:"))) {
        const auto refused = as<AppUnknownException>(error);
        QVERIFY(refused);
        // The prefix "refused:" has 8 characters; what follows is the message.
        QCOMPARE(refused->message(), outcome.mid(8));
        QCOMPARE(refused->statusCode(), 404);
    } else {
        QVERIFY(error);
        QVERIFY(!isAppException(error));
    }
}

} // namespace TestSupport
