// Many fetched products converted side by side in parts give what converting them one by one in
// order gives: the same records in the same order with each product's own guide flags, and on a
// product that cannot be converted, the records of the products before it and its failure.
#include "controllers/catalog_product_converter.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/catalog/product_remote_model.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/local/catalog/catalog_path_resolver.h"
#include "functions/product_priority_order.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Each table-driven test works out the expected result in a plain, slow way inside the test and
// compares the converter's answer with it, so a new row needs only input and no expected value,
// except for the index of a broken product.
class TestCatalogProductConverter : public QObject {
    Q_OBJECT

private slots:
    void partsGiveWhatOneByOneGives_data();
    void partsGiveWhatOneByOneGives();
    void catalogOrderInPlaceIsTheStableSort_data();
    void catalogOrderInPlaceIsTheStableSort();
    void imageFileTakesTheLastSegment_data();
    void imageFileTakesTheLastSegment();
    void hardwareSpecificationReadsAsTheJsonReaderDoes_data();
    void hardwareSpecificationReadsAsTheJsonReaderDoes();
    void softwareEntriesKeepEachTextInItsOwnField();
};

namespace {

// Used as text for building addresses; no server is started by these tests.
const QString webBase = QStringLiteral("http://127.0.0.1:8080/files");

// Makes product i with values that depend on i, so a record in the wrong place shows. For i = 4
// the category is "Routers 1" and the specification is ["4 ports"]. A broken product has a
// specification that is neither blank nor a list, which the converter refuses with a
// ReplyFormatError.
ProductRemoteModel fetched(int i, bool broken)
{
    ProductRemoteModel product;
    product.modelId = QStringLiteral("vx-%1").arg(i);
    product.category = QStringLiteral("Routers %1").arg(i % 3);
    product.image = QStringLiteral("/media/vx-%1.png").arg(i);
    product.uaeStock = QString::number(i);
    product.hardwareSpecification = broken ? QStringLiteral("not a list") : QStringLiteral(R"(["%1 ports"])").arg(i);
    return product;
}

} // namespace

void TestCatalogProductConverter::partsGiveWhatOneByOneGives_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("broken"); // the product that cannot be converted, or -1
    QTest::newRow("none") << 0 << -1;
    QTest::newRow("one part") << 5 << -1;
    QTest::newRow("many parts") << 2000 << -1;
    // Index 3 fails, so products 0 to 2 are expected along with the error.
    QTest::newRow("failure in the first part") << 2000 << 3;
    // Parts after the failing one may have been converted by then, yet their records must be left
    // out: the result ends with product 1699.
    QTest::newRow("failure in a late part, parts after it too") << 2000 << 1700;
}

void TestCatalogProductConverter::partsGiveWhatOneByOneGives()
{
    QFETCH(int, count);
    QFETCH(int, broken);
    QTemporaryDir data;
    QList<ProductRemoteModel> products;
    QList<CatalogProductConverter::GuideFlags> flags;
    for (int i = 0; i < count; ++i) {
        products.append(fetched(i, i == broken));
        CatalogProductConverter::GuideFlags productFlags;
        // The two cycles make neighbouring products differ in at least one flag: none for 0,
        // datasheet for 1, GUI for 2, both for 5. A part that reads its flags one place off is
        // noticed.
        productFlags.hasDatasheet = i % 2 == 1;
        productFlags.hasGUI = i % 3 == 2;
        flags.append(productFlags);
    }
    // The list is now one shorter than the products. Product 1999 would have had a datasheet, so
    // in the long rows it shows whether the missing entry reads as no flags.
    if (!flags.isEmpty())
        flags.removeLast(); // past the end of the flags, none are set

    QList<ProductLocalModelV2> expected;
    std::string expectedError;
    CatalogPathResolver paths(data.path());
    // The first failure ends the loop, so expected keeps the records before the broken product and
    // expectedError its message.
    try {
        for (int i = 0; i < count; ++i)
            expected.append(CatalogProductConverter::toLocalModel(products.at(i), paths, webBase, flags.value(i)));
    } catch (const ReplyFormatError &error) {
        expectedError = error.what();
    }
    // Checks the test data itself: a failure has to occur exactly in the rows that name a broken
    // product.
    QCOMPARE(expectedError.empty(), broken < 0);

    const CatalogProductConverter::ConvertedProducts converted =
        CatalogProductConverter::toLocalModels(products, flags, data.path(), webBase);
    QCOMPARE(converted.error, expectedError);
    QCOMPARE(converted.records.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // A copy, because serverUpdatedAt may differ between the two conversions. It only has to
        // be set, and is then made equal so that the whole records can be compared.
        ProductLocalModelV2 record = converted.records.at(i);
        QVERIFY(record.serverUpdatedAt.has_value());
        record.serverUpdatedAt = expected.at(i).serverUpdatedAt;
        // These fields are compared on their own first because QCOMPARE prints both values, while
        // the check of the whole record just says that something differs.
        QCOMPARE(record.modelId, expected.at(i).modelId);
        QCOMPARE(record.hasDatasheet, expected.at(i).hasDatasheet);
        QCOMPARE(record.savedImagePath, expected.at(i).savedImagePath);
        QVERIFY(record == expected.at(i));
    }
}

void TestCatalogProductConverter::catalogOrderInPlaceIsTheStableSort_data()
{
    // Each product's filter priority; "-" for a product without a filter, "" for one without a
    // priority.
    QTest::addColumn<QStringList>("priorities");
    QTest::newRow("none") << QStringList();
    QTest::newRow("in order") << QStringList{"1", "1.2", "2", "10"};
    QTest::newRow("reversed") << QStringList{"10", "2", "1.2", "1"};
    // Where the order takes "2" and "2.0" as equal, the products must come out as 1, 3, 5, 0, 2, 4
    // by their original index.
    QTest::newRow("equal ones keep their order") << QStringList{"2", "1", "2.0", "1.0", "2", "1"};
    QTest::newRow("without filter or priority first") << QStringList{"3", "-", "1", "", "0", "-"};
    QTest::newRow("leading zeros, empty and zero segments, letters")
        << QStringList{"01.2", "1.02", "1..2",  "1.",   ".1",   "1.0.0.5", "001", "b",    "B.2",
                       "a.10", "a.9",  "1.0.0", "10.0", "9.99", "0.0",     "00",  "1.2.", "1.2.0.0"};
    QStringList many;
    // The pairs repeat every 13 * 17 = 221 products, so each priority occurs 13 or 14 times among
    // the 3000 and many equal ones have to keep their order. Product 1 gets "7.14" and product 2
    // gets "1.11".
    for (int i = 0; i < 3000; ++i)
        many.append(QStringLiteral("%1.%2").arg(i * 7 % 13).arg(i * 31 % 17));
    QTest::newRow("many, in long and short cycles") << many;
}

void TestCatalogProductConverter::catalogOrderInPlaceIsTheStableSort()
{
    QFETCH(QStringList, priorities);
    QList<ProductLocalModelV2> products;
    for (qsizetype i = 0; i < priorities.size(); ++i) {
        ProductLocalModelV2 product;
        // The id holds the original position, which tells products of equal priority apart.
        product.modelId = QStringLiteral("vx-%1").arg(i);
        if (priorities.at(i) != QLatin1String("-")) {
            // Creates a filter that has no priority yet, which is the case the empty text stands
            // for; "-" leaves the product without a filter.
            product.filter.emplace();
            if (!priorities.at(i).isEmpty())
                product.filter->priority = priorities.at(i);
        }
        products.append(product);
    }
    QList<ProductLocalModelV2> expected = products;
    // The reference result: the same comparison with the library's stable sort, on a copy taken
    // before the converter reorders the products.
    std::stable_sort(expected.begin(), expected.end(), ProductPriorityOrder::lessThan);

    CatalogProductConverter::sortByPriority(products);
    // Equal sizes are needed before the loop reads both lists by index. The ids are unique, so
    // matching ids fix the whole order.
    QCOMPARE(products.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(products.at(i).modelId, expected.at(i).modelId);
}

void TestCatalogProductConverter::imageFileTakesTheLastSegment_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("image");
    // The expected file is vx-1.png in the folder switches under products: the other parts of the
    // web path are dropped and the category is lower-cased.
    QTest::newRow("web path") << "Switches"
                              << "/media/products/switches/vx-1.png";
    QTest::newRow("back slashes") << " Routers "
                                  << "media\\products\\vx-2.png ";
    QTest::newRow("mixed, doubled and trailing separators") << "Cameras"
                                                            << "a//b\\/c.png//\\";
    QTest::newRow("one segment") << "Power"
                                 << "vx-3.png";
    // No segment is left after the split, so there is no file, just as for a blank image or
    // category.
    QTest::newRow("separators only") << "Power"
                                     << "/\\/";
    QTest::newRow("blank image") << "Power"
                                 << "   ";
    QTest::newRow("blank category") << "  "
                                    << "/a.png";
    // Trimming applies to the whole text and not to a segment, so the blank before the b stays in
    // the name.
    QTest::newRow("segment with inner blanks") << "Power"
                                               << "/a/ b c.png";
    QTest::newRow("drive letter") << "Power"
                                  << "/x/C:evil.png";
    // The rule asks for a letter from A to Z before the colon, so neither the digit here nor the
    // accented letter in the next row is refused.
    QTest::newRow("not a drive letter") << "Power"
                                        << "/x/1:fine.png";
    QTest::newRow("non-ASCII letter and colon") << "Power"
                                                << "/x/\u00e9:fine.png";
    // The drive rule lets this name pass, so the expected value is whatever insideOnce decides;
    // the same goes for the category "../.." below.
    QTest::newRow("dots") << "Power"
                          << "/x/..";
    QTest::newRow("category leaving the folder") << "../.."
                                                 << "/a.png";
    QTest::newRow("category with a drive letter") << "d:data"
                                                  << "/a.png";
}

void TestCatalogProductConverter::imageFileTakesTheLastSegment()
{
    QFETCH(QString, category);
    QFETCH(QString, image);
    QTemporaryDir data;
    CatalogPathResolver paths(data.path());

    // The rule as first written: split at either separator, empty segments dropped, the last kept.
    std::optional<QString> expected;
    const QString trimmedImage = image.trimmed();
    const QString trimmedCategory = category.trimmed();
    const QStringList segments = trimmedImage.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    // A component that starts with a drive letter and its colon is refused.
    const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // True for a component that does not begin like a drive: "C:evil.png" is refused and
    // "1:fine.png" is accepted.
    const auto driveFree = [&](const QString &component) { return !drive.match(component).hasMatch(); };
    // The empty checks come first because last() must not be called on an empty list. The category
    // is tested in lower case, the form in which it is used.
    if (!trimmedImage.isEmpty() && !trimmedCategory.isEmpty() && !segments.isEmpty() && driveFree(segments.last())
        && driveFree(trimmedCategory.toLower()))
        expected = CatalogPathResolver::insideOnce(
            data.path(), {QStringLiteral("products"), trimmedCategory.toLower(), segments.last()});

    // The converter goes through a resolver object and the expected value through the static
    // function, so the two ways have to agree, also on giving no path.
    QCOMPARE(CatalogProductConverter::imagePath(paths, category, image), expected);
}

void TestCatalogProductConverter::hardwareSpecificationReadsAsTheJsonReaderDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain list") << R"(["24 ports", "Fanless", "Power: 25 W"])";
    // In a raw literal the backslashes are part of the text, so this is a list with escaped quotes
    // that becomes readable once they are removed.
    QTest::newRow("escaped quotes as sent") << R"([\"24 ports\", \"Fanless\"])";
    QTest::newRow("blanks everywhere") << " \t\r\n[ \n\"a\" \t, \"b\"\r\n ] \n";
    QTest::newRow("empty list") << "[]";
    QTest::newRow("empty text in the list") << R"(["", "x"])";
    // The escape in the last entry loses its backslash like any other, so the expected text is
    // "u00e9" and not the accented letter.
    QTest::newRow("non-ASCII") << QString::fromUtf8(R"(["Größe 5 µm", "日本", "\u00e9"])");
    QTest::newRow("pair of surrogates") << QString::fromUtf8(R"(["🙂"])");
    // The expected value passes through UTF-8, which cannot carry half a pair unchanged, so the
    // converter has to give the same substitute.
    QTest::newRow("lone surrogate") << QStringLiteral("[\"a") + QChar(0xD800) + QStringLiteral("\"]");
    QTest::newRow("tab inside a text") << "[\"a\tb\"]";
    QTest::newRow("unicode escape without its backslash") << R"(["u0041"])";
    QTest::newRow("blank") << "  \n ";
    QTest::newRow("not a list") << "not a list";
    QTest::newRow("object") << R"({"a": "b"})";
    QTest::newRow("number in the list") << R"(["a", 5])";
    QTest::newRow("null in the list") << R"([null])";
    QTest::newRow("nested list") << R"([["a"]])";
    QTest::newRow("trailing comma") << R"(["a",])";
    QTest::newRow("missing comma") << R"(["a" "b"])";
    QTest::newRow("unclosed text") << R"(["a)";
    QTest::newRow("unclosed list") << R"(["a")";
    QTest::newRow("something after the list") << R"(["a"] x)";
    QTest::newRow("two lists") << R"(["a"]["b"])";
    // A no-break space counts as blank for trimmed() but not for JSON, so the text is not blank
    // and the reader refuses it.
    QTest::newRow("blank other than JSON's") << QStringLiteral("\u00a0[\"a\"]");
}

void TestCatalogProductConverter::hardwareSpecificationReadsAsTheJsonReaderDoes()
{
    QFETCH(QString, text);
    // The rule as first written: blank gives none, else the text without backslashes through the
    // JSON reader, which must give a list of texts.
    std::optional<QStringList> expected;
    if (text.trimmed().isEmpty()) {
        // Blank gives an empty list, which is a result, unlike the none that stands for a refused
        // text.
        expected = QStringList();
    } else {
        QString cleaned = text;
        cleaned.remove(QLatin1Char('\\'));
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(cleaned.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && document.isArray()) {
            QStringList list;
            for (const QJsonValue &entry : document.array()) {
                if (!entry.isString()) {
                    // Emptying the list makes the size check below fail: for ["a", 5] it has 0
                    // entries against 2, so nothing is expected. For [] both sizes are 0 and the
                    // empty list is accepted.
                    list.clear();
                    break;
                }
                list.append(entry.toString());
            }
            if (list.size() == document.array().size())
                expected = list;
        }
    }

    // Stays none when the converter throws ReplyFormatError, which matches the none of a refused
    // text above. An exception of another type would not be caught here.
    std::optional<QStringList> read;
    try {
        read = CatalogProductConverter::hardwareSpecification(text);
    } catch (const ReplyFormatError &) {
    }
    QCOMPARE(read, expected);
}

void TestCatalogProductConverter::softwareEntriesKeepEachTextInItsOwnField()
{
    QTemporaryDir data;
    CatalogPathResolver paths(data.path());
    ProductRemoteModel product = fetched(1, false);
    // The values are given by position and are all different within the first entry, so two fields
    // swapped on the way to the local model are noticed.
    product.softwareSpecification = QList<SoftwareSpecificationRemoteModel>{
        {QStringLiteral("7"), QStringLiteral("Switches"), QStringLiteral("S1"), QStringLiteral("heading"),
         QStringLiteral("[\"a\"]"), QStringLiteral("2")},
        {QStringLiteral("8"), QString(), QString(), QString(), QString(), QStringLiteral("3")}};

    const ProductLocalModelV2 stored = CatalogProductConverter::toLocalModel(product, paths, webBase, {});
    // Both the presence of the list and its size are checked before at() reads from it.
    QVERIFY(stored.softwareSpecification);
    QCOMPARE(stored.softwareSpecification->size(), 2);
    const SoftwareSpecificationLocalModel &first = stored.softwareSpecification->at(0);
    QCOMPARE(first.id, std::optional<QString>(QStringLiteral("7")));
    QCOMPARE(first.mainCategory, std::optional<QString>(QStringLiteral("Switches")));
    QCOMPARE(first.series, std::optional<QString>(QStringLiteral("S1")));
    QCOMPARE(first.type, std::optional<QString>(QStringLiteral("heading")));
    // The data remains the text as it was sent and is not taken apart into a list, unlike the
    // hardware specification.
    QCOMPARE(first.data, std::optional<QString>(QStringLiteral("[\"a\"]")));
    QCOMPARE(first.sequence, std::optional<QString>(QStringLiteral("2")));
    // An empty text of the reply is kept as an empty text, not as none.
    QCOMPARE(stored.softwareSpecification->at(1).mainCategory, std::optional<QString>(QString()));
}

// Needs no display, as the tests work on plain records and paths.
QTEST_GUILESS_MAIN(TestCatalogProductConverter)
#include "test_catalog_product_converter.moc"
