#include "object_store.h"

#include "core/app_workers.h"
#include "data/store/gathered_log_vfs.h"
#include "data/store/object_reader.h"
#include "data/store/object_store_error.h"
#include "data/store/schema_info.h"
#include "data/store/sqlite_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPair>
#include <QHash>
#include <QSet>
#include <QThreadPool>

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>
#include <algorithm>

namespace {

QHash<QString, std::shared_ptr<ObjectStore>> &openInstances()
{
    static QHash<QString, std::shared_ptr<ObjectStore>> instances;
    return instances;
}

ObjectStoreError::Kind kindOf(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? ObjectStoreError::Kind::Corrupted
                                                                 : ObjectStoreError::Kind::General;
}

// Table and column names come from the program's schemas; anything else is refused before it
// reaches SQL text.
// A plain name: an ASCII letter, then ASCII letters, digits and underscores. Read character by
// character: a regular expression for it was compiled at the first store's opening, before the
// first window, for the few names every opening quotes.
bool isPlainName(const QString &identifier)
{
    const auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (identifier.isEmpty() || !letter(identifier.front().unicode()))
        return false;
    return std::all_of(identifier.cbegin(), identifier.cend(),
                       [&letter](QChar c) { return letter(c.unicode()) || (c >= u'0' && c <= u'9') || c == u'_'; });
}

QString quoted(const QString &identifier)
{
    if (!isPlainName(identifier))
        throw ObjectStoreError(QStringLiteral("Invalid collection or index name: ") + identifier,
                               ObjectStoreError::Kind::Argument);
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

QString keyColumn(const StoredIndex &index)
{
    return QStringLiteral("k_") + index.name;
}

} // namespace

struct ObjectStore::Private {
    QString name;
    QString path;
    sqlite3 *db = nullptr;
    QList<const SchemaInfo *> collections;
    OffsetTables tables;
    QHash<QString, sqlite3_stmt *> statements;
    bool inWrite = false;
    std::optional<ObjectStoreError> functionError; // raised inside a SQL function
    // The second connection for long work, made on first use and used only on the worker thread.
    std::shared_ptr<ObjectStore> worker;
    bool isWorker = false;
    // Held from BEGIN to COMMIT or ROLLBACK by whichever connection of this file writes: a write
    // that starts while the other connection writes waits here and goes on the moment that
    // transaction ends, instead of polling in SQLite's busy handler (which sleeps in growing steps
    // and gives up with "database is locked" after its time-out, however close the other was to
    // committing). Shared by the main and the worker connection.
    std::shared_ptr<std::mutex> writeGate = std::make_shared<std::mutex>();
    const std::mutex *gateHeldBefore = nullptr; // what this thread held when this write began
    // The main instance, for the checkpoint a commit of either connection asks for.
    std::weak_ptr<ObjectStore> owner;
    // Set while a checkpoint is queued on the worker thread and has not started; shared by the
    // main and the worker connection, so one is queued however many commits ask.
    std::shared_ptr<std::atomic<bool>> checkpointQueued = std::make_shared<std::atomic<bool>>(false);

    ~Private()
    {
        for (sqlite3_stmt *statement : std::as_const(statements))
            sqlite3_finalize(statement);
        if (db)
            sqlite3_close_v2(db);
    }

    [[noreturn]] void fail(int rc, const QString &context)
    {
        if (functionError) {
            ObjectStoreError error = *functionError;
            functionError.reset();
            throw error;
        }
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        throw ObjectStoreError(context + QStringLiteral(": ") + message, kindOf(rc));
    }

    void check(int rc, const QString &context)
    {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail(rc, context);
    }

    void requireOpen() const
    {
        if (!db)
            throw ObjectStoreError(QStringLiteral("Instance has already been closed."));
    }

    // A cached prepared statement, reset and unbound when the guard ends.
    class Statement {
    public:
        Statement(Private &p, const QString &sql) : m_p(p)
        {
            p.requireOpen();
            m_statement = p.statements.value(sql);
            if (!m_statement) {
                const QByteArray text = sql.toUtf8();
                p.check(sqlite3_prepare_v3(p.db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                           &m_statement, nullptr),
                        QStringLiteral("Preparing a statement"));
                p.statements.insert(sql, m_statement);
            }
        }
        ~Statement()
        {
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
        }
        sqlite3_stmt *get() const { return m_statement; }
        void bindText(int i, const QString &text)
        {
            const QByteArray bytes = text.toUtf8();
            sqlite3_bind_text(m_statement, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        // Steps once; true while a row is there.
        bool step(const QString &context)
        {
            const int rc = sqlite3_step(m_statement);
            if (rc == SQLITE_ROW)
                return true;
            if (rc != SQLITE_DONE)
                m_p.fail(rc, context);
            return false;
        }

    private:
        Private &m_p;
        sqlite3_stmt *m_statement = nullptr;
    };

    void exec(const QString &sql)
    {
        Statement statement(*this, sql);
        while (statement.step(QStringLiteral("Running ") + sql.section(QLatin1Char(' '), 0, 1))) {
        }
    }

    void execUncached(const char *sql)
    {
        requireOpen();
        char *error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        sqlite3_free(error);
        if (rc != SQLITE_OK)
            fail(rc, QString::fromLatin1(sql));
    }

    qint64 maxSizeMiB = 10240;
    // The page cache setting the connection opened with (PRAGMA cache_size), which a write
    // transaction of the worker connection raises while it runs.
    int cacheSize = -2000;

    // Opens the file with the store's settings and functions.
    void connect();
    // Queues one checkpoint on the worker thread unless one is queued already; nothing when the
    // instance is gone.
    void queueCheckpoint();
    void assignOffsets(const SchemaInfo &schema);
    // Objects that hold a property in the type it had before are written again in the current
    // form, once, while the store opens.
    void rewriteFormerForms(const QList<const SchemaInfo *> &collections);
    // The names of the tables and indexes the file holds.
    QSet<QString> storedTablesAndIndexes();
    // Creates the collection's table and its key columns and indexes where the file lacks them;
    // stored: what the file holds, when read before (nothing is taken as held otherwise).
    void prepareTable(const SchemaInfo &collection, const QSet<QString> &stored = {});
    QString whereClause(const SchemaInfo &collection, const ObjectQuery &query) const;
    void bindQuery(Statement &statement, int first, const SchemaInfo &collection, const ObjectQuery &query) const;
};

namespace {

// After this many pages in the write-ahead log a commit asks for a checkpoint (SQLite's own
// default for its automatic one).
constexpr int checkpointPages = 1000;

// After every commit on either connection: once the log holds enough pages, its pages are copied
// into the database file by a checkpoint queued on the worker thread. SQLite's automatic
// checkpoint would run inside the committing call instead, which for a batch of the catalog
// doubles its time and on the UI thread holds the window.
int walCommitted(void *data, sqlite3 *, const char *, int pages)
{
    auto *p = static_cast<ObjectStore::Private *>(data);
    if (pages >= checkpointPages)
        p->queueCheckpoint();
    return SQLITE_OK;
}

// vtx_text(object, slot): the text that the slot of a stored object holds, or NULL.
void storedTextFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    auto *p = static_cast<ObjectStore::Private *>(sqlite3_user_data(context));
    const auto *bytes = static_cast<const char *>(sqlite3_value_blob(arguments[0]));
    const int size = sqlite3_value_bytes(arguments[0]);
    const int slot = sqlite3_value_int(arguments[1]);
    try {
        const ObjectReader reader(bytes, size);
        const std::optional<QString> text = reader.readText(slot);
        if (!text) {
            sqlite3_result_null(context);
            return;
        }
        const QByteArray utf8 = text->toUtf8();
        sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } catch (const ObjectStoreError &error) {
        p->functionError = error;
        sqlite3_result_error(context, error.what(), -1);
    }
}

} // namespace

void ObjectStore::Private::connect()
{
    SqliteSetup::applyOnce();
    const QByteArray native = QDir::toNativeSeparators(path).toUtf8();
    const int rc =
        sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, GatheredLogVfs::name());
    if (rc != SQLITE_OK)
        fail(rc, QStringLiteral("Opening ") + path);
    // The store is the user's alone; its journal files take the same rights from it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    check(sqlite3_create_function_v2(db, "vtx_text", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, this, storedTextFunction,
                                     nullptr, nullptr, nullptr),
          QStringLiteral("Registering the object functions"));

    execUncached("PRAGMA journal_mode=WAL");
    execUncached("PRAGMA synchronous=NORMAL");
    // Replaces SQLite's automatic checkpoint (walCommitted).
    sqlite3_wal_hook(db, walCommitted, this);
    int pageSize = 4096;
    {
        Statement page(*this, QStringLiteral("PRAGMA page_size"));
        if (page.step(QStringLiteral("Reading the page size")))
            pageSize = sqlite3_column_int(page.get(), 0);
    }
    const qint64 maxPages = maxSizeMiB * 1024 * 1024 / qMax(pageSize, 512);
    execUncached(QByteArray("PRAGMA max_page_count=" + QByteArray::number(maxPages)).constData());
    {
        Statement cache(*this, QStringLiteral("PRAGMA cache_size"));
        if (cache.step(QStringLiteral("Reading the page cache size")))
            cacheSize = sqlite3_column_int(cache.get(), 0);
    }
}

void ObjectStore::Private::assignOffsets(const SchemaInfo &schema)
{
    if (tables.contains(schema))
        return;
    int staticSize = 2;
    int storedStaticSize = -1; // none stored yet
    {
        Statement read(*this, QStringLiteral("SELECT static_size FROM _vtx_types WHERE type = ?"));
        read.bindText(1, schema.name());
        if (read.step(QStringLiteral("Reading the layout"))) {
            staticSize = sqlite3_column_int(read.get(), 0);
            storedStaticSize = staticSize;
        }
    }
    // The type's stored slots, read at once: by property and type word.
    QHash<QPair<QString, QString>, int> storedSlots;
    {
        Statement read(*this, QStringLiteral("SELECT property, type_word, slot FROM _vtx_slots WHERE type = ?"));
        read.bindText(1, schema.name());
        while (read.step(QStringLiteral("Reading the layout"))) {
            const auto text = [&read](int column) {
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(read.get(), column)),
                                         sqlite3_column_bytes(read.get(), column));
            };
            storedSlots.insert({text(0), text(1)}, sqlite3_column_int(read.get(), 2));
        }
    }
    QList<int> table;
    QList<int> formerSlots;
    for (const StoredProperty &property : schema.properties()) {
        int former = -1;
        if (property.formerType) {
            // Objects written before the type changed keep the value where the former type had
            // its slot; the current type gets a slot of its own below.
            const int slot =
                storedSlots.value({property.name, StoredProperty::typeWordOf(*property.formerType, nullptr)}, -1);
            if (slot >= 2 && slot + StoredProperty::slotWidthOf(*property.formerType) <= staticSize)
                former = slot;
        }
        formerSlots.append(former);
        int slot = storedSlots.value({property.name, property.typeWord()}, -1);
        if (slot < 2 || slot + property.slotWidth() > staticSize) {
            slot = staticSize;
            staticSize += property.slotWidth();
            if (staticSize > 0xFFFF)
                throw ObjectStoreError(QStringLiteral("Static part of %1 exceeds 65,535 bytes").arg(schema.name()),
                                       ObjectStoreError::Kind::Range);
            Statement write(*this, QStringLiteral("INSERT OR REPLACE INTO _vtx_slots(type, property, type_word, slot) "
                                                  "VALUES(?, ?, ?, ?)"));
            write.bindText(1, schema.name());
            write.bindText(2, property.name);
            write.bindText(3, property.typeWord());
            sqlite3_bind_int(write.get(), 4, slot);
            write.step(QStringLiteral("Storing the layout"));
        }
        table.append(slot);
    }
    table.append(staticSize);
    // A layout that is stored as it stands is not written again: opening an unchanged store then
    // writes nothing, and waits for no disk.
    if (staticSize != storedStaticSize) {
        Statement write(*this, QStringLiteral("INSERT OR REPLACE INTO _vtx_types(type, static_size) VALUES(?, ?)"));
        write.bindText(1, schema.name());
        sqlite3_bind_int(write.get(), 2, staticSize);
        write.step(QStringLiteral("Storing the layout"));
    }
    tables.set(schema, table);
    if (std::any_of(formerSlots.cbegin(), formerSlots.cend(), [](int slot) { return slot >= 0; }))
        tables.setFormerSlots(schema, formerSlots);
}

void ObjectStore::Private::rewriteFormerForms(const QList<const SchemaInfo *> &collections)
{
    QList<const SchemaInfo *> changed; // the record types that hold former forms
    for (const SchemaInfo *collection : collections) {
        QList<const SchemaInfo *> schemas = collection->embeddedSchemas();
        schemas.prepend(collection);
        bool rewrite = false;
        for (const SchemaInfo *schema : std::as_const(schemas)) {
            if (tables.hasFormerSlots(*schema)) {
                rewrite = true;
                if (!changed.contains(schema))
                    changed.append(schema);
            }
        }
        if (!rewrite)
            continue;
        // Every object is read once in whatever form it has and written again in the current one.
        const QString table = quoted(collection->name());
        QList<QPair<qint64, QByteArray>> objects;
        {
            Statement read(*this, QStringLiteral("SELECT id, obj FROM %1").arg(table));
            while (read.step(QStringLiteral("Reading stored objects"))) {
                const auto *bytes = static_cast<const char *>(sqlite3_column_blob(read.get(), 1));
                const int size = sqlite3_column_bytes(read.get(), 1);
                objects.append({sqlite3_column_int64(read.get(), 0), collection->rewritten(bytes, size, tables)});
            }
        }
        for (const auto &[id, bytes] : std::as_const(objects)) {
            Statement update(*this, QStringLiteral("UPDATE %1 SET obj = ? WHERE id = ?").arg(table));
            sqlite3_bind_blob64(update.get(), 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
            sqlite3_bind_int64(update.get(), 2, id);
            update.step(QStringLiteral("Rewriting stored objects"));
        }
    }
    // No object holds a former form any more: the layout forgets those slots.
    for (const SchemaInfo *schema : std::as_const(changed)) {
        const QList<StoredProperty> &properties = schema->properties();
        for (int id = 0; id < properties.size(); ++id) {
            if (tables.formerSlot(*schema, id) < 0)
                continue;
            Statement forget(*this, QStringLiteral("DELETE FROM _vtx_slots WHERE type = ? AND property = ? "
                                                   "AND type_word = ?"));
            forget.bindText(1, schema->name());
            forget.bindText(2, properties.at(id).name);
            forget.bindText(3, StoredProperty::typeWordOf(*properties.at(id).formerType, nullptr));
            forget.step(QStringLiteral("Storing the layout"));
        }
        tables.setFormerSlots(*schema, {});
    }
}

QSet<QString> ObjectStore::Private::storedTablesAndIndexes()
{
    QSet<QString> names;
    Statement read(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'index')"));
    while (read.step(QStringLiteral("Reading the tables")))
        names.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(read.get(), 0)),
                                       sqlite3_column_bytes(read.get(), 0)));
    return names;
}

void ObjectStore::Private::prepareTable(const SchemaInfo &collection, const QSet<QString> &stored)
{
    const QString table = quoted(collection.name());
    // What the file holds is not made again: each statement that would make it is parsed anew.
    if (!stored.contains(collection.name()))
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, obj BLOB NOT NULL)")
                 .arg(table));
    QStringList columns;
    {
        Statement info(*this, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        info.bindText(1, collection.name());
        while (info.step(QStringLiteral("Reading the table layout")))
            columns.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 0))));
    }
    for (const StoredIndex &index : collection.indexes()) {
        const QString column = keyColumn(index);
        if (!columns.contains(column)) {
            exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(table, quoted(column)));
            if (index.propertyId >= 0) {
                // Objects stored before the index existed get their keys; of equal keys the
                // object updated last stays, as with any store under a unique key.
                Statement fill(
                    *this, QStringLiteral("UPDATE OR REPLACE %1 SET %2 = vtx_text(obj, ?)").arg(table, quoted(column)));
                sqlite3_bind_int(fill.get(), 1, tables.slot(collection, index.propertyId));
                fill.step(QStringLiteral("Indexing stored objects"));
            }
        }
        const QString indexName = collection.name() + QStringLiteral("_") + column;
        if (!stored.contains(indexName))
            exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2(%3)")
                     .arg(quoted(indexName), table, quoted(column)));
    }
}

QString ObjectStore::Private::whereClause(const SchemaInfo &collection, const ObjectQuery &query) const
{
    switch (query.kind) {
    case ObjectQuery::Kind::All: return {};
    case ObjectQuery::Kind::Id: return QStringLiteral(" WHERE id = ?");
    case ObjectQuery::Kind::IndexKey:
        return QStringLiteral(" WHERE %1 = ?").arg(quoted(keyColumn(collection.indexes().at(query.index))));
    case ObjectQuery::Kind::PropertyEquals: return QStringLiteral(" WHERE vtx_text(obj, ?) = ?");
    }
    return {};
}

void ObjectStore::Private::bindQuery(Statement &statement, int first, const SchemaInfo &collection,
                                     const ObjectQuery &query) const
{
    switch (query.kind) {
    case ObjectQuery::Kind::All: break;
    case ObjectQuery::Kind::Id: sqlite3_bind_int64(statement.get(), first, query.id); break;
    case ObjectQuery::Kind::IndexKey: statement.bindText(first, query.value); break;
    case ObjectQuery::Kind::PropertyEquals:
        sqlite3_bind_int(statement.get(), first, tables.slot(collection, query.propertyId));
        statement.bindText(first + 1, query.value);
        break;
    }
}

ObjectStore::ObjectStore(std::unique_ptr<Private> p) : d(std::move(p)) {}

ObjectStore::~ObjectStore() = default;

std::shared_ptr<ObjectStore> ObjectStore::open(const Options &options)
{
    if (options.name.isEmpty() || options.name.startsWith(QLatin1Char('_')))
        throw ObjectStoreError(QStringLiteral("Instance names must not be empty or start with \"_\"."),
                               ObjectStoreError::Kind::Argument);
    if (openInstances().contains(options.name))
        throw ObjectStoreError(QStringLiteral("Instance has already been opened."));

    auto p = std::make_unique<Private>();
    p->name = options.name;
    p->path = QDir(options.directory).filePath(options.name + QStringLiteral(".sqlite"));
    p->collections = options.collections;
    p->maxSizeMiB = options.maxSizeMiB;
    p->connect();

    p->execUncached("BEGIN IMMEDIATE");
    try {
        p->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS _vtx_types (type TEXT PRIMARY KEY, "
                               "static_size INTEGER NOT NULL)"));
        p->exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS _vtx_slots (type TEXT NOT NULL, property TEXT NOT NULL, "
                           "type_word TEXT NOT NULL, slot INTEGER NOT NULL, PRIMARY KEY(type, property, type_word))"));
        const QSet<QString> stored = p->storedTablesAndIndexes();
        for (const SchemaInfo *collection : options.collections) {
            if (!collection->isCollection())
                throw ObjectStoreError(collection->name() + QStringLiteral(" is not a collection schema"),
                                       ObjectStoreError::Kind::Argument);
            p->assignOffsets(*collection);
            for (const SchemaInfo *embedded : collection->embeddedSchemas())
                p->assignOffsets(*embedded);
            p->prepareTable(*collection, stored);
        }
        p->rewriteFormerForms(options.collections);
        p->execUncached("COMMIT");
    } catch (...) {
        sqlite3_exec(p->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }

    std::shared_ptr<ObjectStore> store(new ObjectStore(std::move(p)));
    store->d->owner = store;
    openInstances().insert(options.name, store);
    return store;
}

std::shared_ptr<ObjectStore> ObjectStore::instance(const QString &name)
{
    return openInstances().value(name);
}

std::shared_ptr<ObjectStore> ObjectStore::require(const QString &name)
{
    auto store = instance(name);
    if (!store)
        throw ObjectStoreError(QStringLiteral("No database instance named \"%1\" is open.").arg(name));
    return store;
}

QThreadPool &ObjectStore::workerThread()
{
    // One thread for every store: long work queues up behind itself and never runs beside
    // another long write.
    //
    // The thread must not outlive the program: a batch still running while the process ends would
    // use record schemas, strings and statements that the end of the program destroys under it.
    // So the queue is drained when the application object goes (before main returns), and again
    // at exit for a program without one: an exit handler registered here runs before the
    // destructors of everything made earlier, the record schemas among them.
    static QThreadPool *pool = [] {
        // The app's pool, which a worker batch hands its encoding to, is made first: it is then
        // drained at the end only after the drains below have run.
        (void)AppWorkers::pool();
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(1);
        return threads;
    }();
    static const bool drainedAtTheEnd = [] {
        qAddPostRoutine([] { pool->waitForDone(); });
        std::atexit([] { pool->waitForDone(); });
        return true;
    }();
    Q_UNUSED(drainedAtTheEnd);
    return *pool;
}

ObjectStore &ObjectStore::worker()
{
    if (d->isWorker)
        return *this;
    d->requireOpen();
    if (!d->worker) {
        auto p = std::make_unique<Private>();
        p->name = d->name;
        p->path = d->path;
        p->collections = d->collections;
        p->tables = d->tables;
        p->maxSizeMiB = d->maxSizeMiB;
        p->isWorker = true;
        p->writeGate = d->writeGate;
        p->owner = d->owner;
        p->checkpointQueued = d->checkpointQueued;
        p->connect();
        d->worker.reset(new ObjectStore(std::move(p)));
    }
    return *d->worker;
}

void ObjectStore::Private::queueCheckpoint()
{
    if (checkpointQueued->exchange(true))
        return;
    std::shared_ptr<ObjectStore> store = owner.lock();
    if (!store) {
        *checkpointQueued = false;
        return;
    }
    workerThread().start([store = std::move(store), queued = checkpointQueued] {
        // Cleared first: a commit while this runs asks for the next one.
        *queued = false;
        try {
            if (store->isOpen())
                store->worker().checkpoint();
        } catch (const ObjectStoreError &) {
            // The next commit asks again.
        }
    });
}

void ObjectStore::checkpoint()
{
    d->requireOpen();
    // Passive: readers and writers go on; what they hold back waits for a later checkpoint.
    const int rc = sqlite3_wal_checkpoint_v2(d->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        d->fail(rc, QStringLiteral("Copying the write-ahead log into the database"));
}

void ObjectStore::close()
{
    if (!d->db)
        return;
    if (d->inWrite)
        rollbackWrite();
    if (!d->isWorker) {
        // Work queued on the worker connection finishes first; then that connection closes too.
        workerThread().waitForDone();
        if (d->worker) {
            d->worker->close();
            d->worker.reset();
        }
    }
    for (sqlite3_stmt *statement : std::as_const(d->statements))
        sqlite3_finalize(statement);
    d->statements.clear();
    sqlite3_close_v2(d->db);
    d->db = nullptr;
    if (d->isWorker)
        return;
    auto &instances = openInstances();
    if (instances.value(d->name).get() == this)
        instances.remove(d->name);
}

bool ObjectStore::isOpen() const
{
    return d->db != nullptr;
}

const QString &ObjectStore::name() const
{
    return d->name;
}

QString ObjectStore::filePath() const
{
    return d->path;
}

const OffsetTables &ObjectStore::offsetTables() const
{
    return d->tables;
}

const QList<const SchemaInfo *> &ObjectStore::collections() const
{
    return d->collections;
}

const SchemaInfo *ObjectStore::collectionNamed(const QString &name) const
{
    for (const SchemaInfo *collection : d->collections) {
        if (collection->name() == name)
            return collection;
    }
    return nullptr;
}

const SchemaInfo &ObjectStore::registered(const SchemaInfo &schema) const
{
    d->requireOpen();
    if (!d->collections.contains(&schema))
        throw ObjectStoreError(QStringLiteral("Collection %1 is not registered with this instance").arg(schema.name()),
                               ObjectStoreError::Kind::Argument);
    return schema;
}

bool ObjectStore::inWriteTxn() const
{
    return d->inWrite;
}

namespace {
// The page cache of a write transaction on the worker connection, in KiB: room for every page a
// batch of the whole catalog touches. In the ordinary cache such a batch writes its pages into the
// log one by one as the cache fills and reads some of them back, which took a quarter of its time.
// The room is given back when the transaction ends.
constexpr int batchCacheKiB = 64 * 1024;

// PRAGMA cache_size (pages when positive, KiB when negative); a failure leaves the cache as it was.
void setCacheSize(sqlite3 *db, int size) noexcept
{
    char sql[48];
    std::snprintf(sql, sizeof sql, "PRAGMA cache_size=%d", size);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The write gate this thread holds, if any: a second write transaction on one thread (on either
// connection) would wait for itself.
thread_local const std::mutex *heldWriteGate = nullptr;
} // namespace

void ObjectStore::beginWrite()
{
    d->requireOpen();
    if (d->inWrite || heldWriteGate == d->writeGate.get())
        throw ObjectStoreError(QStringLiteral("Nested write transactions are not allowed."));
    d->writeGate->lock();
    d->gateHeldBefore = heldWriteGate;
    heldWriteGate = d->writeGate.get();
    try {
        d->execUncached("BEGIN IMMEDIATE");
    } catch (...) {
        heldWriteGate = d->gateHeldBefore;
        d->writeGate->unlock();
        throw;
    }
    d->inWrite = true;
    if (d->isWorker)
        setCacheSize(d->db, -batchCacheKiB);
}

void ObjectStore::endWrite() noexcept
{
    if (!d->inWrite)
        return;
    d->inWrite = false;
    if (d->isWorker && d->db) {
        // Back to the connection's own cache, and the batch's pages freed at once.
        setCacheSize(d->db, d->cacheSize);
        sqlite3_db_release_memory(d->db);
    }
    heldWriteGate = d->gateHeldBefore;
    d->writeGate->unlock();
}

void ObjectStore::commitWrite()
{
    d->execUncached("COMMIT");
    endWrite();
}

void ObjectStore::rollbackWrite() noexcept
{
    if (d->db && !sqlite3_get_autocommit(d->db))
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    endWrite();
}

namespace {
void requireWrite(bool inWrite)
{
    if (!inWrite)
        throw ObjectStoreError(QStringLiteral("Write operations need a write transaction."));
}

// The key's bytes when it is ASCII (its UTF-8 as it stands, narrowed into `room`, which lives until
// the step), else nullptr: SQLite then converts its UTF-16, which for ASCII would cost an allocation
// and a conversion per key in the middle of a batch.
const char *asciiKey(const QString &key, std::string &room)
{
    const qsizetype size = key.size();
    const char16_t *units = reinterpret_cast<const char16_t *>(key.constData());
    room.resize(size_t(size));
    for (qsizetype i = 0; i < size; ++i) {
        if (units[i] >= 0x80)
            return nullptr;
        room[size_t(i)] = char(units[i]);
    }
    return room.c_str();
}

} // namespace

QList<qint64> ObjectStore::putObjects(const SchemaInfo &collection, const char *buffer,
                                      const QList<EncodedObject> &objects)
{
    return putEach(collection, objects.size(), [&](qsizetype i, QByteArray &, EncodedObject &object) {
        object = objects.at(i);
        return buffer + object.offset;
    });
}

QList<qint64> ObjectStore::putEach(const SchemaInfo &collection, qsizetype count, const ObjectEncoder &encode)
{
    registered(collection);
    requireWrite(d->inWrite);
    const QString table = quoted(collection.name());
    QString columns = QStringLiteral("id, obj");
    QString values = QStringLiteral("?, ?");
    for (const StoredIndex &index : collection.indexes()) {
        columns += QStringLiteral(", ") + quoted(keyColumn(index));
        values += QStringLiteral(", ?");
    }
    Private::Statement insert(*d,
                              QStringLiteral("INSERT OR REPLACE INTO %1(%2) VALUES(%3)").arg(table, columns, values));
    const QString context = QStringLiteral("Storing into ") + collection.name();
    QByteArray buffer;
    std::vector<std::string> asciiKeys(size_t(collection.indexes().size()));
    QList<qint64> ids;
    ids.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        EncodedObject object;
        const char *bytes = encode(i, buffer, object);
        if (object.id == autoIncrement)
            sqlite3_bind_null(insert.get(), 1);
        else
            sqlite3_bind_int64(insert.get(), 1, object.id);
        sqlite3_bind_blob64(insert.get(), 2, bytes, sqlite3_uint64(object.length), SQLITE_STATIC);
        for (int k = 0; k < object.keys.size(); ++k) {
            // The key stays alive until the step, so SQLite may read it in place.
            const std::optional<QString> &key = object.keys.at(k);
            if (!key)
                sqlite3_bind_null(insert.get(), 3 + k);
            else if (const char *ascii = asciiKey(*key, asciiKeys[size_t(k)]))
                sqlite3_bind_text(insert.get(), 3 + k, ascii, int(key->size()), SQLITE_STATIC);
            else
                sqlite3_bind_text16(insert.get(), 3 + k,
                                    key->isEmpty() ? static_cast<const void *>(u"") : key->constData(),
                                    int(key->size() * 2), SQLITE_STATIC);
        }
        insert.step(context);
        ids.append(object.id == autoIncrement ? sqlite3_last_insert_rowid(d->db) : object.id);
        sqlite3_reset(insert.get());
    }
    return ids;
}

void ObjectStore::readObjects(const SchemaInfo &collection, const ObjectQuery &query,
                              const std::function<void(qint64, const char *, qsizetype)> &visit, qsizetype limit)
{
    registered(collection);
    QString sql = QStringLiteral("SELECT id, obj FROM %1%2 ORDER BY id")
                      .arg(quoted(collection.name()), d->whereClause(collection, query));
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(limit);
    Private::Statement select(*d, sql);
    d->bindQuery(select, 1, collection, query);
    while (select.step(QStringLiteral("Reading ") + collection.name())) {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(select.get(), 1));
        const int size = sqlite3_column_bytes(select.get(), 1);
        visit(sqlite3_column_int64(select.get(), 0), bytes, size);
    }
}

qint64 ObjectStore::countObjects(const SchemaInfo &collection, const ObjectQuery &query)
{
    registered(collection);
    Private::Statement select(
        *d,
        QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(quoted(collection.name()), d->whereClause(collection, query)));
    d->bindQuery(select, 1, collection, query);
    return select.step(QStringLiteral("Counting ") + collection.name()) ? sqlite3_column_int64(select.get(), 0) : 0;
}

qint64 ObjectStore::nextId(const SchemaInfo &collection)
{
    registered(collection);
    // The table's sequence counts every id it has held, the largest stored id those held now
    // (a row put with its own id raises both).
    Private::Statement select(*d,
                              QStringLiteral("SELECT MAX(IFNULL((SELECT seq FROM sqlite_sequence WHERE name = ?), 0), "
                                             "IFNULL((SELECT MAX(id) FROM %1), 0))")
                                  .arg(quoted(collection.name())));
    select.bindText(1, collection.name());
    const qint64 largest = select.step(QStringLiteral("Reading the next id of ") + collection.name())
                               ? sqlite3_column_int64(select.get(), 0)
                               : 0;
    return largest + 1;
}

ObjectStore::StoredExtent ObjectStore::storedExtent(const SchemaInfo &collection, const ObjectQuery &query)
{
    registered(collection);
    Private::Statement select(*d, QStringLiteral("SELECT COUNT(*), TOTAL(LENGTH(obj)) FROM %1%2")
                                      .arg(quoted(collection.name()), d->whereClause(collection, query)));
    d->bindQuery(select, 1, collection, query);
    if (!select.step(QStringLiteral("Measuring ") + collection.name()))
        return {};
    return {sqlite3_column_int64(select.get(), 0), qint64(sqlite3_column_double(select.get(), 1))};
}

qint64 ObjectStore::deleteObjects(const SchemaInfo &collection, const ObjectQuery &query)
{
    registered(collection);
    requireWrite(d->inWrite);
    Private::Statement remove(
        *d, QStringLiteral("DELETE FROM %1%2").arg(quoted(collection.name()), d->whereClause(collection, query)));
    d->bindQuery(remove, 1, collection, query);
    remove.step(QStringLiteral("Deleting from ") + collection.name());
    return sqlite3_changes64(d->db);
}

namespace {

// The collection a caller named, or a failure naming it when this instance has no such collection.
const SchemaInfo *requireRegistered(const SchemaInfo *collection, const QString &name)
{
    if (!collection)
        throw ObjectStoreError(QStringLiteral("Collection %1 is not registered with this instance").arg(name),
                               ObjectStoreError::Kind::Argument);
    return collection;
}

} // namespace

void ObjectStore::recreateCollections(const QStringList &names)
{
    writeTxn([&] {
        for (const QString &name : names) {
            const SchemaInfo *collection = requireRegistered(collectionNamed(name), name);
            d->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(name)));
            d->prepareTable(*collection);
        }
    });
}

void ObjectStore::clearCollections(const QStringList &names)
{
    writeTxn([&] {
        for (const QString &name : names) {
            const SchemaInfo *collection = requireRegistered(collectionNamed(name), name);
            deleteObjects(*collection, ObjectQuery::all());
        }
    });
}
