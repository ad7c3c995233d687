// The in-memory catalog keeps its products encoded and decodes them when read: what goes in must
// come back equal, in its place, through every way of reading it.
#include "data/models/entities/products_catalog_map.h"

#include "data/store/object_store.h"
#include "data/store/object_store_error.h"
#include "data/store/offset_tables.h"

#include <QtTest>

namespace {

// The texts are derived from the model id, so products mixed up on reading differ in more than one
// place: "vx-1" gets the partcode "VX-1" and the image "/media/vx-1.png". The optional properties
// stay absent.
ProductLocalModelV2 catalogMapProduct(const QString &modelId)
{
    ProductLocalModelV2 p;
    p.modelId = modelId;
    p.partcode = modelId.toUpper();
    p.webImageUrl = QStringLiteral("/media/%1.png").arg(modelId);
    return p;
}

// Every property set, with nested records and lists.
ProductLocalModelV2 fullCatalogMapProduct()
{
    ProductLocalModelV2 p = catalogMapProduct(QStringLiteral("vx-full"));
    p.id = 4711;
    p.hasCLI = true;
    p.hasDatasheet = true;
    p.onelineDescription = QStringLiteral("Managed switch, 24 ports");
    p.productId = QStringLiteral("100042");
    p.category = QStringLiteral("Switch");
    p.subCategory = QStringLiteral("Switch Series 3");
    p.chinaStock = QStringLiteral("40");
    p.uaeStock = QStringLiteral("0");
    p.savedImagePath = QStringLiteral("/data/products/Switch/vx-full.png");
    // The middle entry holds no text and must still keep its place between the other two.
    p.hardwareSpecification = QStringList{QStringLiteral("24 ports"), QString(), QStringLiteral("Fanless")};
    ProductFilterLocalModel filter;
    filter.priority = QStringLiteral("1.3.9");
    filter.series = QStringLiteral("Switch Series 3");
    filter.speed = QStringList{QStringLiteral("1G"), QStringLiteral("10G")};
    p.filter = filter;
    SoftwareSpecificationLocalModel spec;
    spec.type = QStringLiteral("heading2");
    spec.data = QStringLiteral("Management");
    // The second specification has nothing set; a list must keep such an entry rather than drop
    // it.
    p.softwareSpecification = QList<SoftwareSpecificationLocalModel>{spec, SoftwareSpecificationLocalModel{}};
    StockColorLocalModel colour;
    colour.green = QStringLiteral("50");
    p.stockColor = colour;
    ProductLevelPriceSinglePriceLocalModel usd;
    usd.currency = QStringLiteral("usd");
    usd.l1 = QStringLiteral("99.50");
    ProductLevelPriceLocalModel level;
    level.country = QStringLiteral("uae");
    // The same price stands here twice, as equal entries of a list must both survive.
    level.prices = {usd, usd};
    ProductPriceV2LocalModel price;
    price.levelPrice = {level};
    p.priceV2 = price;
    p.productHistory = QStringList{QStringLiteral("previous model")};
    // The instant carries 123456 microseconds past the second, so keeping it in milliseconds would
    // lose the last 456 and fail the comparison. The server's time below is given in milliseconds
    // only.
    p.updatedAt = MicroDateTime::fromMicrosSinceEpoch(1'767'225'600'123'456LL);
    p.serverUpdatedAt = QDateTime::fromMSecsSinceEpoch(1'767'225'600'789LL);
    return p;
}

// Adds a chosen id to the plain product, for tests in which the id counts as part of the encoded
// object.
ProductLocalModelV2 storedCatalogMapProduct(const QString &modelId, qint64 id)
{
    ProductLocalModelV2 p = catalogMapProduct(modelId);
    p.id = id;
    return p;
}

// The tables of a store whose product slots lie elsewhere than the catalog's own.
OffsetTables movedProductSlots()
{
    // Every slot of the compact table is shifted by the same 8, so the properties keep their order
    // and spacing but none is found where the compact table would look for it. Reading such an
    // object with the wrong table therefore gives wrong values.
    const auto &schema = ProductLocalModelV2::storeSchema();
    OffsetTables tables = OffsetTables::compact({&schema});
    QList<int> moved = OffsetTables::compactTable(schema);
    for (int &slot : moved)
        slot += 8;
    tables.set(schema, moved);
    return tables;
}

} // namespace

// Each test builds its own catalogs from the helpers above, so no state passes from one to the
// next. Many of them reach the same content along two paths, for example inserting one by one and
// all at once, and then compare the two catalogs as a whole as well as by keys, values or size.
class TestProductsCatalogMap : public QObject {
    Q_OBJECT

private slots:
    void readsBackWhatWasInserted_data()
    {
        QTest::addColumn<ProductLocalModelV2>("product");
        QTest::newRow("only the required texts") << catalogMapProduct(QStringLiteral("vx-1"));
        QTest::newRow("every property") << fullCatalogMapProduct();

        // The counterpart of the first row: there the optional properties are absent, here they
        // are set to empty values. A catalog that treated empty as absent would pass that row and
        // fail this one.
        ProductLocalModelV2 empty = catalogMapProduct(QStringLiteral("vx-empty"));
        empty.onelineDescription = QString();
        empty.hardwareSpecification = QStringList{};
        empty.softwareSpecification = QList<SoftwareSpecificationLocalModel>{};
        empty.filter = ProductFilterLocalModel{};
        empty.priceV2 = ProductPriceV2LocalModel{};
        QTest::newRow("empty but present") << empty;

        ProductLocalModelV2 wide = catalogMapProduct(QStringLiteral("vx-wide"));
        // Mixes letters that need one, two, three and four bytes in UTF-8; the last takes two
        // QChars, so a length counted in the wrong unit would cut or overrun the text.
        wide.onelineDescription = QStringLiteral("Schalter für Büros, 交换机, \U0001F4E6 boxed");
        wide.partcode = QString(300, QChar(u'é')); // longer than a shared text block's share
        wide.uaeStockUpdatedBy = QString(4000, QLatin1Char('x'));
        QTest::newRow("non-ASCII and long texts") << wide;

        ProductLocalModelV2 unsaved = catalogMapProduct(QStringLiteral("vx-unsaved"));
        // The lowest number a qint64 can hold, and below it an instant one microsecond before the
        // epoch. Both fail if a negative value is read as unsigned or taken to mean absent.
        unsaved.id = std::numeric_limits<qint64>::min();
        unsaved.updatedAt = MicroDateTime::fromMicrosSinceEpoch(-1);
        QTest::newRow("unsaved id, instant before 1970") << unsaved;
    }

    void readsBackWhatWasInserted()
    {
        QFETCH(ProductLocalModelV2, product);
        // The product stands between two others, so a wrong offset or length shows as a damaged
        // neighbour or a wrong entry at index 1.
        const ProductsCatalogMap catalog(QList<ProductLocalModelV2>{
            catalogMapProduct(QStringLiteral("before")), product, catalogMapProduct(QStringLiteral("after"))});
        QCOMPARE(catalog.size(), 3);
        QCOMPARE(catalog.value(product.modelId), std::optional<ProductLocalModelV2>(product));
        QCOMPARE(catalog.values().at(1), product);
        const QList<ProductLocalModelV2> list = catalog.values();
        QCOMPARE(list.at(1), product);
        // Reading through iterators is checked apart from at() and value(). The final count
        // matters: a loop that ended early would skip the comparison and pass unnoticed.
        int seen = 0;
        for (const ProductLocalModelV2 &read : catalog.values()) {
            if (seen++ == 1)
                QCOMPARE(read, product);
        }
        QCOMPARE(seen, 3);
        // Held as they came, the decoded texts are the same texts.
        QCOMPARE(catalog.value(product.modelId)->onelineDescription, product.onelineDescription);
        QCOMPARE(catalog.value(product.modelId)->hardwareSpecification.has_value(),
                 product.hardwareSpecification.has_value());
    }

    void invalidOptionalInstantReadsAsAbsent()
    {
        // As in the store: an optional instant that holds no valid time is kept as none.
        ProductLocalModelV2 p = catalogMapProduct(QStringLiteral("vx-1"));
        // The optional is set here, but to a time that is not valid. What is read therefore
        // differs from what was put in, which is why this case has a test of its own instead of a
        // row in the round-trip table.
        p.updatedAt = MicroDateTime();
        const ProductsCatalogMap catalog(QList<ProductLocalModelV2>{p});
        QVERIFY(!catalog.value(p.modelId)->updatedAt.has_value());
    }

    void keepsPlacesThroughReplaceAndRemove()
    {
        // "a" is given twice, so four products make three keys, and the repeated one does not move
        // "a" behind "b".
        ProductsCatalogMap catalog(
            QList<ProductLocalModelV2>{catalogMapProduct(QStringLiteral("a")), catalogMapProduct(QStringLiteral("b")),
                                       catalogMapProduct(QStringLiteral("a")), catalogMapProduct(QStringLiteral("c"))});
        QCOMPARE(catalog.keys(), (QStringList{"a", "b", "c"}));

        // Replaced many times over: the buffer is written again along the way.
        ProductLocalModelV2 b = fullCatalogMapProduct();
        b.modelId = QStringLiteral("b");
        for (int round = 0; round < 200; ++round) {
            // Each round has another text, so no insertion can be skipped as a repetition of the
            // one before.
            b.onelineDescription = QStringLiteral("round %1").arg(round);
            catalog.insert(b);
        }
        QCOMPARE(catalog.keys(), (QStringList{"a", "b", "c"}));
        QCOMPARE(catalog.value(QStringLiteral("b")), std::optional<ProductLocalModelV2>(b));
        // Kept without clearing up, 200 replacements would take about 200 times the bytes of one
        // product. The limit of 20 times leaves room for some unused bytes but not for growth with
        // every replacement.
        QVERIFY(catalog.encodedBytes() < 20 * ProductsCatalogMap(QList<ProductLocalModelV2>{b}).encodedBytes());

        catalog.remove(QStringLiteral("a"));
        // Removing an id that is not held must change nothing, as the keys compared next show.
        catalog.remove(QStringLiteral("unknown"));
        QCOMPARE(catalog.keys(), (QStringList{"b", "c"}));
        QVERIFY(!catalog.contains(QStringLiteral("a")));
        QVERIFY(!catalog.value(QStringLiteral("a")).has_value());
        // With "a" gone, "b" moves from place 1 to 0 and "c" from 2 to 1. The look-up by id has to
        // follow, or "c" would be searched for at its old place.
        QCOMPARE(catalog.value(QStringLiteral("c"))->modelId, QStringLiteral("c"));
        QCOMPARE(catalog.values().first(), b);
        QCOMPARE(catalog.values().last().modelId, QStringLiteral("c"));

        // A new product goes to the end; the place freed by the removal is not filled again.
        catalog.insert(catalogMapProduct(QStringLiteral("d")));
        QCOMPARE(catalog.keys(), (QStringList{"b", "c", "d"}));
        QCOMPARE(catalog.value(QStringLiteral("d"))->modelId, QStringLiteral("d"));
    }

    // Inserting a list at once against inserting its products one by one: the same catalog, to
    // the byte, with the same products replaced in their places and the new ones last.
    void insertAllPlacesAsInsertOneByOne_data()
    {
        QTest::addColumn<QList<ProductLocalModelV2>>("held");
        QTest::addColumn<QList<ProductLocalModelV2>>("edited");
        QTest::addColumn<bool>("stamped");

        QList<ProductLocalModelV2> held;
        for (int i = 0; i < 1500; ++i)
            held.append(storedCatalogMapProduct(QStringLiteral("vx-%1").arg(i), i + 1));
        QList<ProductLocalModelV2> all = held;
        for (int i = 0; i < all.size(); ++i) {
            // Of varying lengths, so that the buffer is written again part-way.
            all[i].onelineDescription = QString(i % 97, QLatin1Char('d'));
            all[i].uaeStock = QString::number(i);
        }
        QList<ProductLocalModelV2> mixed;
        // Every third product is new, 300 in all; the others replace held ones in scattered order,
        // with i = 215 giving 1505 % 1500 = 5. As 7 and 1500 have no common factor, this step
        // picks no held product twice.
        for (int i = 0; i < 900; ++i) {
            ProductLocalModelV2 p = i % 3 == 0 ? storedCatalogMapProduct(QStringLiteral("new-%1").arg(i), 0)
                                               : held.at((i * 7) % held.size());
            p.chinaStock = QString::number(i);
            mixed.append(p);
        }
        // Index 10 is held product 70, "vx-70", so that id now stands at 10 and at 850, far enough
        // apart to test a repetition across a long list.
        mixed[850] = mixed.at(10); // a model id given twice: the later stands in the earlier's place
        mixed[850].chinaStock = QStringLiteral("twice");
        mixed.append(fullCatalogMapProduct());
        // The same few replaced over and over: the buffer is written again many times within a part.
        QList<ProductLocalModelV2> again;
        // Five products take turns, so each is replaced 240 times while the catalog stays at five
        // entries.
        for (int i = 0; i < 1200; ++i) {
            ProductLocalModelV2 p = held.at(i % 5);
            p.onelineDescription = QString(i % 41, QLatin1Char('r'));
            again.append(p);
        }

        // Every case runs with and without a stamp, because stamping changes the encoded product
        // and must not change where it is placed.
        for (const bool stamped : {false, true}) {
            const char *how = stamped ? ", stamped" : "";
            // An empty list must leave the catalog as it was, also when a stamp is given.
            QTest::addRow("nothing%s", how) << held.mid(0, 3) << QList<ProductLocalModelV2>{} << stamped;
            QTest::addRow("one%s", how) << held.mid(0, 3) << all.mid(1, 1) << stamped;
            QTest::addRow("every product replaced%s", how) << held << all << stamped;
            QTest::addRow("new, repeated and replaced%s", how) << held << mixed << stamped;
            QTest::addRow("into an empty catalog%s", how) << QList<ProductLocalModelV2>{} << mixed << stamped;
            QTest::addRow("a few replaced over and over%s", how) << held.mid(0, 5) << again << stamped;
        }
    }

    void insertAllPlacesAsInsertOneByOne()
    {
        QFETCH(QList<ProductLocalModelV2>, held);
        QFETCH(QList<ProductLocalModelV2>, edited);
        QFETCH(bool, stamped);
        const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(1'767'225'600'123LL, Qt::UTC);

        ProductsCatalogMap oneByOne(held);
        // Taken by value because the stamp is written into the copy. The products in edited stay
        // unstamped, so insertAll() has to apply the stamp itself to reach the same result.
        for (ProductLocalModelV2 product : edited) {
            if (stamped)
                product.serverUpdatedAt = stamp;
            oneByOne.insert(product);
        }
        ProductsCatalogMap atOnce(held);
        // A copy from before the insertion; comparing it at the end with a catalog built afresh
        // shows that insertAll() did not write into what the copy still reads.
        const ProductsCatalogMap before = atOnce;
        atOnce.insertAll(edited, stamped ? std::optional<QDateTime>(stamp) : std::nullopt);

        QVERIFY(atOnce == oneByOne);
        QCOMPARE(atOnce.keys(), oneByOne.keys());
        // Equal products alone do not prove equal buffers, so the sizes are compared too: both
        // paths must have written the buffer again at the same points.
        QCOMPARE(atOnce.encodedBytes(), oneByOne.encodedBytes());
        QCOMPARE(atOnce.values().toList(), oneByOne.values().toList());
        QVERIFY(before == ProductsCatalogMap(held));
        // The guard is needed because last() must not be called on an empty list.
        if (stamped && !edited.isEmpty())
            QCOMPARE(atOnce.value(edited.last().modelId)->serverUpdatedAt, std::optional<MicroDateTime>(stamp));
    }

    void insertAllStopsAtAProductThatCannotBeEncoded()
    {
        QList<ProductLocalModelV2> edited;
        for (int i = 0; i < 1200; ++i)
            edited.append(storedCatalogMapProduct(QStringLiteral("vx-%1").arg(i), i + 1));
        // Beyond the size an encoded object can have.
        edited[700].onelineDescription = QString(9'000'000, QLatin1Char('x'));
        // Together the two texts put 18 million characters into a single object, while the
        // products around it stay small.
        edited[700].uaeStockUpdatedBy = QString(9'000'000, QLatin1Char('y'));

        // The catalog starts with one product, so the sizes below are one more than the number of
        // products placed.
        ProductsCatalogMap oneByOne(QList<ProductLocalModelV2>{catalogMapProduct(QStringLiteral("before"))});
        ProductsCatalogMap atOnce = oneByOne;
        qsizetype placed = 0;
        QVERIFY_THROWS_EXCEPTION(ObjectStoreError, {
            for (const ProductLocalModelV2 &product : std::as_const(edited)) {
                oneByOne.insert(product);
                // Counted after the insertion has returned, so the product that throws is not
                // included: indexes 0 to 699 make 700.
                ++placed;
            }
        });
        QCOMPARE(placed, 700);
        QVERIFY_THROWS_EXCEPTION(ObjectStoreError, atOnce.insertAll(edited));
        // A failure does not undo the products before it. Both catalogs keep the first one and the
        // 700 placed, 701 in all, ending with "vx-699"; a caller that catches the error has to
        // reckon with a partly inserted list.
        QVERIFY(atOnce == oneByOne);
        QCOMPARE(atOnce.size(), 701);
        QCOMPARE(atOnce.keys().last(), QStringLiteral("vx-699"));
    }

    void copiesAndViewsStayAsTheyWere()
    {
        // "a" starts without a stock value, so absent marks the old state and "7" the new one in
        // the checks below.
        ProductsCatalogMap catalog(QList<ProductLocalModelV2>{catalogMapProduct(QStringLiteral("a"))});
        const ProductsCatalogMap copy = catalog;
        const ProductsCatalogValues view = catalog.values();
        ProductLocalModelV2 changed = catalogMapProduct(QStringLiteral("a"));
        changed.uaeStock = QStringLiteral("7");
        catalog.insert(changed);
        catalog.insert(catalogMapProduct(QStringLiteral("b")));

        QCOMPARE(copy.size(), 1);
        QVERIFY(!copy.value(QStringLiteral("a"))->uaeStock.has_value());
        QCOMPARE(view.size(), 1);
        QVERIFY(!view.first().uaeStock.has_value());
        QCOMPARE(catalog.value(QStringLiteral("a"))->uaeStock, std::optional<QString>(QStringLiteral("7")));
        // The view outlives the content of the catalog it came from. It has to hold on to the
        // bytes itself, or this read would reach into memory already given up.
        catalog = {};
        QCOMPARE(view.first().modelId, QStringLiteral("a"));
    }

    void takesStoredObjectsInTheirOrder_data()
    {
        QTest::addColumn<bool>("catalogLayout");
        QTest::newRow("stored in the catalog's layout") << true;
        QTest::newRow("stored with other slots") << false;
    }

    void takesStoredObjectsInTheirOrder()
    {
        QFETCH(bool, catalogLayout);
        // The first layout can be taken over as it is, while the shifted one has to be converted.
        // holdsCatalogLayout() must tell them apart, since objects taken over with the wrong slots
        // would be misread.
        const OffsetTables tables =
            catalogLayout ? OffsetTables::compact({&ProductLocalModelV2::storeSchema()}) : movedProductSlots();
        QCOMPARE(ProductsCatalogMap::holdsCatalogLayout(tables), catalogLayout);
        const QList<ProductLocalModelV2> stored{storedCatalogMapProduct(QStringLiteral("a"), 1),
                                                fullCatalogMapProduct(),
                                                storedCatalogMapProduct(QStringLiteral("c"), 9000)};
        const EncodedBatch batch = ObjectCollection<ProductLocalModelV2>::encode(stored, tables);

        const ProductsCatalogMap catalog = ProductsCatalogMap::ofStored(batch, tables);
        QCOMPARE(catalog.keys(), (QStringList{"a", "vx-full", "c"}));
        QCOMPARE(catalog.values().toList(), stored);
        QCOMPARE(catalog.value(QStringLiteral("vx-full")), std::optional<ProductLocalModelV2>(stored.at(1)));
        // Held in the catalog's own layout either way.
        QVERIFY(catalog == ProductsCatalogMap(stored));
        // The sizes are compared only for the shared layout; with shifted slots the stored objects
        // are laid out differently, so their size says nothing about the catalog's.
        if (catalogLayout)
            QCOMPARE(catalog.encodedBytes(), batch.buffer.size());
    }

    // What the store is handed from the catalog's own bytes is what encoding its decoded products
    // gives: the same ids, keys and bytes, in catalog order, also after replaced products left
    // unused bytes behind in the buffer.
    void encodedAllIsTheEncodingOfItsProducts()
    {
        ProductLocalModelV2 unsaved = catalogMapProduct(QStringLiteral("vx-new"));
        unsaved.id = ObjectStore::autoIncrement;
        // Brings together a stored id, one still to be assigned and an empty model id, as each
        // must reach the batch unchanged.
        ProductsCatalogMap catalog(QList<ProductLocalModelV2>{storedCatalogMapProduct(QStringLiteral("a"), 1),
                                                              fullCatalogMapProduct(), unsaved,
                                                              storedCatalogMapProduct(QStringLiteral(""), 7)});
        // The replacement has another id, 12 instead of 1, so the batch shows whether the id
        // follows the product or stays with the place.
        ProductLocalModelV2 replaced = storedCatalogMapProduct(QStringLiteral("a"), 12);
        replaced.uaeStock = QStringLiteral("40");
        catalog.insert(replaced);
        // Removing the product and inserting it again moves it to the end: the order goes from a,
        // vx-full, vx-new, empty to a, vx-new, empty, vx-full.
        catalog.remove(QStringLiteral("vx-full"));
        catalog.insert(fullCatalogMapProduct());

        const OffsetTables tables = OffsetTables::compact({&ProductLocalModelV2::storeSchema()});
        const EncodedBatch expected = ObjectCollection<ProductLocalModelV2>::encode(catalog.values().toList(), tables);
        const EncodedBatch held = catalog.encodedAll();
        QCOMPARE(held.objects.size(), expected.objects.size());
        for (qsizetype i = 0; i < expected.objects.size(); ++i) {
            const EncodedObject &want = expected.objects.at(i);
            const EncodedObject &got = held.objects.at(i);
            QCOMPARE(got.id, want.id);
            QCOMPARE(got.keys, want.keys);
            // Only the bytes of each object are compared, not its offset, because the same object
            // may lie elsewhere in a buffer that still has unused bytes.
            QCOMPARE(QByteArray(held.buffer.constData() + got.offset, got.length),
                     QByteArray(expected.buffer.constData() + want.offset, want.length));
        }
        QVERIFY(ProductsCatalogMap().encodedAll().objects.isEmpty());
    }

    void storedObjectOutsideItsBatchFails()
    {
        const OffsetTables tables = OffsetTables::compact({&ProductLocalModelV2::storeSchema()});
        EncodedBatch batch = ObjectCollection<ProductLocalModelV2>::encode(
            {storedCatalogMapProduct(QStringLiteral("a"), 1), storedCatalogMapProduct(QStringLiteral("b"), 2)}, tables);
        // One byte more makes the last object reach past the end of the buffer. ofStored() must
        // refuse it with an error instead of reading beyond the batch.
        batch.objects[1].length += 1;
        QVERIFY_THROWS_EXCEPTION(ObjectStoreError, (void)ProductsCatalogMap::ofStored(batch, tables));
    }

    void reorderedPicksStoredProducts()
    {
        // A model id stored twice keeps the later object in the earlier one's place.
        const OffsetTables tables = OffsetTables::compact({&ProductLocalModelV2::storeSchema()});
        // Differs from the first "a" in id and stock, so the checks show which of the two was
        // kept.
        ProductLocalModelV2 later = storedCatalogMapProduct(QStringLiteral("a"), 3);
        later.uaeStock = QStringLiteral("12");
        const ProductsCatalogMap catalog = ProductsCatalogMap::ofStored(
            ObjectCollection<ProductLocalModelV2>::encode({storedCatalogMapProduct(QStringLiteral("a"), 1),
                                                           storedCatalogMapProduct(QStringLiteral("b"), 2), later,
                                                           storedCatalogMapProduct(QStringLiteral("c"), 4)},
                                                          tables),
            tables);
        QCOMPARE(catalog.keys(), (QStringList{"a", "b", "c"}));
        QCOMPARE(catalog.value(QStringLiteral("a")), std::optional<ProductLocalModelV2>(later));

        // The numbers are places in the catalog: 2 is "c" and 0 is "a". The second 2 adds nothing,
        // and "b" is left out because its place is not named.
        ProductsCatalogMap picked = catalog.reordered({2, 0, 2});
        QCOMPARE(picked.keys(), (QStringList{"c", "a"}));
        QCOMPARE(picked.values().toList(), (QList<ProductLocalModelV2>{*catalog.value(QStringLiteral("c")), later}));
        QVERIFY(!picked.contains(QStringLiteral("b")));
        // Place 1 is counted in the picked catalog, where "a" now stands; in the original it was
        // at 0. Only the listed property is asked for, so only that one is compared.
        QCOMPARE(picked.valueOnly(1, {ProductLocalModelV2::storeSchema().propertyId(u"uaeStock")}).uaeStock,
                 later.uaeStock);

        // The picked catalog changes alone: the one it shares its bytes with stays as it was.
        for (int round = 0; round < 50; ++round) {
            // The long text is written to the picked catalog alone. The last check looks for it in
            // the original, where "a" must still have no description.
            later.onelineDescription = QString(200, QLatin1Char('x'));
            picked.insert(later);
        }
        picked.remove(QStringLiteral("c"));
        QCOMPARE(picked.keys(), QStringList{"a"});
        QCOMPARE(picked.value(QStringLiteral("a")), std::optional<ProductLocalModelV2>(later));
        QCOMPARE(catalog.keys(), (QStringList{"a", "b", "c"}));
        QVERIFY(!catalog.value(QStringLiteral("a"))->onelineDescription.has_value());
    }

    void comparesByContent()
    {
        const QList<ProductLocalModelV2> list{fullCatalogMapProduct(), catalogMapProduct(QStringLiteral("b"))};
        QVERIFY(ProductsCatalogMap(list) == ProductsCatalogMap(list));
        QVERIFY(ProductsCatalogMap() == ProductsCatalogMap(QList<ProductLocalModelV2>{}));
        ProductsCatalogMap other(list);
        // Only one flag differs from the held product, which must be enough to make the catalogs
        // unequal.
        ProductLocalModelV2 changed = catalogMapProduct(QStringLiteral("b"));
        changed.hasGUI = true;
        other.insert(changed);
        QVERIFY(!(other == ProductsCatalogMap(list)));
        // The same two products the other way round: order is part of the content, so these
        // catalogs are not equal.
        ProductsCatalogMap reordered(QList<ProductLocalModelV2>{list.at(1), list.at(0)});
        QVERIFY(!(reordered == ProductsCatalogMap(list)));
    }
};

QTEST_GUILESS_MAIN(TestProductsCatalogMap)
#include "test_products_catalog_map.moc"
