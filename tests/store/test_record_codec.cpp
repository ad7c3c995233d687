/*
 * Tests the record codec by encoding small model structs to bytes, comparing them with fixed hex
 * or digests, and decoding them again. The structs describe their members through storeSchema().
 * tablesOf() turns a schema into slot offsets, encode() and decode() run the single-record path,
 * and encodeBatch() runs the batch path over one shared buffer. Other tests feed the decoder cut,
 * edited or contradictory bytes and use errorOf() to turn the thrown ObjectStoreError into a
 * comparable message and kind. Random data comes from fixed seeds, and one digest depends on the
 * exact order of the draws.
 */
#include "data/store/record_schema.h"
#include "data/store/schema_id.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>

#include <numeric>
#include <thread>

namespace {

// The smallest record: one optional text. Its object is a 2-byte static size, a 3-byte slot at
// byte 2 and then the text, so many tests below can write its bytes by hand.
struct NoteLocalModel {
    std::optional<QString> text;
    // MixedLocalModel defaults its own operator==, and that needs this one for its note, extra,
    // notes and gaps members.
    bool operator==(const NoteLocalModel &) const = default;
    static const RecordSchema<NoteLocalModel> &storeSchema()
    {
        // A function-local static is built on the first call, also when threads race for it, and
        // keeps one address afterwards. tablesOf() passes that address on, so the schema must not
        // become a temporary.
        static const RecordSchema<NoteLocalModel> schema(QStringLiteral("NoteLocalModel"),
                                                         storeProperty("text", &NoteLocalModel::text));
        return schema;
    }
};

// An absent list and an empty list are different values here, because the list itself sits in the
// optional.
struct WordsLocalModel {
    std::optional<QStringList> words;
    static const RecordSchema<WordsLocalModel> &storeSchema()
    {
        static const RecordSchema<WordsLocalModel> schema(QStringLiteral("WordsLocalModel"),
                                                          storeProperty("words", &WordsLocalModel::words));
        return schema;
    }
};

// One optional date-time. It is stored inside its slot, so the object has a fixed length of 10
// bytes: 2 for the static size and 8 for the count.
struct MomentLocalModel {
    std::optional<QDateTime> at;
    static const RecordSchema<MomentLocalModel> &storeSchema()
    {
        static const RecordSchema<MomentLocalModel> schema(QStringLiteral("MomentLocalModel"),
                                                           storeProperty("at", &MomentLocalModel::at));
        return schema;
    }
};

// Instants to the microsecond: one always written, one that may be absent; and a rate.
struct InstantLocalModel {
    // Not optional, so an unset value has no marker of its own and is written as the count 0, the
    // same bytes as the instant 1970-01-01 UTC.
    MicroDateTime at;
    // Absence is written as the smallest 64-bit integer, bytes 00 00 00 00 00 00 00 80, which
    // keeps it apart from the instant 0.
    std::optional<MicroDateTime> maybe;
    // The number fills its 8-byte slot directly. Absence is written as a quiet NaN, so 0.0 remains
    // an ordinary present value.
    std::optional<double> rate;
    bool operator==(const InstantLocalModel &) const = default;
    static const RecordSchema<InstantLocalModel> &storeSchema()
    {
        using T = InstantLocalModel;
        static const RecordSchema<T> schema(QStringLiteral("InstantLocalModel"), storeProperty("at", &T::at),
                                            storeProperty("maybe", &T::maybe), storeProperty("rate", &T::rate));
        return schema;
    }
};

// Wraps NoteLocalModel in a list of plain, not optional, elements. An element stored as absent
// therefore has to come back as a default record.
struct NoteListLocalModel {
    QList<NoteLocalModel> notes;
    static const RecordSchema<NoteListLocalModel> &storeSchema()
    {
        static const RecordSchema<NoteListLocalModel> schema(QStringLiteral("NoteListLocalModel"),
                                                             storeProperty("notes", &NoteListLocalModel::notes));
        return schema;
    }
};

// Every member kind; listed out of name order on purpose.
struct MixedLocalModel {
    // The default matters when reading: an object whose static part ends before this slot leaves
    // the member untouched, so the title reads as "untitled".
    QString title = QStringLiteral("untitled");
    bool flag = false;
    std::optional<QString> maybe;
    // Starts out invalid. Writing it in that state stores the instant 0, so a default record does
    // not compare equal after a round trip unless this member is adjusted first.
    QDateTime when;
    NoteLocalModel note;
    std::optional<NoteLocalModel> extra;
    QList<NoteLocalModel> notes;
    // Unlike notes, this list can hold gaps, so a zero entry in the stored table comes back as
    // nullopt rather than as an empty record.
    QList<std::optional<NoteLocalModel>> gaps;
    QStringList words;
    std::optional<QStringList> maybeWords;
    // Has three states in one byte: absent, false and true. Tests must tell a present false from
    // an absent value.
    std::optional<bool> seen;
    bool operator==(const MixedLocalModel &) const = default;
    static const RecordSchema<MixedLocalModel> &storeSchema()
    {
        using T = MixedLocalModel;
        // The listing order does not decide the layout. Slots follow the property names, as the
        // product bytes further down show: active is listed fifth there and still takes the first
        // slot, at byte 2.
        static const RecordSchema<T> schema(
            QStringLiteral("MixedLocalModel"), storeProperty("words", &T::words), storeProperty("title", &T::title),
            storeProperty("flag", &T::flag), storeProperty("maybe", &T::maybe), storeProperty("when", &T::when),
            storeProperty("note", &T::note), storeProperty("extra", &T::extra), storeProperty("notes", &T::notes),
            storeProperty("gaps", &T::gaps), storeProperty("maybeWords", &T::maybeWords),
            storeProperty("seen", &T::seen));
        return schema;
    }
};

// Encodes one record on its own. Tests use the result as the reference that objects from the batch
// path must match byte for byte.
template<class T>
QByteArray encode(const T &record, const OffsetTables &tables)
{
    const auto &schema = T::storeSchema();
    // The estimate is an upper bound, not the final size. It allows 3 bytes per UTF-16 unit, so
    // "abc" in a NoteLocalModel is estimated at 5 + 3 + 9 = 17 bytes and takes 11.
    const qsizetype estimate = schema.estimateSize(record, tables);
    // The filler is not zero on purpose: zero is a meaningful value for a slot, so a byte the
    // encoder forgot to write would otherwise pass as an absent member. With AA it shows up in the
    // comparison.
    QByteArray buffer(estimate, '\xAA');
    // The static size tells the writer where the slots end and the variable part begins. The
    // buffer does not grow, and writing beyond it raises an error.
    ObjectWriter writer(buffer.data(), buffer.size(), tables.staticSize(schema));
    schema.serialize(record, writer, tables);
    // After serializing, the position is the length of the whole object, static part included.
    // Without the cut the unused rest of the estimate would remain as AA bytes.
    buffer.truncate(writer.position());
    return buffer;
}

// Reads one object that must start at the first byte. Damaged bytes raise ObjectStoreError, so
// callers that expect a failure wrap this in errorOf().
template<class T>
T decode(const QByteArray &bytes, const OffsetTables &tables)
{
    return T::storeSchema().deserialize(0, ObjectReader(bytes.constData(), bytes.size()), tables);
}

// Builds the offset tables from the outermost schema alone. The tables also serve the records
// nested in it: one test decodes a NoteLocalModel with tables made for MixedLocalModel.
template<class T>
OffsetTables tablesOf()
{
    return OffsetTables::compact({&T::storeSchema()});
}

// A catalog product's shape: many texts coded directly, optionals among them, and a list of
// records made of direct members only (the batch encoder's and the list decoder's fast paths).
struct StockPartLocalModel {
    // The fixtures fill this struct by position, in the order name, value, shown. The stored order
    // is name, shown, value, with slots at bytes 2, 5 and 6 and a static size of 9.
    QString name;
    std::optional<QString> value;
    std::optional<bool> shown;
    bool operator==(const StockPartLocalModel &) const = default;
    static const RecordSchema<StockPartLocalModel> &storeSchema()
    {
        using T = StockPartLocalModel;
        // Property names are part of the layout: a rename can move a slot to another place in the
        // name order and so break the expected product bytes.
        static const RecordSchema<T> schema(QStringLiteral("StockPartLocalModel"), storeProperty("name", &T::name),
                                            storeProperty("value", &T::value), storeProperty("shown", &T::shown));
        return schema;
    }
};

struct StockProductLocalModel {
    // The expected records are brace-initialized by position. Swapping two members of the same
    // type, such as code and title, still compiles but puts the values under the wrong names and
    // breaks the fixed bytes.
    QString code;
    QString title;
    std::optional<QString> description;
    QString series;
    bool active = false;
    // A present 0.0 is stored as eight zero bytes and an absent price as the NaN pattern 00 00 00
    // 00 00 00 f8 7f. Two of the fixed rows cover this pair.
    std::optional<double> price;
    QList<StockPartLocalModel> parts;
    QString region;
    bool operator==(const StockProductLocalModel &) const = default;
    static const RecordSchema<StockProductLocalModel> &storeSchema()
    {
        using T = StockProductLocalModel;
        // The static size is 29: 2 bytes for the size itself, 1 for active, 8 for price and 3 for
        // each of the six members stored by offset.
        static const RecordSchema<T> schema(
            QStringLiteral("StockProductLocalModel"), storeProperty("code", &T::code),
            storeProperty("title", &T::title), storeProperty("description", &T::description),
            storeProperty("series", &T::series), storeProperty("active", &T::active), storeProperty("price", &T::price),
            storeProperty("parts", &T::parts), storeProperty("region", &T::region));
        return schema;
    }
};

// Declared ahead of its definition because randomProduct() comes first and calls it.
QString randomText(QRandomGenerator &random);

// Products of every length of text, with and without optionals, now and then a wide character.
StockProductLocalModel randomProduct(QRandomGenerator &random)
{
    // The draws below decide the records behind a fixed digest. Adding, dropping or moving one
    // shifts the later draws as well, and the expected digest no longer matches.
    StockProductLocalModel product;
    product.code = randomText(random);
    product.title = randomText(random) + randomText(random);
    // Two of three products get a description, and about one in twenty of those is 300 characters
    // long. That length needs a second byte, 2c 01, where the random texts stay shorter than 256
    // bytes.
    if (random.bounded(3))
        product.description = random.bounded(20) == 0 ? QString(300, QLatin1Char('d')) : randomText(random);
    product.series = randomText(random);
    product.active = random.bounded(2) == 1;
    // Present in two of three products, from 0.00 to 9999.99. Many of these hundredths have no
    // exact binary form, so the double has to be kept bit for bit.
    if (random.bounded(3))
        product.price = double(random.bounded(1'000'000)) / 100.0;
    // Gives 0 to 11 parts, so the batch meets empty lists as well as lists of different lengths
    // side by side.
    for (int i = int(random.bounded(12)); i > 0; --i) {
        StockPartLocalModel part{randomText(random), std::nullopt, std::nullopt};
        if (random.bounded(2))
            part.value = randomText(random);
        // Drawn in two steps so that the three states, absent, false and true, come up about
        // equally often.
        if (random.bounded(3))
            part.shown = random.bounded(2) == 1;
        product.parts.append(part);
    }
    product.region = randomText(random);
    return product;
}

// The objects of a batch, as the store's batch encoder writes them one after another.
QList<QByteArray> encodeBatch(const QList<StockProductLocalModel> &records, const OffsetTables &tables)
{
    const auto &schema = StockProductLocalModel::storeSchema();
    // The sum of the estimates has to be known before the first object is written, because the
    // writers below share one buffer that must not move.
    qsizetype total = 0;
    for (const auto &record : records)
        total += schema.estimateSize(record, tables);
    QByteArray buffer(total, '\xAA');
    QList<QByteArray> objects;
    qsizetype offset = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Each writer begins where the last object ended and may use the whole rest of the buffer.
        // Since objects stay within their estimates, the space that earlier ones saved only adds
        // to what later ones have.
        ObjectWriter writer(buffer.data() + offset, total - offset, tables.staticSize(schema));
        // Takes the whole list and an index instead of one record, so the encoder can see the
        // neighbours. The result must still not depend on them.
        schema.serializeInBatch(records, i, writer, tables);
        objects.append(buffer.mid(offset, writer.position()));
        // Advances by the bytes written, not by the estimate, so the objects lie without gaps.
        // This must come after the copy above, which still needs the old offset.
        offset += writer.position();
    }
    return objects;
}

MixedLocalModel fullMixed()
{
    // The values sit on the borders between absent, empty and set. Two tests compare this record
    // after a round trip and one pins its digest, so changing a value here means a new digest
    // there.
    MixedLocalModel record;
    record.title = QStringLiteral("Título 😀");
    record.flag = true;
    // Present but empty, which is stored with an offset and a zero length. An absent text has the
    // offset 0 and no bytes of its own.
    record.maybe = QString();
    record.when = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123);
    record.note.text = QStringLiteral("inner");
    // A present record whose only member is absent. It must not be read back as an absent record.
    record.extra = NoteLocalModel{std::nullopt};
    record.notes = {NoteLocalModel{QStringLiteral("a")}, NoteLocalModel{}};
    // Gaps at both ends check that a missing element neither shifts the one after it nor gets
    // dropped at the end of the list.
    record.gaps = {std::nullopt, NoteLocalModel{QStringLiteral("g")}, std::nullopt};
    record.words = {QString(), QStringLiteral("x"), QStringLiteral("€")};
    // A present list without elements, which has to stay different from nullopt.
    record.maybeWords = QStringList{};
    record.seen = false;
    return record;
}

// A text of up to 40 characters, mostly ASCII, with now and then a wider one.
QString randomText(QRandomGenerator &random)
{
    // These take 2, 3 and 4 bytes in UTF-8. The last one is two UTF-16 units, so a text of 40
    // characters can have up to 80 units.
    static const QStringList wide{QString::fromUtf8("é"), QString::fromUtf8("€"), QString::fromUtf8("😀")};
    QString text;
    // The bound is exclusive: lengths run from 0 to 40, and the empty text is among them.
    const int length = int(random.bounded(41));
    for (int i = 0; i < length; ++i) {
        if (random.bounded(10) == 0)
            text += wide.at(int(random.bounded(3)));
        else
            text += QLatin1Char(char('a' + random.bounded(26)));
    }
    return text;
}

MixedLocalModel randomMixed(QRandomGenerator &random)
{
    MixedLocalModel record;
    record.title = randomText(random);
    record.flag = random.bounded(2) == 1;
    if (random.bounded(2))
        record.maybe = randomText(random);
    // Draws whole seconds and widens to 64 bits before multiplying by 1000, as the product would
    // not fit in 32 bits. The result is a valid date-time, so a round trip gives it back without
    // the adjustment an unset one needs.
    record.when = QDateTime::fromMSecsSinceEpoch(qint64(random.bounded(2'000'000'000)) * 1000);
    record.note.text = randomText(random);
    if (random.bounded(2))
        record.extra = NoteLocalModel{randomText(random)};
    for (int i = int(random.bounded(4)); i > 0; --i)
        record.notes.append(NoteLocalModel{randomText(random)});
    // Half of the elements are gaps. The explicit std::optional gives both branches a common type.
    for (int i = int(random.bounded(4)); i > 0; --i)
        record.gaps.append(random.bounded(2) ? std::optional(NoteLocalModel{randomText(random)}) : std::nullopt);
    for (int i = int(random.bounded(4)); i > 0; --i)
        record.words.append(randomText(random));
    if (random.bounded(2))
        record.maybeWords = QStringList{randomText(random)};
    if (random.bounded(3))
        record.seen = random.bounded(2) == 1;
    return record;
}

// Runs the action and returns the message of its ObjectStoreError, or a fixed marker when nothing
// is thrown. Other exception types pass through, so a failure of the wrong type stops the test
// instead of being counted as expected.
QString errorOf(const std::function<void()> &action, ObjectStoreError::Kind *kind = nullptr)
{
    try {
        action();
    } catch (const ObjectStoreError &error) {
        // The kind is written only on a throw. Callers must initialize their variable, because it
        // keeps its old value when the action succeeds.
        if (kind)
            *kind = error.kind();
        return error.message();
    }
    // A marker rather than an empty text, so tests can compare outcomes directly: two successful
    // reads give equal strings, and a success differs from an error.
    return QStringLiteral("<no error>");
}

} // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data fills the table for the
// slot of the same name, which then runs once per row. A failing QCOMPARE or QVERIFY returns from
// its function, so the checks after it in that row are not reached.
class TestRecordCodec final : public QObject {
    Q_OBJECT

private slots:
    // The bytes of product-shaped records stay those the store has always written (the expected
    // bytes were written by the codec before its batch path was reworked), through the single and
    // the batch encoder alike, and read back the same.
    void productRecordsKeepTheirBytes_data()
    {
        QTest::addColumn<StockProductLocalModel>("record");
        QTest::addColumn<QByteArray>("bytes");
        StockProductLocalModel typical{QStringLiteral("SW-24G"),
                                       QStringLiteral("Managed switch"),
                                       QStringLiteral("24 ports"),
                                       QStringLiteral("sw"),
                                       true,
                                       1499.5,
                                       {{QStringLiteral("price"), QStringLiteral("12.5"), true}},
                                       QStringLiteral("uae")};
        // The object opens with 1d00, the static size 29. The code slot at byte 3 holds 1d, so its
        // text begins at byte 29; length and SW-24G take 3 + 6 bytes, and the description follows
        // at 38, which is 26 in hex. The part's table entry is 19, or 25: the 24 bytes of the part
        // plus one, since 0 marks an absent element.
        QTest::newRow("typical") << typical
                                 << QByteArray::fromHex(
                                        "1d00021d000026000031000000000000006e97404f00005500005a000006000053572d32344708"
                                        "0000323420706f7274730100001900000900090000021100000500007072696365040000"
                                        "31322e3503000075616502000073770e00004d616e6167656420737769746368");
        // Empty but present texts still take their 3 length bytes, as the offsets 35, 38 and 3b of
        // region, series and title show. The false flag is 01. In the part, the absent flag and
        // the absent value are 00.
        QTest::newRow("empty texts") << StockProductLocalModel{{}, {}, QString(), {}, false, 0.0, {{}}, {}}
                                     << QByteArray::fromHex(
                                            "1d00011d000020000023000000000000000000003500003800003b000000000000000001"
                                            "00000d0000090009000000000000000000000000000000000000");
        // An absent description has a zero offset and adds nothing to the variable part: code
        // takes bytes 29 to 32, and the parts begin right after it at 33, hex 21.
        QTest::newRow("missing optionals")
            << StockProductLocalModel{QStringLiteral("A"),
                                      QStringLiteral("B"),
                                      std::nullopt,
                                      QStringLiteral("C"),
                                      false,
                                      std::nullopt,
                                      {{QStringLiteral("n"), std::nullopt, std::nullopt}},
                                      QStringLiteral("D")}
            << QByteArray::fromHex("1d00011d0000000000210000000000000000f87f3400003800003c000001000041010000"
                                   "0e00000900090000000000000100006e010000440100004301000042");
        // Lengths count UTF-8 bytes, not characters: the 8 characters of the code are stored with
        // the length 0f, or 15. The price -0.0 compares equal to 0.0 in C++, so its sign is
        // checked by the byte comparison alone.
        QTest::newRow("non-ascii")
            << StockProductLocalModel{QString::fromUtf8("مفتاح-٢٤"),
                                      QString::fromUtf8("Commutateur géré 😀"),
                                      QString::fromUtf8("€ 1.499,50"),
                                      QString::fromUtf8("سلسلة"),
                                      true,
                                      -0.0,
                                      {{QString::fromUtf8("السعر"), QString::fromUtf8("١٢٫٥"), false}},
                                      QString::fromUtf8("الإمارات")}
            << QByteArray::fromHex(
                   "1d00021d00002f00003e000000000000000000806500007800008500000f0000d985d981d8aad8a7d8ad2dd9a2d9a40c000"
                   "0"
                   "e282ac20312e3439392c35300100002200000900090000011600000a0000d8a7d984d8b3d8b9d8b1080000d9a1d9a2"
                   "d9abd9a5100000d8a7d984d8a5d985d8a7d8b1d8a7d8aa0a0000d8b3d984d8b3d984d8a9170000436f6d6d75746174"
                   "6575722067c3a972c3a920f09f9880");
        // Here lengths and offsets need their second byte. The code of 300 characters has the
        // length 2c 01 00, and the description of 257 two-byte characters has 514, or 02 02 00. It
        // begins at 29 + 3 + 300 = 332, stored as 4c 01 00.
        QTest::newRow("large numbers")
            << StockProductLocalModel{QString(300, QLatin1Char('x')),
                                      QStringLiteral("max"),
                                      QString(257, QChar(0x00E9)),
                                      QStringLiteral("s"),
                                      true,
                                      std::numeric_limits<double>::max(),
                                      {{QStringLiteral("min"), QStringLiteral("-1e308"), true},
                                       {QStringLiteral("tiny"), QStringLiteral("5e-324"), {}}},
                                      QStringLiteral("9007199254740993")}
            << QByteArray::fromHex(
                   "1d00021d00004c0100510300ffffffffffffef7f8b03009e0300a203002c0100" + QByteArray(300, 'x').toHex()
                   + "020200" + QByteArray("\xc3\xa9").repeated(257).toHex()
                   + "0200001900001a00000900090000020f00000300006d696e0600002d31653330380900090000001000000400"
                     "0074696e7906000035652d33323410000039303037313939323534373430393933010000730300006d6178");
    }

    void productRecordsKeepTheirBytes()
    {
        QFETCH(StockProductLocalModel, record);
        QFETCH(QByteArray, bytes);
        const auto tables = tablesOf<StockProductLocalModel>();
        const QByteArray single = encode(record, tables);
        // Prints before the comparison, because a failing QCOMPARE leaves the function. The real
        // bytes are thus available exactly when they differ from the expected ones.
        if (qEnvironmentVariableIsSet("VTX_PRINT_CODEC_BYTES"))
            qInfo("%s %s", QTest::currentDataTag(), single.toHex().constData());
        // Compared as spaced hex, so that a failure message shows which byte differs.
        QCOMPARE(single.toHex(' '), bytes.toHex(' '));
        // Three equal records cover the first, a middle and the last place in a batch. They must
        // give the same bytes although their neighbours differ in number.
        const QList<QByteArray> batch = encodeBatch({record, record, record}, tables);
        for (const QByteArray &object : batch)
            QCOMPARE(object.toHex(' '), bytes.toHex(' '));
        QCOMPARE(decode<StockProductLocalModel>(bytes, tables), record);
    }

    // A batch of varied products: each object as the single encoder writes it, the whole batch
    // the bytes the codec has always written (by their digest), every record read back the same.
    void productBatchKeepsItsBytes()
    {
        // The seed belongs to the expected digest below, and so does the number of records.
        QRandomGenerator random(20261219);
        QList<StockProductLocalModel> records;
        for (int i = 0; i < 400; ++i)
            records.append(randomProduct(random));
        const auto tables = tablesOf<StockProductLocalModel>();
        const QList<QByteArray> batch = encodeBatch(records, tables);
        QCryptographicHash digest(QCryptographicHash::Sha256);
        for (qsizetype i = 0; i < records.size(); ++i) {
            // Compared object by object before the digest is checked: a difference between the two
            // encoders is reported with its bytes, while the digest could only say that something
            // changed.
            QCOMPARE(batch.at(i).toHex(' '), encode(records.at(i), tables).toHex(' '));
            QCOMPARE(decode<StockProductLocalModel>(batch.at(i), tables), records.at(i));
            // The objects are added in batch order, so the digest covers their order as well as
            // their contents.
            digest.addData(batch.at(i));
        }
        if (qEnvironmentVariableIsSet("VTX_PRINT_CODEC_BYTES"))
            qInfo("batch %s", digest.result().toHex().constData());
        QCOMPARE(digest.result().toHex(),
                 QByteArray("9c65bf9924b936d5861618a5666d7cae6e4f7b2ea9d0055b7a716c5e4a3689b5"));
    }

    // Records of every member kind keep the bytes the codec has always written (by their digest:
    // the expected ones were taken from the codec before its batch prefetching was reworked), through
    // the single and the batch encoder alike, and read back the same.
    void everyKindKeepsItsBytes_data()
    {
        QTest::addColumn<MixedLocalModel>("record");
        QTest::addColumn<QByteArray>("digest");
        // Covers the unset members, among them the invalid date-time, which still gets 8 bytes in
        // the object.
        QTest::newRow("defaults") << MixedLocalModel{}
                                  << QByteArray("855a1c0b246e15c1fb6c6e22f57a430a19c2e6b8c2418502c347af1f7304060f");
        QTest::newRow("every kind set") << fullMixed()
                                        << QByteArray(
                                               "3dbc904dd1138c27bb2ef9764acb888809d43351930180ad71352222c35ae0db");
        // Sizes around the point where a length needs a second byte, and lists longer than those
        // in the other rows.
        MixedLocalModel limits;
        // 300 characters of 2 bytes each give the length 600, stored as 58 02 00.
        limits.title = QString(300, QChar(0x0639));
        limits.flag = true;
        // 257 single-byte characters followed by one of four bytes, 261 bytes together: a long
        // ASCII run that ends in a surrogate pair.
        limits.maybe = QString(257, QLatin1Char('m')) + QString::fromUtf8("😀");
        // This is the start of the year 1 in UTC, so the stored count is negative and far from
        // 1970.
        limits.when = QDateTime::fromMSecsSinceEpoch(-62'135'596'800'000LL);
        limits.note.text = QString();
        limits.extra = NoteLocalModel{QString::fromUtf8("€")};
        // Texts of i characters, absent where i divides by 3: absent, "n", "nn", absent, then 4
        // characters, up to 19. The elements therefore have many different sizes within one list.
        for (int i = 0; i < 20; ++i)
            limits.notes.append(NoteLocalModel{i % 3 ? std::optional(QString(i, QLatin1Char('n'))) : std::nullopt});
        limits.gaps = {std::nullopt, std::nullopt};
        limits.words = QStringList(17, QString::fromUtf8("é"));
        // 256 is the first length whose low byte is zero, stored as 00 01 00. A reader that looked
        // at the low byte alone would take it for an empty text.
        limits.maybeWords = QStringList{QString(256, QLatin1Char('w'))};
        limits.seen = true;
        QTest::newRow("limits") << limits
                                << QByteArray("6057567b333cf43ee99619ea31091e077e910184569c72f9f881b2e7ab97a11d");
    }

    void everyKindKeepsItsBytes()
    {
        QFETCH(MixedLocalModel, record);
        QFETCH(QByteArray, digest);
        const auto tables = tablesOf<MixedLocalModel>();
        const auto &schema = MixedLocalModel::storeSchema();
        const QByteArray single = encode(record, tables);
        // Prints the object itself and not its digest, since a digest gives no hint of which
        // member changed.
        if (qEnvironmentVariableIsSet("VTX_PRINT_CODEC_BYTES"))
            qInfo("%s %s", QTest::currentDataTag(), single.toHex().constData());
        QCOMPARE(QCryptographicHash::hash(single, QCryptographicHash::Sha256).toHex(), digest);
        // The default record in second place puts empty lists and absent members next to full
        // ones, so something carried over from a neighbour would change one of the objects.
        const QList<MixedLocalModel> records{record, MixedLocalModel{}, record, record};
        qsizetype total = 0;
        for (const auto &r : records)
            total += schema.estimateSize(r, tables);
        QByteArray buffer(total, '\xAA');
        qsizetype offset = 0;
        for (qsizetype i = 0; i < records.size(); ++i) {
            ObjectWriter writer(buffer.data() + offset, total - offset, tables.staticSize(schema));
            schema.serializeInBatch(records, i, writer, tables);
            // The expected object is encoded separately for each place, so the default record is
            // compared with its own bytes and not with the row's digest.
            QCOMPARE(buffer.mid(offset, writer.position()).toHex(' '), encode(records.at(i), tables).toHex(' '));
            offset += writer.position();
        }
        // The expected value is adjusted rather than the decoded one, so the remaining members are
        // still compared exactly as they went in.
        MixedLocalModel back = record;
        if (!back.when.isValid())
            back.when = QDateTime::fromMSecsSinceEpoch(0); // a date-time always written goes in as the instant 0
        QCOMPARE(decode<MixedLocalModel>(single, tables), back);
    }

    // A stored product cut short anywhere fails with the same clear error as it always has (each
    // cut's message, in order, by their digest) and never reads past the bytes it was given.
    void truncatedProductsFail_data() { productRecordsKeepTheirBytes_data(); }

    void truncatedProductsFail()
    {
        // Takes just the bytes from the shared rows; the record column is not needed here.
        QFETCH(QByteArray, bytes);
        const auto tables = tablesOf<StockProductLocalModel>();
        // The complete set of messages a cut may produce. Text that ends early has to be caught by
        // the range checks, before it could be reported as bad UTF-8.
        const QStringList known{QStringLiteral("Stored object is shorter than its header"),
                                QStringLiteral("Static size of the stored object is out of range"),
                                QStringLiteral("Stored offset points beyond the object")};
        QCryptographicHash digest(QCryptographicHash::Sha256);
        // Stops before the full length, which would be a successful read. Each shorter length has
        // to fail, because the title, last in name order, is stored last and reaches to the
        // object's final byte.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            // The copy is as long as the cut, so a read past the end leaves the heap block, where
            // a sanitizer can see it. Reading from the original array would go unnoticed, as the
            // missing bytes are still there. The empty cut gets one byte.
            std::unique_ptr<char[]> exact(new char[size_t(qMax<qsizetype>(length, 1))]);
            memcpy(exact.get(), bytes.constData(), size_t(length));
            ObjectStoreError::Kind kind{};
            const QString error = errorOf(
                [&] {
                    (void)StockProductLocalModel::storeSchema().deserialize(0, ObjectReader(exact.get(), length),
                                                                            tables);
                },
                &kind);
            QVERIFY2(known.contains(error), qPrintable(QString::number(length) + QLatin1Char(' ') + error));
            QCOMPARE(kind, ObjectStoreError::Kind::Range);
            // The line break separates the messages, so the digest pins which message belongs to
            // which cut.
            digest.addData(error.toUtf8() + '\n');
        }
        if (qEnvironmentVariableIsSet("VTX_PRINT_CODEC_BYTES"))
            qInfo("%s cuts %s", QTest::currentDataTag(), digest.result().toHex().constData());
        // Keyed by the row name. A row added to productRecordsKeepTheirBytes_data() also runs here
        // and fails until it has an entry in this map.
        const QMap<QString, QByteArray> expected{
            {QStringLiteral("typical"), "804690dd86cbb8140ec92f9394ffb90149b93d92c3acf8c1ce425d9d8e9eedf7"},
            {QStringLiteral("empty texts"), "af8943bcf4b89d53bb5a0f9a56a1a20eabca8a62b83cd33cae55fe70222695d0"},
            {QStringLiteral("missing optionals"), "8e22a84d771945038127530b222eaab9285473d2f9fbe9f9f315987baead48d7"},
            {QStringLiteral("non-ascii"), "0a582d925b42476bc3e6664aabdf4d740f3a31c92af770b7e553ad462fc2ef7a"},
            {QStringLiteral("large numbers"), "2855d62a37e935de79e6dc2c68956fb551276e85fe51db02abc7a76f15e4b477"},
        };
        QCOMPARE(digest.result().toHex(), expected.value(QString::fromLatin1(QTest::currentDataTag())));
    }

    void textBytes_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The estimate is 5 bytes of static part, then 3 for the length and 3 per UTF-16 unit when
        // a text is present. An emoji is two units, so its estimate is 5 + 3 + 6 = 14 although it
        // takes 12 bytes.
        QTest::addColumn<int>("estimate");
        QTest::newRow("abc") << std::optional(QStringLiteral("abc")) << QByteArray::fromHex("0500050000030000616263")
                             << 17;
        // Offset 5 and length 0. Compare the next row, where the offset itself is 0 and the object
        // ends with its static part.
        QTest::newRow("empty") << std::optional(QString()) << QByteArray::fromHex("0500050000000000") << 8;
        QTest::newRow("absent") << std::optional<QString>() << QByteArray::fromHex("0500000000") << 5;
        QTest::newRow("euro") << std::optional(QString::fromUtf8("€")) << QByteArray::fromHex("0500050000030000E282AC")
                              << 11;
        QTest::newRow("outside basic plane") << std::optional(QString::fromUtf8("😀"))
                                             << QByteArray::fromHex("050005000004000"
                                                                    "0F09F9880")
                                             << 14;
        // ASCII runs are narrowed many units at a time; a wider unit ends the run wherever it falls.
        QTest::newRow("ascii run, then euro")
            << std::optional(QString(17, QLatin1Char('a')) + QString::fromUtf8("€bbbb"))
            << QByteArray::fromHex("0500050000180000" + QByteArray(17, 'a').toHex() + "E282AC62626262") << 74;
        // The wide character is the third unit, so the run ends early and the 15 letters after it
        // must still land right behind its 3 bytes. The length is 2 + 3 + 15 = 20, or 14 in hex.
        QTest::newRow("euro inside the first run")
            << std::optional(QString::fromUtf8("ab€") + QString(15, QLatin1Char('c')))
            << QByteArray::fromHex("0500050000140000"
                                   "6162E282AC"
                                   + QByteArray(15, 'c').toHex())
            << 62;
        // A lone surrogate has no UTF-8 form and is stored as EF BF BD, the replacement character
        // U+FFFD. This is the one row that does not read back as it was written.
        QTest::newRow("unpaired surrogate") << std::optional(QString(QChar(0xD800)) + QLatin1Char('a'))
                                            << QByteArray::fromHex("0500050000040000EFBFBD61") << 14;
    }

    void textBytes()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(QByteArray, bytes);
        QFETCH(int, estimate);
        const auto tables = tablesOf<NoteLocalModel>();
        // The text's slot is at byte 2. The last number is no slot but the end of the slots, which
        // is the static size: 2 + 3 = 5.
        QCOMPARE(tables.of(NoteLocalModel::storeSchema()), (QList<int>{2, 5}));
        const NoteLocalModel record{text};
        QCOMPARE(NoteLocalModel::storeSchema().estimateSize(record, tables), estimate);
        QCOMPARE(encode(record, tables).toHex(' '), bytes.toHex(' '));
        const auto back = decode<NoteLocalModel>(bytes, tables);
        // The presence check has to come first, since the row with the absent text has nothing to
        // look into.
        if (text && text->startsWith(QChar(0xD800)))
            QCOMPARE(back.text, QString(QChar(0xFFFD)) + QLatin1Char('a'));
        else
            QCOMPARE(back, record);
    }

    // Texts are narrowed and widened many units at a time, the last step overlapping the one
    // before: every length, with a wider character at every place, must give the standard UTF-8
    // and read back the same, in a buffer of exactly the estimate and in one of exactly the bytes.
    void textsOfEveryLengthKeepTheirBytes_data()
    {
        QTest::addColumn<QString>("wide");
        QTest::newRow("ascii only") << QString();
        QTest::newRow("two bytes") << QString::fromUtf8("é");
        QTest::newRow("three bytes") << QString::fromUtf8("€");
        QTest::newRow("four bytes") << QString::fromUtf8("😀");
    }

    void textsOfEveryLengthKeepTheirBytes()
    {
        QFETCH(QString, wide);
        const auto tables = tablesOf<NoteLocalModel>();
        const auto &schema = NoteLocalModel::storeSchema();
        // With at most 40 letters and one wide character of 4 bytes, the text stays within 44
        // bytes. The expected header below can therefore put the length into a single byte.
        for (int length = 0; length <= 40; ++length) {
            // The wide character goes in front of every letter and once behind the last. Without
            // one there is nothing to move, so a single pass is enough.
            for (int at = 0; at <= (wide.isEmpty() ? 0 : length); ++at) {
                QString text;
                for (int i = 0; i < length; ++i)
                    text.append(QLatin1Char(char('a' + i % 26)));
                text.insert(at, wide);
                const NoteLocalModel record{text};
                const QByteArray utf8 = text.toUtf8();
                const QByteArray expected = QByteArray::fromHex("05000500") + QByteArray(1, '\0')
                                            + QByteArray(1, char(utf8.size())) + QByteArray(2, '\0') + utf8;
                const QByteArray bytes = encode(record, tables);
                QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
                QCOMPARE(decode<NoteLocalModel>(bytes, tables).text, text);

                // The buffer now has no spare room. An encoder that writes several bytes at a time
                // must not rely on the slack the estimate normally leaves, so the last step has to
                // fit exactly.
                QByteArray exact(bytes.size(), '\xAA');
                ObjectWriter writer(exact.data(), exact.size(), tables.staticSize(schema));
                schema.serialize(record, writer, tables);
                QCOMPARE(exact.toHex(' '), expected.toHex(' '));
                // One byte less must raise the error rather than drop the last byte or write past
                // the end.
                QByteArray tooShort(bytes.size() - 1, '\xAA');
                ObjectWriter shortWriter(tooShort.data(), tooShort.size(), tables.staticSize(schema));
                QCOMPARE(errorOf([&] { schema.serialize(record, shortWriter, tables); }),
                         QStringLiteral("Write beyond the end of the object buffer"));
            }
        }
    }

    void textListBytes()
    {
        const auto tables = tablesOf<WordsLocalModel>();
        const WordsLocalModel record{QStringList{QString(), QStringLiteral("x")}};
        const QByteArray bytes = encode(record, tables);
        // Offset 5, then the count 2, then one 3-byte entry per text: 01 for the empty text and 02
        // for "x", each being the length plus one. The contents follow after the whole table.
        QCOMPARE(bytes.toHex(' '), QByteArray::fromHex("050005000002000001000002000078").toHex(' '));
        // The 12 are 3 bytes for the count, 3 for each of the two entries and 3 for the single
        // UTF-16 unit.
        QCOMPARE(WordsLocalModel::storeSchema().estimateSize(record, tables), 5 + 12);
    }

    void dateTimeBytes()
    {
        QByteArray buffer(10, '\0');
        // The static size 10 covers the 2-byte header and one 8-byte slot, so the write at byte 2
        // fills the buffer to its end. The header is not written here, which is why it is left out
        // of the comparison.
        ObjectWriter writer(buffer.data(), buffer.size(), 10);
        writer.writeDateTimeMicros(2, 1);
        QCOMPARE(buffer.mid(2).toHex(' '), QByteArray::fromHex("0100000000000000").toHex(' '));

        const auto tables = tablesOf<MomentLocalModel>();
        QCOMPARE(encode(MomentLocalModel{}, tables).toHex(' '), QByteArray::fromHex("0A000000000000000080").toHex(' '));
        // A local time with milliseconds on a leap day. Both sides are compared in UTC, so the
        // test does not depend on the time zone of the machine.
        const QDateTime local(QDate(2024, 2, 29), QTime(23, 30, 15, 250), Qt::LocalTime);
        const auto back = decode<MomentLocalModel>(encode(MomentLocalModel{local}, tables), tables);
        QCOMPARE(back.at->toUTC(), local.toUTC());
        // The bytes hold only an instant and no zone, so the decoder has to choose one, and it
        // gives local time.
        QCOMPARE(back.at->timeSpec(), Qt::LocalTime);
    }

    // Stored instants keep their microseconds through a read and a write; an unset instant that
    // is always written goes in as the instant 0, an absent one as the marker; a number is its
    // 8 bytes, an absent number the quiet NaN.
    void instantsAndNumbersKeepTheirBytes()
    {
        const auto tables = tablesOf<InstantLocalModel>();
        // Three slots of 8 bytes after the header, and 26 as the static size. With no variable
        // part, the object is exactly that long.
        QCOMPARE(tables.of(InstantLocalModel::storeSchema()), (QList<int>{2, 10, 18, 26}));
        QCOMPARE(encode(InstantLocalModel{}, tables).toHex(' '), QByteArray::fromHex("1A00"
                                                                                     "0000000000000000"
                                                                                     "0000000000000080"
                                                                                     "000000000000F87F")
                                                                     .toHex(' '));

        // 1,700,000,000,123,456 and -1 microseconds since 1970, and the rate 2.5.
        const QByteArray stored = QByteArray::fromHex("1A00"
                                                      "40222018240A0600"
                                                      "FFFFFFFFFFFFFFFF"
                                                      "0000000000000440");
        const InstantLocalModel read = decode<InstantLocalModel>(stored, tables);
        QCOMPARE(read.at.toMicrosSinceEpoch(), 1'700'000'000'123'456LL);
        QCOMPARE(read.at.microsecondsOfMillisecond(), 456);
        QCOMPARE(read.maybe->toMicrosSinceEpoch(), -1LL);
        // The -1 microsecond lies in the millisecond before 1970, so the millisecond count rounds
        // down to -1. Rounding toward zero would give 0 and move the instant past the epoch.
        QCOMPARE(read.maybe->toMSecsSinceEpoch(), -1LL);
        QCOMPARE(read.rate, std::optional<double>(2.5));
        // Writing what was read must give the stored bytes again. Going through plain milliseconds
        // would turn 123,456 microseconds of the second into 123,000.
        QCOMPARE(encode(read, tables).toHex(' '), stored.toHex(' '));

        // Microseconds count in comparisons; a plain QDateTime has none beyond its milliseconds.
        const QDateTime millis = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123);
        QVERIFY(read.at != millis);
        QVERIFY(millis < read.at);
        QCOMPARE(MicroDateTime(millis).toMicrosSinceEpoch(), 1'700'000'000'123'000LL);
    }

    void everyKindRoundTrips()
    {
        const auto tables = tablesOf<MixedLocalModel>();
        const MixedLocalModel record = fullMixed();
        const QByteArray bytes = encode(record, tables);
        // encode() depends on this bound: its buffer has the size of the estimate and does not
        // grow.
        QVERIFY(bytes.size() <= MixedLocalModel::storeSchema().estimateSize(record, tables));
        QCOMPARE(decode<MixedLocalModel>(bytes, tables), record);
    }

    void absentPropertiesTakeTheReadDefaults()
    {
        const auto tables = tablesOf<MixedLocalModel>();
        const int staticSize = tables.staticSize(MixedLocalModel::storeSchema());
        const QByteArray bytes = encode(MixedLocalModel{}, tables);
        // Only the always-written members reach the dynamic part.
        QVERIFY(bytes.size() > staticSize);

        // An object of an older schema: static size 2, every slot beyond it.
        const QByteArray old = QByteArray::fromHex("0200");
        const MixedLocalModel read = decode<MixedLocalModel>(old, tables);
        // The date-time stays invalid here, since no slot was read. A written but unset one would
        // come back as the instant 0 instead.
        QCOMPARE(read, MixedLocalModel{});
        QCOMPARE(read.title, QStringLiteral("untitled"));
    }

    void booleanOtherThanTwoReadsFalse()
    {
        const auto tables = tablesOf<MixedLocalModel>();
        const auto &schema = MixedLocalModel::storeSchema();
        MixedLocalModel record;
        record.flag = true;
        QByteArray bytes = encode(record, tables);
        // The slot is looked up by name, because it depends on the name order of the properties
        // and would move when one is added.
        const int slot = tables.slot(schema, schema.propertyId(QStringLiteral("flag")));
        QCOMPARE(int(bytes.at(slot)), 2);
        // Stored booleans are 2 for true, 1 for false and 0 for absent. The decoder has to compare
        // with 2 and must not treat every nonzero byte as true.
        bytes[slot] = 3;
        QVERIFY(!decode<MixedLocalModel>(bytes, tables).flag);
    }

    void listEntryZero()
    {
        const auto tables = tablesOf<MixedLocalModel>();
        const auto &schema = MixedLocalModel::storeSchema();
        MixedLocalModel record;
        // The one element takes 5 + 3 + 1 = 9 bytes, so its entry is 0A 00 00. Clearing the low
        // byte is enough to make the whole entry zero.
        record.notes = {NoteLocalModel{QStringLiteral("a")}};
        record.gaps = {NoteLocalModel{QStringLiteral("b")}};
        QByteArray bytes = encode(record, tables);
        for (const char *name : {"notes", "gaps"}) {
            const int slot = tables.slot(schema, schema.propertyId(QString::fromLatin1(name)));
            // Reads the low two of the three offset bytes, enough for an object this small. The
            // quint8 casts keep bytes from 80 up from turning negative before they are combined.
            const auto at = quint8(bytes[slot]) | quint8(bytes[slot + 1]) << 8;
            // The list begins with its 3-byte count, so the first entry is at offset 3. The
            // element's bytes stay behind unused, and other members are found through their own
            // offsets.
            bytes[at + 3] = 0; // entry 0 of the one element
        }
        const auto read = decode<MixedLocalModel>(bytes, tables);
        // The same zero entry gives a default record in the plain list and nullopt in the list of
        // optionals, so neither list becomes shorter.
        QCOMPARE(read.notes, QList{NoteLocalModel{}});
        QCOMPARE(read.gaps, (QList<std::optional<NoteLocalModel>>{std::nullopt}));
    }

    // The elements of a list of records are read each within its own bytes: an absent element
    // keeps the ones after it in place, and an element whose bytes contradict the layout fails
    // the read. The lists here are one slot at byte 2 (static size 5), elements as NoteLocalModel
    // objects (static size 5, the text's slot at byte 2).
    void recordListElements_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("texts"); // "-" for an absent text
        QTest::addColumn<int>("kind");          // -1 when the read succeeds
        const auto range = int(ObjectStoreError::Kind::Range);
        QTest::newRow("absent element between two")
            << QByteArray::fromHex("0500050000030000"
                                   "0A0000"
                                   "000000"
                                   "0A0000"
                                   "050005000001000061"
                                   "050005000001000062")
            << QStringList{QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("b")} << -1;
        // The entry 6 stands for 5 bytes: an element that is just its static part, with the text
        // offset 0.
        QTest::newRow("element without its text") << QByteArray::fromHex("0500050000010000"
                                                                         "060000"
                                                                         "0500000000")
                                                  << QStringList{QStringLiteral("-")} << -1;
        // The entry 2 announces one byte, which cannot hold the 2-byte static size.
        QTest::newRow("element shorter than its header") << QByteArray::fromHex("0500050000010000"
                                                                                "020000"
                                                                                "05")
                                                         << QStringList{} << range;
        // The entry 0A announces 9 bytes where 5 are left in the list.
        QTest::newRow("element past the end") << QByteArray::fromHex("0500050000010000"
                                                                     "0A0000"
                                                                     "0500000000")
                                              << QStringList{} << range;
        QTest::newRow("element's static size past its end") << QByteArray::fromHex("0500050000010000"
                                                                                   "060000"
                                                                                   "0900000000")
                                                            << QStringList{} << range;
        // The first element is 5 bytes long and its text offset is 5, its own end. Bytes do follow
        // there, but they belong to the second element, so the check has to use the element's end
        // and not that of the whole object.
        QTest::newRow("text past its element's end") << QByteArray::fromHex("0500050000020000"
                                                                            "060000"
                                                                            "0A0000"
                                                                            "0500050000"
                                                                            "050005000001000061")
                                                     << QStringList{} << range;
        // The count announces 9 entries, or 27 bytes, and there are 3. The table has to be checked
        // against the object before entries are read from it.
        QTest::newRow("entry table past the end") << QByteArray::fromHex("0500050000090000"
                                                                         "0A0000")
                                                  << QStringList{} << range;
    }

    void recordListElements()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, texts);
        QFETCH(int, kind);
        const auto tables = tablesOf<NoteListLocalModel>();
        // Optional, so the test can see that a failed read assigned nothing.
        std::optional<NoteListLocalModel> read;
        ObjectStoreError::Kind raised{};
        const QString error = errorOf([&] { read = decode<NoteListLocalModel>(bytes, tables); }, &raised);
        if (kind >= 0) {
            QCOMPARE(int(raised), kind);
            QVERIFY(!read);
            return;
        }
        QCOMPARE(error, QStringLiteral("<no error>"));
        QStringList got;
        // The plain list holds no gaps, so both an absent element and an element without text
        // appear as "-" here.
        for (const NoteLocalModel &note : read->notes)
            got.append(note.text.value_or(QStringLiteral("-")));
        QCOMPARE(got, texts);
        // Written again, a list without absent elements gives the same bytes (an absent one comes
        // back as a present record).
        if (qstrcmp(QTest::currentDataTag(), "absent element between two") != 0)
            QCOMPARE(encode(*read, tables), bytes);
    }

    void embeddedObjectIsSelfContained()
    {
        const auto tables = tablesOf<MixedLocalModel>();
        const auto &schema = MixedLocalModel::storeSchema();
        MixedLocalModel record;
        // The embedded object is 5 + 3 + 5 = 13 bytes long, so the two low bytes read below are
        // enough for its length.
        record.note = NoteLocalModel{QStringLiteral("moved")};
        const QByteArray bytes = encode(record, tables);
        const int slot = tables.slot(schema, schema.propertyId(QStringLiteral("note")));
        const int at = quint8(bytes[slot]) | quint8(bytes[slot + 1]) << 8;
        const int length = quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
        // Skips the 3-byte length in front of the embedded object. The four bytes added before the
        // copy change its position, so offsets counted from anywhere but the object's own start
        // would no longer fit.
        const QByteArray copy = QByteArray("junk") + bytes.mid(at + 3, length);
        // The tables were made for the outer record and are used for the inner one, which shows
        // that they include the schemas of nested members.
        QCOMPARE(NoteLocalModel::storeSchema().deserialize(0, ObjectReader(copy.constData() + 4, length), tables),
                 record.note);
    }

    void decodeOneProperty()
    {
        const auto tables = tablesOf<MixedLocalModel>();
        const auto &schema = MixedLocalModel::storeSchema();
        const MixedLocalModel record = fullMixed();
        const QByteArray bytes = encode(record, tables);
        const ObjectReader reader(bytes.constData(), bytes.size());
        QCOMPARE(schema.deserializeProp(reader, schema.propertyId(QStringLiteral("title")), tables).value<QString>(),
                 record.title);
        QCOMPARE(schema.deserializeProp(reader, schema.propertyId(QStringLiteral("gaps")), tables)
                     .value<QList<std::optional<NoteLocalModel>>>(),
                 record.gaps);
        // Property ids run from 0 to count - 1, so count and -1 are the nearest invalid ids on
        // either side. Both must raise an error instead of indexing outside the properties.
        const int count = int(schema.properties().size());
        QCOMPARE(errorOf([&] { (void)schema.deserializeProp(reader, count, tables); }),
                 QStringLiteral("Unknown property with id ") + QString::number(count));
        QCOMPARE(errorOf([&] { (void)schema.deserializeProp(reader, -1, tables); }),
                 QStringLiteral("Unknown property with id -1"));
    }

    void contradictingBytesFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        const auto range = int(ObjectStoreError::Kind::Range);
        const auto format = int(ObjectStoreError::Kind::Format);
        // These four rows break the structure: a missing header byte, a static size of 9 in 5
        // bytes, an offset of 64 beyond the end, and a length of 9 with one byte behind it. They
        // count as range errors.
        QTest::newRow("header only half") << QByteArray::fromHex("05") << range;
        QTest::newRow("static size past end") << QByteArray::fromHex("0900050000") << range;
        QTest::newRow("offset past end") << QByteArray::fromHex("0500400000") << range;
        QTest::newRow("length past end") << QByteArray::fromHex("0500050000090000") << range;
        // From here the structure is sound and the text is not valid UTF-8, which is a different
        // kind of error.
        QTest::newRow("lone continuation byte") << QByteArray::fromHex("050005000001000080") << format;
        // C0 AF would decode to 2F, a character with a one-byte form. Accepting it would allow two
        // encodings of the same text.
        QTest::newRow("overlong") << QByteArray::fromHex("0500050000020000C0AF") << format;
        QTest::newRow("encoded surrogate") << QByteArray::fromHex("0500050000030000EDA080") << format;
        // E0 9F BF would give U+07FF, which fits in two bytes. The check has to look at the second
        // byte, since E0 itself is a valid start.
        QTest::newRow("overlong three bytes") << QByteArray::fromHex("0500050000030000E09FBF") << format;
        // F0 8F BF BF would give U+FFFF, the last code point that fits in three bytes.
        QTest::newRow("overlong four bytes") << QByteArray::fromHex("0500050000040000F08FBFBF") << format;
        // F4 90 80 80 would give U+110000, one past the last code point. F4 is valid as a start,
        // so again the second byte decides.
        QTest::newRow("beyond U+10FFFF") << QByteArray::fromHex("0500050000040000F4908080") << format;
        // The first two bytes of the euro sign. The stored length ends the text there, and the
        // decoder must not look for a third byte.
        QTest::newRow("truncated sequence") << QByteArray::fromHex("0500050000020000E282") << format;
    }

    void contradictingBytesFail()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        const auto tables = tablesOf<NoteLocalModel>();
        ObjectStoreError::Kind raised{};
        errorOf([&] { decode<NoteLocalModel>(bytes, tables); }, &raised);
        QCOMPARE(int(raised), kind);
    }

    // Decoded short texts share memory blocks, and texts of one ASCII character share the units
    // kept for them: each must read back whole and terminated, stay unchanged when another one is
    // written to, and survive a failed read in between.
    void decodedTextsStayApart()
    {
        const auto tables = tablesOf<NoteLocalModel>();
        QStringList originals;
        for (int i = 0; i < 3000; ++i) {
            // Prefixes of 0 to 39 letters vary the size, and the number keeps these texts
            // different, so a mix-up between neighbours would be noticed.
            QString text = QString(i % 40, QLatin1Char('a' + i % 26)) + QString::number(i);
            if (i % 7 == 0)
                text += QString::fromUtf8("€😀");
            if (i % 500 == 0)
                text += QString(300, QLatin1Char('z')); // beyond what the shared blocks take
            // Replaces the text built above. There are 600 such i in steps of 5, and 5 shares no
            // factor with 128, so i % 128 passes through every value. Multiples of 500 are not
            // among them, so the long texts survive.
            if (i % 5 == 1)
                text = QString(QLatin1Char(char(i % 128))); // every ASCII unit, the NUL too
            originals.append(text);
        }
        const QByteArray broken = QByteArray::fromHex("0500050000020000C0AF");
        QList<QString> decoded;
        for (int i = 0; i < originals.size(); ++i) {
            // The encoded bytes are temporary and gone after this statement, so the decoded text
            // must not refer to them.
            decoded.append(*decode<NoteLocalModel>(encode(NoteLocalModel{originals.at(i)}, tables), tables).text);
            if (i % 100 == 0)
                errorOf([&] { decode<NoteLocalModel>(broken, tables); });
        }
        // Checked after the whole loop rather than right after each decode, so that damage done by
        // later decodes is seen too.
        for (int i = 0; i < decoded.size(); ++i) {
            QCOMPARE(decoded.at(i), originals.at(i));
            QCOMPARE(decoded.at(i).utf16()[decoded.at(i).size()], u'\0');
        }
        // Changes the texts with an even index and leaves the odd ones between them alone.
        // Appending to a text must not run into its neighbour, and changing the first unit must
        // not alter units shared by other texts.
        for (int i = 0; i < decoded.size(); i += 2) {
            decoded[i].append(QStringLiteral("-changed"));
            decoded[i][0] = QLatin1Char('#');
        }
        // Dropping 1000 texts must not take away memory that later ones still use. The number is
        // even, so changed texts keep even indexes, and index i now belongs to original i + 1000.
        decoded.erase(decoded.begin(), decoded.begin() + 1000);
        for (qsizetype i = 1; i < decoded.size(); i += 2)
            QCOMPARE(decoded.at(i), originals.at(i + 1000));
        // The expected text replaces the first unit, as the loop above did, so a text of one
        // character becomes "#-changed".
        for (qsizetype i = 0; i < decoded.size(); i += 2)
            QCOMPARE(decoded.at(i), QLatin1Char('#') + originals.at(i + 1000).mid(1) + QStringLiteral("-changed"));
    }

    // A decode-and-drop run, as a batch decoder makes, passes through many blocks and takes spent
    // ones again: the few texts it keeps, one now and then, must read back unchanged at its end.
    void keptTextsSurviveTheBlocksTakenAgain()
    {
        const auto tables = tablesOf<NoteLocalModel>();
        QList<QString> kept;
        QStringList keptOriginals;
        for (int i = 0; i < 20000; ++i) {
            const QString original = QStringLiteral("text %1 of a long run").arg(i);
            QString text = *decode<NoteLocalModel>(encode(NoteLocalModel{original}, tables), tables).text;
            QCOMPARE(text, original);
            // Keeps 21 texts, those for i = 0, 997 and so on up to 19940. The others are dropped
            // at the end of their pass, so a kept text is usually surrounded by released ones.
            if (i % 997 == 0) {
                // Copying a QString shares its data, so the list holds the memory the decoder
                // handed out. A deep copy here would leave nothing to test.
                kept.append(text);
                keptOriginals.append(original);
            }
        }
        for (qsizetype i = 0; i < kept.size(); ++i)
            QCOMPARE(kept.at(i), keptOriginals.at(i));
    }

    // Texts decoded on a worker outlive the worker and its block: they read back whole on another
    // thread after it ended, and dropping them there frees the blocks exactly once (the sanitizers
    // report a block freed early or never).
    void decodedTextsOutliveTheirThread()
    {
        const auto tables = tablesOf<NoteLocalModel>();
        QStringList originals;
        for (int i = 0; i < 2500; ++i)
            originals.append(QStringLiteral("item %1 of the worker's run").arg(i));
        // Encoded beforehand on this thread, so that the worker does nothing but decode.
        QList<QByteArray> objects;
        for (const QString &text : originals)
            objects.append(encode(NoteLocalModel{text}, tables));
        QList<QString> decoded;
        // The worker writes to decoded without a lock. That works because this thread does not
        // touch the list until the join.
        std::thread worker([&] {
            for (const QByteArray &object : objects)
                decoded.append(*decode<NoteLocalModel>(object, tables).text);
            decoded.erase(decoded.begin(), decoded.begin() + 1200); // the first blocks lose most texts
        });
        // Must come before the first check: a failing QCOMPARE returns from the function, and
        // destroying a thread that is still joinable ends the program.
        worker.join();
        // The worker removed the first 1200 texts, so index i belongs to original i + 1200, and
        // 1300 texts are left.
        for (qsizetype i = 0; i < decoded.size(); ++i)
            QCOMPARE(decoded.at(i), originals.at(i + 1200));
        // Releases the remaining texts on this thread, although they were made on one that no
        // longer exists.
        decoded.clear();
        // This thread's own block is unaffected by the worker's.
        QCOMPARE(*decode<NoteLocalModel>(objects.first(), tables).text, originals.first());
    }

    void dateBeyondRangeFails()
    {
        const auto tables = tablesOf<MomentLocalModel>();
        QByteArray bytes = QByteArray::fromHex("0A00") + QByteArray(8, '\0');
        // Byte 9 is the highest byte of the little-endian count, which becomes 127 × 2^56, about
        // 9.15e18. As microseconds that is some 105.9 million days, while 100,000,000 days are
        // 8.64e18. The value is positive and still fits in 64 bits, so an overflow check alone
        // would let it pass.
        bytes[9] = 0x7F; // a count far above 100,000,000 days
        ObjectStoreError::Kind raised{};
        errorOf([&] { decode<MomentLocalModel>(bytes, tables); }, &raised);
        QCOMPARE(raised, ObjectStoreError::Kind::Range);
    }

    // Seeded random mutations of valid objects: every read either succeeds or raises
    // ObjectStoreError; the sanitizers catch any read outside the bytes.
    void mutatedBytesNeverCrash()
    {
        const auto tables = tablesOf<MixedLocalModel>();
        const QByteArray valid = encode(fullMixed(), tables);
        // The fixed seed makes the same edits on every run, so a failing round can be repeated.
        QRandomGenerator random(20241215);
        for (int round = 0; round < 20000; ++round) {
            QByteArray bytes = valid;
            // One to four edits. Few enough that much of the object stays valid and the decoder
            // gets past the header in many rounds.
            const int edits = 1 + int(random.bounded(4));
            for (int e = 0; e < edits; ++e)
                bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
            // One round in eight is also cut, to anything from 0 bytes to one less than the full
            // length.
            if (random.bounded(8) == 0)
                bytes.truncate(int(random.bounded(bytes.size())));
            // Exact-size copy so that a read past the object is a heap overflow.
            std::unique_ptr<char[]> exact(new char[size_t(qMax<qsizetype>(bytes.size(), 1))]);
            memcpy(exact.get(), bytes.constData(), size_t(bytes.size()));
            try {
                (void)MixedLocalModel::storeSchema().deserialize(0, ObjectReader(exact.get(), bytes.size()), tables);
            } catch (const ObjectStoreError &) {
            }
        }
    }

    // Reading only some properties (what the catalog's scans do) must give what the full decode
    // gives, and fail as it fails on damaged bytes: random records, intact and with random edits.
    void readingSomePropertiesAgreesWithTheFullDecode()
    {
        const auto tables = tablesOf<MixedLocalModel>();
        const auto &schema = MixedLocalModel::storeSchema();
        // Lists all property ids in ascending order, which is also the order in which the errors
        // of the single reads are looked at below.
        QList<int> every(schema.properties().size());
        std::iota(every.begin(), every.end(), 0);
        QRandomGenerator random(20261216);
        int damagedFailures = 0;
        for (int round = 0; round < 2000; ++round) {
            const MixedLocalModel original = randomMixed(random);
            QByteArray bytes = encode(original, tables);
            // Even rounds stay intact and must read back exactly. Odd rounds get one to three
            // edits, which may still leave a readable object, for instance when a letter is
            // replaced by another.
            const bool damaged = round % 2 == 1;
            if (damaged) {
                for (int e = 1 + int(random.bounded(3)); e > 0; --e)
                    bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
            }
            // No minimum is needed here, as an encoded object has at least its static part.
            std::unique_ptr<char[]> exact(new char[size_t(bytes.size())]);
            memcpy(exact.get(), bytes.constData(), size_t(bytes.size()));
            // The reader is made inside each read: a damaged header fails its making.
            const auto reader = [&] { return ObjectReader(exact.get(), bytes.size()); };
            std::optional<MixedLocalModel> full;
            ObjectStoreError::Kind fullKind{};
            const QString fullError = errorOf([&] { full = schema.deserialize(0, reader(), tables); }, &fullKind);
            if (!damaged)
                QCOMPARE(full, std::optional(original));

            std::optional<MixedLocalModel> all;
            ObjectStoreError::Kind allKind{};
            const QString allError =
                errorOf([&] { all = schema.deserializeOnly(0, reader(), tables, every); }, &allKind);
            // The message has to match and not just the fact of failing, so the partial read must
            // meet the damage in the same order as the full decode.
            QCOMPARE(allError, fullError);
            QCOMPARE(all, full);
            // Remembers the error of the lowest id that fails. It must equal the full decode's
            // error, which ties the full decode to reporting the first damaged property in id
            // order. Checking properties in another order would break this.
            QString firstSingleError = QStringLiteral("<no error>");
            for (int id : every) {
                const QString error = errorOf([&] { (void)schema.deserializeOnly(0, reader(), tables, {id}); });
                if (firstSingleError == QStringLiteral("<no error>"))
                    firstSingleError = error;
            }
            QCOMPARE(firstSingleError, fullError);
            // A successful read set no kind, so there is nothing more to compare. Only failed
            // reads are counted.
            if (full)
                continue;
            QCOMPARE(int(allKind), int(fullKind));
            ++damagedFailures;
        }
        // Guards the test itself: if no edit ever caused a failure, the comparisons of errors
        // above would have proved nothing.
        QVERIFY(damagedFailures > 0);
    }

    void schemaIds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("id");
        // Expected ids for fixed names, as signed 64-bit numbers, so about half are negative. An
        // id follows from the name alone, which means that renaming a schema gives it a different
        // id.
        const QList<std::pair<const char *, qint64>> ids{
            {"ProductLocalModelV2", 9005759873613451217LL},
            {"modelId", -1910745378942518156LL},
            {"ProductFilterLocalModel", -2472513025661116014LL},
            {"ProductPriceV2LocalModel", -8341476839540283130LL},
            {"ProductLevelPriceLocalModel", -7164238580568559322LL},
            {"ProductLevelPriceSinglePriceLocalModel", 573823909046692511LL},
            {"ProductVolumePriceLocalModel", 1707505436078348643LL},
            {"StockColorLocalModel", -6961901219405847209LL},
            {"SoftwareSpecificationLocalModel", -5069863865922677744LL},
            {"OpenOrderLocalModel", 7160703431261576888LL},
            {"DatasheetLocalModelV2", 6888603671829944208LL},
            {"guideId", -5178184134160822963LL},
            {"DatasheetDetailsLocalModelV2", -3376035102018349153LL},
            {"DatasheetSectionDataLocalModelV2", 1053790151221562791LL},
            {"CLIGuideLocalModelV2", 4017907624558879589LL},
            {"CLIDetailsLocalModelV2", -85166273616774887LL},
            {"CLISectionDataLocalModelV2", -173194380382939312LL},
            {"GUIGuideLocalModelV2", 1998754887091978264LL},
            {"GUIDetailsLocalModelV2", -3493388764710659027LL},
            {"GUISectionDataLocalModelV2", 8667928364738961238LL},
            {"PartnerProductLocalModel", -1309584424333921340LL},
            {"FavoriteProducts", 8602143852164101500LL},
            {"ProductFiltersLocalModel", 3145297095123000529LL},
            {"SingleProductFilterLocalModel", 2026508165402444364LL},
            {"ProductSidebarLocalModel", -8319240161198600810LL},
            {"ProductSidebarTileDataLocalModel", 1908845110291811330LL},
            {"ProductPriceV2ColumnFilterDataLocalModel", 6021318540919502554LL},
            {"ProductPriceV2SinglePriceColumnFilterDataLocalModel", 2467795215551489756LL},
            {"SettingsLocalModel", -7215758362110481024LL},
            {"RecentHistoryLocalModel", -8372305832120798468LL},
            {"RecentQuotedCustomerLocalModel", -3244966403841192424LL},
            {"RecentOrderedCustomerLocalModel", -438971137829505631LL},
        };
        for (const auto &[name, id] : ids)
            QTest::newRow(name) << QString::fromLatin1(name) << id;
    }

    void schemaIds()
    {
        QFETCH(QString, name);
        QFETCH(qint64, id);
        // An exact match is required for each name. A change in how ids are computed shows up in
        // these rows, even if the new ids were just as distinct.
        QCOMPARE(schemaIdOf(name), id);
    }
};

// Supplies main() with a core application and no GUI. The include after it brings in the
// meta-object code, which is needed because a class with Q_OBJECT is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestRecordCodec)
#include "test_record_codec.moc"
