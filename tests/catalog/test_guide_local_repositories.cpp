/*
 * Tests the local repositories of CLI guides, GUI guides and datasheets, together with the
 * products kept in the same database, and the rule that turns a section's location into a path
 * under the data folder. Guides are saved, found by guide id, replaced and removed through calls
 * awaited one by one. One test feeds bytes to a storage schema directly, and the path tests use
 * temporary folders in place of stored records. The database is opened before each test and its
 * records are cleared while it is still open.
 */
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/repositories/local/catalog/catalog_local_path.h"
#include "data/repositories/local/catalog/cli_guide_local_repository.h"
#include "data/repositories/local/catalog/datasheet_local_repository.h"
#include "data/repositories/local/catalog/gui_guide_local_repository.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_reader.h"
#include "data/store/object_store.h"
#include "data/store/offset_tables.h"

#include "test_support.h"
#include "temporary_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a guide whose two sections differ in what they hold: the first has paths and a date, the
// second has neither. A round trip therefore covers both filled and absent fields.
CLIGuideLocalModelV2 cliGuide(const QString &guideId, const QString &section)
{
    CLIGuideLocalModelV2 guide;
    guide.guideId = guideId;
    guide.details.guideTitle = QStringLiteral("Switch CLI");
    CLISectionDataLocalModelV2 first;
    first.sectionname = section;
    first.sequence = QStringLiteral("1");
    // The blanks around the path are part of the test value: the round trip expects them back, so
    // storing must not trim.
    first.contentHtmlPath = QStringLiteral(" uploads/cli/m1/intro.html ");
    first.localContentPath = QStringLiteral("/data/guides/cli/m1/intro.html");
    first.updateDate = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    CLISectionDataLocalModelV2 second;
    second.sectionname = QStringLiteral("VLAN");
    // Present but empty, while contentPdf is left absent; the store has to keep the two apart.
    second.content = QString();
    guide.sections = {first, second};
    return guide;
}

} // namespace

class TestGuideLocalRepositories final : public QObject {
    Q_OBJECT

private:
    TemporaryDatabase m_dir;

private slots:
    void init() { m_dir.open(); }

    void cleanup()
    {
        // Each kind is cleared by its own repository, as clearing one leaves the others alone, and
        // all before the database is closed.
        TestSupport::await(DatasheetLocalRepository().clearAll());
        TestSupport::await(CLIGuideLocalRepository().clearAll());
        TestSupport::await(GUIGuideLocalRepository().clearAll());
        TestSupport::await(ProductsLocalRepository().clearAll());
        m_dir.close();
    }

    void guideRoundTripsAndIsReplacedByGuideId()
    {
        CLIGuideLocalRepository repository;
        QVERIFY(TestSupport::await(repository.all()).isEmpty());
        const auto original = cliGuide(QStringLiteral("M-1"), QStringLiteral("Intro"));
        TestSupport::await(repository.save(original));
        const auto stored = TestSupport::await(repository.byGuideId(QStringLiteral("M-1")));
        QVERIFY(stored);
        // The store gives the saved record an id of its own, so the original's id is copied in
        // before the two are compared as a whole.
        QCOMPARE(stored->copyWith([&](auto &r) { r.id = original.id; }), original);
        // Both sides are turned to UTC, so what is compared is the moment itself, whatever time
        // zone the stored date comes back in.
        QCOMPARE(stored->sections.at(0).updateDate->toUTC(), original.sections.at(0).updateDate->toUTC());
        QVERIFY(stored->sections.at(1).content && !stored->sections.at(1).contentPdf);

        TestSupport::await(repository.save(cliGuide(QStringLiteral("M-1"), QStringLiteral("New"))));
        const auto all = TestSupport::await(repository.all());
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.at(0).sections.at(0).sectionname, QStringLiteral("New"));
        // Saving under the same guide id leaves one record with the new section name, but under a
        // new id. An id kept from before the save no longer points to the guide.
        QVERIFY(all.at(0).id != stored->id);

        // No record has this id, so the removal changes nothing; the empty transaction after it
        // does not either, and one guide is left.
        TestSupport::await(repository.remove(all.at(0).id + 100));
        TestSupport::await(repository.emptyTransaction());
        QCOMPARE(TestSupport::await(repository.all()).size(), 1);
        TestSupport::await(repository.remove(all.at(0).id));
        QVERIFY(!TestSupport::await(repository.byGuideId(QStringLiteral("M-1"))));
    }

    void existsComparesTheWholeGuideId_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("exists");
        QTest::newRow("same") << QStringLiteral("M-1") << true;
        // A different case or a trailing blank makes it another guide: ids are neither folded nor
        // trimmed.
        QTest::newRow("case") << QStringLiteral("m-1") << false;
        QTest::newRow("trailing blank") << QStringLiteral("M-1 ") << false;
        QTest::newRow("not stored") << QStringLiteral("M-2") << false;
    }

    void existsComparesTheWholeGuideId()
    {
        QFETCH(QString, asked);
        QFETCH(bool, exists);
        DatasheetLocalRepository repository;
        DatasheetLocalModelV2 sheet;
        sheet.guideId = QStringLiteral("M-1");
        TestSupport::await(repository.save(sheet));
        QCOMPARE(TestSupport::await(repository.exists(asked)), exists);
        // The lookup must agree with exists() for every row, so the two cannot follow different
        // matching rules.
        QCOMPARE(TestSupport::await(repository.byGuideId(asked)).has_value(), exists);
    }

    void clearAllEmptiesOneKindOnly()
    {
        GUIGuideLocalModelV2 gui;
        gui.guideId = QStringLiteral("M-1");
        DatasheetLocalModelV2 sheet;
        sheet.guideId = QStringLiteral("M-1");
        ProductLocalModelV2 product;
        product.modelId = QStringLiteral("M-1");
        // The four records share the id M-1, so a clearing that went by id instead of by kind
        // would show up in the counts.
        TestSupport::await(GUIGuideLocalRepository().save(gui));
        TestSupport::await(DatasheetLocalRepository().save(sheet));
        TestSupport::await(CLIGuideLocalRepository().save(cliGuide(QStringLiteral("M-1"), {})));
        TestSupport::await(ProductsLocalRepository().saveProductLocalModelV2(product));

        TestSupport::await(GUIGuideLocalRepository().clearAll());
        QVERIFY(TestSupport::await(GUIGuideLocalRepository().all()).isEmpty());
        QCOMPARE(TestSupport::await(DatasheetLocalRepository().all()).size(), 1);
        QCOMPARE(TestSupport::await(CLIGuideLocalRepository().all()).size(), 1);
        QCOMPARE(TestSupport::await(ProductsLocalRepository().getAllProductsV2()).size(), 1);

        // Products and open orders are cleared without touching the guides.
        TestSupport::await(ProductsLocalRepository().clearAll());
        QCOMPARE(TestSupport::await(DatasheetLocalRepository().all()).size(), 1);
    }

    void missingValuesReadAsTheDefaults()
    {
        const QByteArray empty = QByteArray::fromHex("0200");
        const auto &schema = GUIGuideLocalModelV2::storeSchema();
        // The id 7 is handed in by the caller and comes back in the record. The other fields must
        // be readable with no stored value: empty text, default details, no sections, and a date
        // at the epoch.
        const auto read =
            schema.deserialize(7, ObjectReader(empty.constData(), empty.size()), OffsetTables::compact({&schema}));
        QCOMPARE(read.id, 7);
        QCOMPARE(read.guideId, QString());
        QCOMPARE(read.details, GUIDetailsLocalModelV2{});
        QVERIFY(read.sections.isEmpty());
        QCOMPARE(read.updatedAt.toMSecsSinceEpoch(), 0);
    }

    void repositoryMadeWithoutADatabaseFails()
    {
        m_dir.close();
        // Made while the database is closed, it goes on failing after the reopening, for reads and
        // for clearing alike.
        DatasheetLocalRepository orphan;
        m_dir.open();
        QVERIFY(TestSupport::failureOf(orphan.exists(QStringLiteral("M-1"))));
        QVERIFY(TestSupport::failureOf(orphan.clearAll()));
    }

    void sectionPathsStayInsideTheDataFolder_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected"); // relative to the data folder; empty: refused
        // The first component is replaced by "guides": "uploads/cli/m1/intro.html" becomes
        // "guides/cli/m1/intro.html".
        QTest::newRow("plain") << QStringLiteral("uploads/cli/m1/intro.html")
                               << QStringLiteral("guides/cli/m1/intro.html");
        QTest::newRow("trimmed") << QStringLiteral("  uploads/a.html \n") << QStringLiteral("guides/a.html");
        // Before the leading slash stands an empty first component. That is the one replaced, so
        // "uploads" stays in the result.
        QTest::newRow("leading slash") << QStringLiteral("/uploads/a.html") << QStringLiteral("guides/uploads/a.html");
        // Once the first component is taken off, nothing is left to name a file, so the location
        // is refused.
        QTest::newRow("single component") << QStringLiteral("intro.html") << QString();
        QTest::newRow("blank") << QStringLiteral("   ") << QString();
        QTest::newRow("parent") << QStringLiteral("uploads/../../../etc/passwd") << QString();
        // Refused although it would not leave the folder: a dot component is not resolved, and
        // neither are the empty ones in the rows below.
        QTest::newRow("dot") << QStringLiteral("uploads/./a.html") << QString();
        QTest::newRow("empty component") << QStringLiteral("uploads/cli//a.html") << QString();
        QTest::newRow("trailing slash") << QStringLiteral("uploads/cli/") << QString();
        QTest::newRow("backslash") << QStringLiteral("uploads/..\\..\\a.html") << QString();
        QTest::newRow("drive") << QStringLiteral("uploads/C:/a.html") << QString();
        // The text of this path is harmless; it is refused because "escape" is a link to a folder
        // outside the data folder.
        QTest::newRow("through a link") << QStringLiteral("uploads/escape/a.html") << QString();
    }

    void sectionPathsStayInsideTheDataFolder()
    {
        QFETCH(QString, location);
        QFETCH(QString, expected);
        QTemporaryDir outside;
        QTemporaryDir data;
        // The guides folder has to exist first, as the link is placed inside it.
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("guides")));
        QVERIFY(QFile::link(outside.path(), data.filePath(QStringLiteral("guides/escape"))));

        const auto path = CatalogLocalPath::guideSectionPath(data.path(), location);
        if (expected.isEmpty())
            QCOMPARE(path, std::nullopt);
        else
            QCOMPARE(path, std::optional<QString>(data.filePath(expected)));
    }
};

QTEST_GUILESS_MAIN(TestGuideLocalRepositories)
#include "test_guide_local_repositories.moc"
