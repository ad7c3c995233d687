/*
 * Compares the stored form of eight record types with a second description of the same form. For
 * each type, a sample function fills one record, and viewOf turns a schema and that sample into a
 * SchemaView holding the name, id, properties, indexes and encoded bytes. Each data row carries
 * two probes, one for the record's own storeSchema() and one for the expected form, and the test
 * function calls both and compares the views. A stored property that is renamed, retyped, moved or
 * bound to another member therefore fails here until the expected form is changed too.
 */
#include "data/models/local/catalog/product_filter_local_model.h"
#include "data/models/local/catalog/product_level_price_single_price_local_model.h"
#include "data/models/local/catalog/single_product_filter_local_model.h"
#include "data/models/local/catalog/stock_color_local_model.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"
#include "data/models/local/login_access_level_local_model.h"
#include "data/models/local/login_am_detail_local_model.h"
#include "data/models/local/login_user_settings_local_model.h"
#include "data/store/record_schema.h"

#include <QtTest>

#include <functional>

namespace {

// A stored form as a database sees it, and the bytes it gives one record whose members all differ.
struct SchemaView {
    QString name;
    qint64 id = 0;
    QList<StoredProperty> properties;
    QList<StoredIndex> indexes;
    // Holds just the bytes written, with the unused end of the buffer cut off, so two views can be
    // compared by length and content.
    QByteArray sampleBytes;
};

using SchemaProbe = std::function<SchemaView()>;

// Encodes the sample through the given schema and gathers all that the test compares. Both sides
// of a row that build a schema pass through here, so a difference between their views comes from
// the schemas and not from the way the bytes were made.
template<class T>
SchemaView viewOf(const RecordSchema<T> &schema, const T &sample)
{
    // The offset tables have to cover the record's own schema and the schemas of the records
    // nested in it, such as the file entries inside a gallery image.
    QList<const SchemaInfo *> schemas{&schema};
    schemas.append(schema.embeddedSchemas());
    const OffsetTables tables = OffsetTables::compact(schemas);
    // The estimate serves as an upper bound: the buffer is allocated once at this size, and the
    // truncate below can only shorten it. The zero fill gives any byte the writer leaves untouched
    // the same value in both views.
    QByteArray bytes(schema.estimateSize(sample, tables), '\0');
    // The same tables feed the estimate, the writer and serialize, so all three work from one set
    // of offsets.
    ObjectWriter writer(bytes.data(), bytes.size(), tables.staticSize(schema));
    schema.serialize(sample, writer, tables);
    // Without this cut the comparison would also take in the unused tail, whose length depends on
    // the estimate and not on the stored form.
    bytes.truncate(writer.position());
    return {schema.name(), schema.id(), schema.properties(), schema.indexes(), bytes};
}

// Each member gets its own text, here and in the other samples, because two equal values could be
// swapped between properties without changing the bytes.
LoginAMDetailLocalModel amDetailSample()
{
    LoginAMDetailLocalModel r;
    r.id = QStringLiteral("am-7");
    r.name = QStringLiteral("Rana");
    r.email = QStringLiteral("rana@example.com");
    r.waNumber = QStringLiteral("+971 50 000");
    return r;
}

LoginUserSettingsLocalModel userSettingsSample()
{
    LoginUserSettingsLocalModel r;
    r.aedRate = QStringLiteral("3.67");
    r.rmbRate = QStringLiteral("7.1");
    r.inrRate = QStringLiteral("83.2");
    return r;
}

// Used by both probes of the access entry row, so its bytes are the same on both sides; what that
// row really checks is the property list.
LoginAccessLevelLocalModel accessLevelSample()
{
    LoginAccessLevelLocalModel r;
    r.accessLabel = QStringLiteral("Price list");
    r.fixValue = QStringLiteral("fix");
    r.accessType = AccessLevelEnum::gallery;
    r.accessValue = QStringLiteral("1");
    r.editStatus = QStringLiteral("0");
    return r;
}

// The lists vary in length as well as content: one entry in most, two in type and port, and none
// in speed, so the encoding meets an empty list too.
SingleProductFilterLocalModel singleFilterSample()
{
    SingleProductFilterLocalModel r;
    r.displayName = QStringLiteral("Switches");
    r.category = QStringList{QStringLiteral("c")};
    r.type = QStringList{QStringLiteral("t1"), QStringLiteral("t2")};
    r.series = QStringList{QStringLiteral("s")};
    r.poe = QStringList{QStringLiteral("poe")};
    r.port = QStringList{QStringLiteral("8"), QStringLiteral("24")};
    r.powerBudget = QStringList{QStringLiteral("120W")};
    r.speed = QStringList{};
    r.distance = QStringList{QStringLiteral("10km")};
    return r;
}

GalleryImageLocalModelV2 gallerySample()
{
    GalleryImageLocalModelV2 r;
    // The counter runs on through the whole record: imgId takes v1, the loop then gives imgFor v2
    // and partnerId v3, and ends with filterType at v21. A new optional text member should be
    // added to the loop's list, or it stays unset and the byte comparison says little about it.
    int n = 0;
    const auto next = [&n] { return QStringLiteral("v%1").arg(++n); };
    r.imgId = next();
    for (std::optional<QString> *text :
         {&r.imgFor,      &r.partnerId, &r.imgType,   &r.category,    &r.series,        &r.partCode,       &r.modelId,
          &r.imgSizeName, &r.imgSize,   &r.imgColor,  &r.imgUrl,      &r.fileUrl,       &r.productLinkUrl, &r.other,
          &r.priority,    &r.imgWeight, &r.fileTitle, &r.oneLineDesc, &r.savedImageUrl, &r.filterType})
        *text = next();
    r.localIsFavorite = true;
    // The two times differ from each other and both carry microseconds that a millisecond clock
    // cannot hold: 123456 past the second here, and 1 past the second in localUpdatedAt.
    r.imageCreatedAt = MicroDateTime::fromMicrosSinceEpoch(1'700'000'000'123'456);
    r.localUpdatedAt = MicroDateTime::fromMicrosSinceEpoch(1'700'000'100'000'001);
    // One nested record keeps the list from being empty, so the sample bytes cover an embedded
    // object and not just the list property itself.
    FileListDetLocalModel file;
    file.filePath = QStringLiteral("files/a.pdf");
    file.fileExt = QStringLiteral("pdf");
    r.fileListDet = {file};
    return r;
}

ProductFilterLocalModel productFilterSample()
{
    ProductFilterLocalModel r;
    int n = 0;
    // Walks pointers to the optional text members and numbers them in this order, from f1 for id
    // to f15 for status. speed is a string list, so it cannot be in this array and is set on its
    // own below.
    for (std::optional<QString> *text :
         {&r.id, &r.partcode, &r.category, &r.displayCategory, &r.modelId, &r.type, &r.poe, &r.series, &r.distance,
          &r.port, &r.powerBudget, &r.downlink, &r.uplink, &r.priority, &r.status})
        *text = QStringLiteral("f%1").arg(++n);
    r.speed = QStringList{QStringLiteral("1G"), QStringLiteral("10G")};
    return r;
}

StockColorLocalModel stockColourSample()
{
    StockColorLocalModel r;
    int n = 0;
    // Gives c1 to c11 in this order. updatedAt is a text member here, so it takes c11 like the
    // rest and not a time value.
    for (std::optional<QString> *text : {&r.stockColorId, &r.modelId, &r.partCode, &r.blue, &r.yellow, &r.orange,
                                         &r.green, &r.gray, &r.red, &r.updatedBy, &r.updatedAt})
        *text = QStringLiteral("c%1").arg(++n);
    return r;
}

ProductLevelPriceSinglePriceLocalModel priceSample()
{
    ProductLevelPriceSinglePriceLocalModel r;
    r.currency = QStringLiteral("USD");
    r.symbol = QStringLiteral("$");
    r.l1 = QStringLiteral("10");
    r.l2 = QStringLiteral("9.5");
    r.l3 = QStringLiteral("9");
    r.gpl = QStringLiteral("12");
    r.discount = QStringLiteral("5");
    return r;
}

} // namespace

// Qt Test keeps column values as meta types, so the probe type has to be declared as one. The
// macro specialises a Qt template and must therefore stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SchemaProbe)

class TestRecordFieldSchemas final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each record's stored form equals the one written out property by property: the same
    // names, types and indexes, and the same bytes for a record whose members all differ (a
    // member stored under another member's name changes them).
    void storedFormAsWrittenOut_data()
    {
        // Columns must exist before the first row is added, and their names and types must match
        // the QFETCH calls in the test function. The cells hold functions, so no schema is built
        // or encoded until the row itself runs.
        QTest::addColumn<SchemaProbe>("stored");
        QTest::addColumn<SchemaProbe>("writtenOut");

        // The lambdas are wrapped in SchemaProbe by hand because the row's << operator deduces the
        // type it is given, and a bare lambda would not match the column's type.
        QTest::newRow("account manager") << SchemaProbe([] {
            return viewOf(LoginAMDetailLocalModel::storeSchema(), amDetailSample());
        }) << SchemaProbe([] {
            using T = LoginAMDetailLocalModel;
            // The store name and property names are spelled out as literals, so renaming them in
            // the record alone makes the row fail. No id is passed in, so the id compared is the
            // one RecordSchema supplies itself.
            static const RecordSchema<T> schema(
                QStringLiteral("LoginAMDetailLocalModel"), storeBaseProperty<T>("email", &T::email),
                storeBaseProperty<T>("id", &T::id), storeBaseProperty<T>("name", &T::name),
                storeBaseProperty<T>("waNumber", &T::waNumber));
            return viewOf(schema, amDetailSample());
        });
        QTest::newRow("exchange rates") << SchemaProbe([] {
            return viewOf(LoginUserSettingsLocalModel::storeSchema(), userSettingsSample());
        }) << SchemaProbe([] {
            using T = LoginUserSettingsLocalModel;
            static const RecordSchema<T> schema(
                QStringLiteral("LoginUserSettingsLocalModel"), storeBaseProperty<T>("aedRate", &T::aedRate),
                storeBaseProperty<T>("inrRate", &T::inrRate), storeBaseProperty<T>("rmbRate", &T::rmbRate));
            return viewOf(schema, userSettingsSample());
        });
        QTest::newRow("access entry") << SchemaProbe([] {
            return viewOf(LoginAccessLevelLocalModel::storeSchema(), accessLevelSample());
        }) << SchemaProbe([] {
            // The access type's coding is the record's own: the written-out form is compared by
            // its properties, the bytes are the record's.
            SchemaView view = viewOf(LoginAccessLevelLocalModel::storeSchema(), accessLevelSample());
            // Builds a plain text property with no former type, which is what four of the five
            // access entry properties are expected to be.
            const auto text = [](const char *name) {
                return StoredProperty{QString::fromLatin1(name), StoredType::Text, nullptr, std::nullopt};
            };
            // Replaces only the property list; name, id, indexes and bytes stay as the record's
            // schema gave them. accessType is expected as a byte whose former type is text, and
            // the loop in the test function checks both parts.
            view.properties = {text("accessLabel"),
                               {QStringLiteral("accessType"), StoredType::Byte, nullptr, StoredType::Text},
                               text("accessValue"),
                               text("editStatus"),
                               text("fixValue")};
            return view;
        });
        QTest::newRow("category facets") << SchemaProbe([] {
            return viewOf(SingleProductFilterLocalModel::storeSchema(), singleFilterSample());
        }) << SchemaProbe([] {
            using T = SingleProductFilterLocalModel;
            static const RecordSchema<T> schema(
                QStringLiteral("SingleProductFilterLocalModel"), storeBaseProperty<T>("category", &T::category),
                storeBaseProperty<T>("displayName", &T::displayName), storeBaseProperty<T>("distance", &T::distance),
                storeBaseProperty<T>("poe", &T::poe), storeBaseProperty<T>("port", &T::port),
                storeBaseProperty<T>("powerBudget", &T::powerBudget), storeBaseProperty<T>("series", &T::series),
                storeBaseProperty<T>("speed", &T::speed), storeBaseProperty<T>("type", &T::type));
            return viewOf(schema, singleFilterSample());
        });
        QTest::newRow("gallery image") << SchemaProbe([] {
            return viewOf(GalleryImageLocalModelV2::storeSchema(), gallerySample());
        }) << SchemaProbe([] {
            using T = GalleryImageLocalModelV2;
            // The only row that builds a CollectionSchema, which also takes the localId member;
            // viewOf then reads it as a RecordSchema. storeBaseProperty is told T explicitly,
            // since C++ gives a pointer to an inherited member the base class's type, from which T
            // cannot be deduced.
            static const CollectionSchema<T> schema(
                QStringLiteral("GalleryImageLocalModelV2"), &T::localId, {},
                storeBaseProperty<T>("category", &T::category), storeProperty("fileListDet", &T::fileListDet),
                storeBaseProperty<T>("fileTitle", &T::fileTitle), storeBaseProperty<T>("fileUrl", &T::fileUrl),
                storeProperty("filterType", &T::filterType), storeProperty("imageCreatedAt", &T::imageCreatedAt),
                storeBaseProperty<T>("imgColor", &T::imgColor), storeBaseProperty<T>("imgFor", &T::imgFor),
                storeBaseProperty<T>("imgId", &T::imgId), storeBaseProperty<T>("imgSize", &T::imgSize),
                storeBaseProperty<T>("imgSizeName", &T::imgSizeName), storeBaseProperty<T>("imgType", &T::imgType),
                storeBaseProperty<T>("imgUrl", &T::imgUrl), storeBaseProperty<T>("imgWeight", &T::imgWeight),
                storeProperty("localIsFavorite", &T::localIsFavorite),
                storeProperty("localUpdatedAt", &T::localUpdatedAt), storeBaseProperty<T>("modelId", &T::modelId),
                storeBaseProperty<T>("oneLineDesc", &T::oneLineDesc), storeBaseProperty<T>("other", &T::other),
                storeBaseProperty<T>("partCode", &T::partCode), storeBaseProperty<T>("partnerId", &T::partnerId),
                storeBaseProperty<T>("priority", &T::priority),
                storeBaseProperty<T>("productLinkUrl", &T::productLinkUrl),
                storeProperty("savedImageUrl", &T::savedImageUrl), storeBaseProperty<T>("series", &T::series));
            return viewOf<T>(schema, gallerySample());
        });
        QTest::newRow("product filter") << SchemaProbe([] {
            return viewOf(ProductFilterLocalModel::storeSchema(), productFilterSample());
        }) << SchemaProbe([] {
            using T = ProductFilterLocalModel;
            // Properties are compared by position, so this order counts as part of the expected
            // form. It is not alphabetical, unlike that of the gallery image.
            static const RecordSchema<T> schema(
                QStringLiteral("ProductFilterLocalModel"), storeBaseProperty<T>("id", &T::id),
                storeProperty("partcode", &T::partcode), storeBaseProperty<T>("category", &T::category),
                storeBaseProperty<T>("displayCategory", &T::displayCategory), storeProperty("modelId", &T::modelId),
                storeBaseProperty<T>("type", &T::type), storeBaseProperty<T>("poe", &T::poe),
                storeBaseProperty<T>("series", &T::series), storeBaseProperty<T>("speed", &T::speed),
                storeBaseProperty<T>("distance", &T::distance), storeBaseProperty<T>("port", &T::port),
                storeBaseProperty<T>("powerBudget", &T::powerBudget), storeBaseProperty<T>("downlink", &T::downlink),
                storeBaseProperty<T>("uplink", &T::uplink), storeBaseProperty<T>("priority", &T::priority),
                storeBaseProperty<T>("status", &T::status));
            return viewOf(schema, productFilterSample());
        });
        QTest::newRow("stock colours") << SchemaProbe([] {
            return viewOf(StockColorLocalModel::storeSchema(), stockColourSample());
        }) << SchemaProbe([] {
            using T = StockColorLocalModel;
            static const RecordSchema<T> schema(
                QStringLiteral("StockColorLocalModel"), storeBaseProperty<T>("stockColorId", &T::stockColorId),
                storeBaseProperty<T>("modelId", &T::modelId), storeBaseProperty<T>("partCode", &T::partCode),
                storeBaseProperty<T>("blue", &T::blue), storeBaseProperty<T>("yellow", &T::yellow),
                storeBaseProperty<T>("orange", &T::orange), storeBaseProperty<T>("green", &T::green),
                storeBaseProperty<T>("gray", &T::gray), storeBaseProperty<T>("red", &T::red),
                storeBaseProperty<T>("updatedBy", &T::updatedBy), storeBaseProperty<T>("updatedAt", &T::updatedAt));
            return viewOf(schema, stockColourSample());
        });
        QTest::newRow("currency prices") << SchemaProbe([] {
            return viewOf(ProductLevelPriceSinglePriceLocalModel::storeSchema(), priceSample());
        }) << SchemaProbe([] {
            using T = ProductLevelPriceSinglePriceLocalModel;
            static const RecordSchema<T> schema(
                QStringLiteral("ProductLevelPriceSinglePriceLocalModel"),
                storeBaseProperty<T>("currency", &T::currency), storeBaseProperty<T>("symbol", &T::symbol),
                storeBaseProperty<T>("l1", &T::l1), storeBaseProperty<T>("l2", &T::l2),
                storeBaseProperty<T>("l3", &T::l3), storeBaseProperty<T>("gpl", &T::gpl),
                storeBaseProperty<T>("discount", &T::discount));
            return viewOf(schema, priceSample());
        });
    }
    // Qt Test pairs this function with the one of the same name ending in _data and runs it once
    // for each row.
    void storedFormAsWrittenOut()
    {
        QFETCH(SchemaProbe, stored);
        QFETCH(SchemaProbe, writtenOut);
        const SchemaView actual = stored();
        const SchemaView expected = writtenOut();
        QCOMPARE(actual.name, expected.name);
        QCOMPARE(actual.id, expected.id);
        // QCOMPARE leaves the function when it fails, so the loop below never reads past the end
        // of the shorter list.
        QCOMPARE(actual.properties.size(), expected.properties.size());
        for (qsizetype i = 0; i < actual.properties.size(); ++i) {
            const StoredProperty &a = actual.properties.at(i);
            const StoredProperty &e = expected.properties.at(i);
            QCOMPARE(a.name, e.name);
            QCOMPARE(a.typeWord(), e.typeWord());
            QCOMPARE(a.formerType, e.formerType);
        }
        QCOMPARE(actual.indexes.size(), expected.indexes.size());
        // Compared last, so that a wrong name or type is reported as such before a bare difference
        // in bytes.
        QCOMPARE(actual.sampleBytes, expected.sampleBytes);
    }
};

// Starts a core application without a GUI, which is enough since nothing here creates a widget.
QTEST_GUILESS_MAIN(TestRecordFieldSchemas)
#include "test_record_field_schemas.moc"
