#include "data/repositories/local/catalog/catalog_path_resolver.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// One resolver serves a whole sync: what it remembers of a directory must never let a link
// met later through that directory lead outside the data folder.
class TestCatalogPathResolver : public QObject {
    Q_OBJECT

private slots:
    void linksAreRefusedAfterTheirDirectoryWasResolved()
    {
        QTemporaryDir outside;
        QTemporaryDir data;
        QDir folder(data.path());
        QVERIFY(folder.mkpath(QStringLiteral("products/routers")));
        QFile secret(outside.filePath(QStringLiteral("secret.png")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.close();
        QVERIFY(QFile::link(outside.path(), folder.filePath(QStringLiteral("products/escape"))));
        QVERIFY(QFile::link(secret.fileName(), folder.filePath(QStringLiteral("products/routers/leak.png"))));
        QFile own(folder.filePath(QStringLiteral("products/routers/own.png")));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.close();
        QVERIFY(QFile::link(own.fileName(), folder.filePath(QStringLiteral("products/routers/alias.png"))));

        struct Step {
            QStringList components;
            bool allowed;
        };
        const QList<Step> steps = {
            {{"products", "routers", "a.png"}, true},
            {{"products", "routers", "leak.png"}, false}, // a link to a file outside
            {{"products", "routers", "alias.png"}, true}, // a link that stays inside
            {{"products", "escape", "a.png"}, false},     // a directory linked outside
            {{"products", "escape", "b.png"}, false},     // ... also once remembered
            {{"products", "new", "a.png"}, true},         // a directory not made yet
            {{"products", "routers", ".."}, false},
            {{"products", "routers", "a\\b.png"}, false},
        };
        CatalogPathResolver paths(data.path());
        for (const Step &step : steps) {
            const auto path = paths.inside(step.components);
            QVERIFY2(path.has_value() == step.allowed, qPrintable(step.components.join('/')));
            if (path)
                QCOMPARE(*path, folder.filePath(step.components.join('/')));
        }
    }

    // However the folder is spelled, a resolver gives the very path (or refusal) that the
    // single-path check gives, for the same components in a row.
    void givesTheSinglePathCheckResult_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << QString();
        QTest::newRow("trailing separator") << QStringLiteral("/");
        QTest::newRow("doubled separators") << QStringLiteral("//");
        QTest::newRow("dot segments") << QStringLiteral("/./sub/../");
        QTest::newRow("relative") << QStringLiteral("rel");
        QTest::newRow("current directory") << QStringLiteral(".");
        QTest::newRow("root") << QStringLiteral("/root-only");
    }

    void givesTheSinglePathCheckResult()
    {
        QFETCH(QString, folder);
        QTemporaryDir data;
        QDir dir(data.path());
        QVERIFY(dir.mkpath(QStringLiteral("rel/products/routers")));
        QVERIFY(dir.mkpath(QStringLiteral("sub")));
        // A relative folder and the current directory are taken from the temporary folder.
        const QString previous = QDir::currentPath();
        const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
        QVERIFY(QDir::setCurrent(data.path()));
        if (folder == QLatin1String("/root-only"))
            folder = QStringLiteral("/");
        else if (!folder.startsWith(QLatin1String("rel")) && folder != QLatin1String("."))
            folder = data.path() + folder;
        const QList<QStringList> steps = {
            {"products", "routers", "a.png"},
            {"products", "routers", "b.png"},
            {"products", "switches", "c.png"},
            {"products", "routers", "..."},
            {"products", ".", "a.png"},
            {"products", "", "a.png"},
            {"a.png"},
            {},
            {"products", "C:", "a.png"},
        };
        CatalogPathResolver paths(folder);
        for (const QStringList &components : steps)
            QCOMPARE(paths.inside(components), CatalogPathResolver::insideOnce(folder, components));
    }

    void noFolderGivesNoPath()
    {
        CatalogPathResolver paths{QString()};
        QCOMPARE(paths.inside({QStringLiteral("products"), QStringLiteral("a.png")}), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestCatalogPathResolver)
#include "test_catalog_path_resolver.moc"
