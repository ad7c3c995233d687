#pragma once

// Typed schemas of stored record types.
//
// A record type describes its stored properties once, by name and member, and gets encode,
// decode, decode-one-property and size estimate from that list; the database assigns the slot
// offsets. Property ids follow the names' order, so the order of the list does not matter.
//
// An embedded record type:
//
//     struct PriceLocalModel {
//         std::optional<QString> amount;   // a text that may be absent
//         QString currency;                // a text that is always written
//         bool operator==(const PriceLocalModel &) const = default;
//         static const RecordSchema<PriceLocalModel> &storeSchema();
//     };
//
//     const RecordSchema<PriceLocalModel> &PriceLocalModel::storeSchema()
//     {
//         using T = PriceLocalModel;
//         static const RecordSchema<T> schema(QStringLiteral("PriceLocalModel"),
//             storeProperty("amount", &T::amount), storeProperty("currency", &T::currency));
//         return schema;
//     }
//
// A collection record type has an `qint64 id` member and a CollectionSchema, and registers it
// with the database's collection list in its .cpp, at namespace scope:
//
//     const CollectionSchema<ItemLocalModel> &ItemLocalModel::storeSchema()
//     {
//         using T = ItemLocalModel;
//         static const CollectionSchema<T> schema(QStringLiteral("ItemLocalModel"), &T::id,
//             {QStringLiteral("code")},                       // unique indexes (text properties)
//             storeProperty("code", &T::code), storeProperty("prices", &T::prices));
//         return schema;
//     }
//     VTX_STORE_REGISTER_COLLECTION(ItemLocalModel)
//
// Member kinds and their stored types:
//   QString                    text, always written; absent reads as the default below
//   std::optional<QString>     text that may be absent
//   bool                       boolean (absent reads as false)
//   std::optional<bool>        boolean that may be absent
//   MicroDateTime              date-time, always written (an invalid value as the instant 0,
//                              what a record stored without it reads back when its type says so)
//   std::optional<MicroDateTime> date-time that may be absent, to the microsecond
//   QDateTime, std::optional<QDateTime>  the same, to the millisecond
//   std::optional<double>      floating-point number that may be absent
//   E (a record type)          record E, always written
//   std::optional<E>           record E that may be absent
//   QList<E>                   list of E, always written; an absent entry reads as E{}
//   std::optional<QList<E>>    list of E that may be absent
//   QList<std::optional<E>>    list of E whose entries may be absent
//   QStringList                list of texts, always written
//   std::optional<QStringList> list of texts that may be absent
//
// Defaults on reading: decoding starts from a copy of a prototype record and sets only what is
// stored, so an absent property keeps the prototype's value. The prototype is `T{}`, or what
// `static T storeReadDefaults()` returns when the record type declares it.

#include "data/store/direct_member.h"
#include "data/store/object_reader.h"
#include "data/store/object_store_error.h"
#include "data/store/object_writer.h"
#include "data/store/offset_tables.h"
#include "data/store/schema_info.h"

#include "core/micro_date_time.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

template<class T>
class RecordSchema;

template<class E>
concept StoredRecord = requires
{
    {E::storeSchema()};
};

namespace StoreCodec {

template<class E>
const RecordSchema<E> &schemaOf()
{
    return static_cast<const RecordSchema<E> &>(E::storeSchema());
}

template<class E>
void encodeEmbedded(const E &value, ObjectWriter &parent, int slot, const OffsetTables &tables)
{
    const auto &schema = schemaOf<E>();
    ObjectWriter writer = parent.beginEmbedded(tables.staticSize(schema));
    schema.serialize(value, writer, tables);
    parent.endEmbedded(slot, writer);
}

template<class E>
void encodeRecordList(const QList<E> &list, ObjectWriter &writer, int slot, const OffsetTables &tables)
{
    const auto &schema = schemaOf<E>();
    if (schema.isDirect()) {
        writer.writeDirectList(slot, list.constData(), list.size(), sizeof(E), schema.directType(tables));
        return;
    }
    const int size = tables.staticSize(schema);
    const qsizetype table = writer.beginList(slot, list.size());
    for (const E &element : list)
        schema.prefetch(element);
    for (qsizetype i = 0; i < list.size(); ++i) {
        ObjectWriter element = writer.beginListElement(size);
        schema.serialize(list.at(i), element, tables);
        writer.endListElement(table, i, element);
    }
}

// Nesting of record lists while decoding: a tree read back from a damaged file must not
// exhaust the stack, so lists nested deeper than this read as empty.
inline constexpr int maxListNesting = 64;
inline thread_local int listNesting = 0;

struct ListNestingGuard {
    ListNestingGuard() { ++listNesting; }
    ~ListNestingGuard() { --listNesting; }
    ListNestingGuard(const ListNestingGuard &) = delete;
    ListNestingGuard &operator=(const ListNestingGuard &) = delete;
    [[nodiscard]] static bool tooDeep() { return listNesting > maxListNesting; }
};

template<class E>
QList<E> decodeRecordList(ObjectReader::ListCursor cursor, const OffsetTables &tables)
{
    const ListNestingGuard nesting;
    if (ListNestingGuard::tooDeep())
        return {};
    const auto &schema = schemaOf<E>();
    // Records made of direct members are read in one call into a list of new records; an absent
    // element stays E{}. (A type with defaults of its own on reading reads element by element.)
    if constexpr (!requires { E::storeReadDefaults(); }) {
        if (schema.isDirect()) {
            QList<E> list(cursor.count());
            cursor.readDirect(list.data(), sizeof(E), schema.directType(tables));
            return list;
        }
    }
    QList<E> list;
    list.reserve(cursor.count());
    for (qsizetype i = 0; i < cursor.count(); ++i) {
        if (auto element = cursor.nextObject())
            list.append(schema.deserialize(0, *element, tables));
        else
            list.append(E{});
    }
    return list;
}

// How many elements of each list of records a batch encoder asks for ahead of writing them.
inline constexpr qsizetype listElementsAhead = 8;

inline qsizetype textEstimate(const QString &text)
{
    return 3 + 3 * text.size();
}

inline qsizetype textListEstimate(const QStringList &list)
{
    qsizetype size = 3 + 3 * list.size();
    for (const auto &text : list)
        size += 3 * text.size();
    return size;
}

// A stored instant in local time, microseconds kept.
inline MicroDateTime localFromMicros(qint64 micros)
{
    return MicroDateTime::fromMicrosSinceEpoch(micros);
}

inline qint64 microsOf(const QDateTime &value)
{
    return value.toMSecsSinceEpoch() * 1000;
}

inline qint64 microsOf(const MicroDateTime &value)
{
    return value.toMicrosSinceEpoch();
}

// A date-time that is always written: an invalid value goes in as the instant 0.
template<class D>
struct RequiredDateTimeField {
    static constexpr StoredType type = StoredType::DateTime;
    static const SchemaInfo *embedded() { return nullptr; }
    static void encode(const D &v, ObjectWriter &w, int slot, const OffsetTables &)
    {
        w.writeDateTimeMicros(slot, v.isValid() ? microsOf(v) : 0);
    }
    static void decode(D &v, const ObjectReader &r, int slot, const OffsetTables &)
    {
        if (auto micros = r.readDateTimeMicros(slot))
            v = localFromMicros(*micros);
    }
    static qsizetype estimate(const D &, const OffsetTables &) { return 0; }
};

// A date-time that may be absent; an invalid value is absent too.
template<class D>
struct OptionalDateTimeField {
    static constexpr StoredType type = StoredType::DateTime;
    static const SchemaInfo *embedded() { return nullptr; }
    static void encode(const std::optional<D> &v, ObjectWriter &w, int slot, const OffsetTables &)
    {
        w.writeDateTimeMicros(slot, v && v->isValid() ? microsOf(*v) : ObjectWriter::absentDateTime);
    }
    static void decode(std::optional<D> &v, const ObjectReader &r, int slot, const OffsetTables &)
    {
        if (auto micros = r.readDateTimeMicros(slot))
            v = localFromMicros(*micros);
    }
    static qsizetype estimate(const std::optional<D> &, const OffsetTables &) { return 0; }
};

} // namespace StoreCodec

// How one member kind is stored. Specialised below for every kind in the table above.
template<class M>
struct StoredField;

template<>
struct StoredField<QString> {
    static constexpr StoredType type = StoredType::Text;
    static const SchemaInfo *embedded() { return nullptr; }
    static void encode(const QString &v, ObjectWriter &w, int slot, const OffsetTables &) { w.writeText(slot, v); }
    static void decode(QString &v, const ObjectReader &r, int slot, const OffsetTables &)
    {
        if (auto text = r.readText(slot))
            v = std::move(*text);
    }
    static qsizetype estimate(const QString &v, const OffsetTables &) { return StoreCodec::textEstimate(v); }
    static std::optional<QString> key(const QString &v) { return v; }
};

template<>
struct StoredField<std::optional<QString>> {
    static constexpr StoredType type = StoredType::Text;
    static const SchemaInfo *embedded() { return nullptr; }
    static void encode(const std::optional<QString> &v, ObjectWriter &w, int slot, const OffsetTables &)
    {
        if (v)
            w.writeText(slot, *v);
    }
    static void decode(std::optional<QString> &v, const ObjectReader &r, int slot, const OffsetTables &)
    {
        if (auto text = r.readText(slot))
            v = std::move(text);
    }
    static qsizetype estimate(const std::optional<QString> &v, const OffsetTables &)
    {
        return v ? StoreCodec::textEstimate(*v) : 0;
    }
    static std::optional<QString> key(const std::optional<QString> &v) { return v; }
};

template<>
struct StoredField<bool> {
    static constexpr StoredType type = StoredType::Boolean;
    static const SchemaInfo *embedded() { return nullptr; }
    static void encode(bool v, ObjectWriter &w, int slot, const OffsetTables &) { w.writeBool(slot, v); }
    static void decode(bool &v, const ObjectReader &r, int slot, const OffsetTables &) { v = r.readBool(slot); }
    static qsizetype estimate(bool, const OffsetTables &) { return 0; }
};

template<>
struct StoredField<std::optional<bool>> {
    static constexpr StoredType type = StoredType::Boolean;
    static const SchemaInfo *embedded() { return nullptr; }
    static void encode(const std::optional<bool> &v, ObjectWriter &w, int slot, const OffsetTables &)
    {
        if (v)
            w.writeBool(slot, *v);
    }
    static void decode(std::optional<bool> &v, const ObjectReader &r, int slot, const OffsetTables &)
    {
        if (auto value = r.readOptionalBool(slot))
            v = value;
    }
    static qsizetype estimate(const std::optional<bool> &, const OffsetTables &) { return 0; }
};

template<>
struct StoredField<MicroDateTime> : StoreCodec::RequiredDateTimeField<MicroDateTime> {
};

template<>
struct StoredField<std::optional<MicroDateTime>> : StoreCodec::OptionalDateTimeField<MicroDateTime> {
};

template<>
struct StoredField<QDateTime> : StoreCodec::RequiredDateTimeField<QDateTime> {
};

template<>
struct StoredField<std::optional<QDateTime>> : StoreCodec::OptionalDateTimeField<QDateTime> {
};

template<>
struct StoredField<std::optional<double>> {
    static constexpr StoredType type = StoredType::Number;
    static const SchemaInfo *embedded() { return nullptr; }
    static void encode(const std::optional<double> &v, ObjectWriter &w, int slot, const OffsetTables &)
    {
        w.writeNumber(slot, v);
    }
    static void decode(std::optional<double> &v, const ObjectReader &r, int slot, const OffsetTables &)
    {
        if (auto number = r.readNumber(slot))
            v = number;
    }
    static qsizetype estimate(const std::optional<double> &, const OffsetTables &) { return 0; }
};

template<>
struct StoredField<QStringList> {
    static constexpr StoredType type = StoredType::TextList;
    static const SchemaInfo *embedded() { return nullptr; }
    static void encode(const QStringList &v, ObjectWriter &w, int slot, const OffsetTables &)
    {
        const qsizetype table = w.beginList(slot, v.size());
        for (qsizetype i = 0; i < v.size(); ++i)
            w.writeListText(table, i, v.at(i));
    }
    static void decode(QStringList &v, const ObjectReader &r, int slot, const OffsetTables &)
    {
        auto cursor = r.readList(slot);
        if (!cursor)
            return;
        QStringList list;
        list.reserve(cursor->count());
        for (qsizetype i = 0; i < cursor->count(); ++i)
            list.append(cursor->nextText().value_or(QString()));
        v = std::move(list);
    }
    static qsizetype estimate(const QStringList &v, const OffsetTables &) { return StoreCodec::textListEstimate(v); }
};

template<>
struct StoredField<std::optional<QStringList>> {
    static constexpr StoredType type = StoredType::TextList;
    static const SchemaInfo *embedded() { return nullptr; }
    static void encode(const std::optional<QStringList> &v, ObjectWriter &w, int slot, const OffsetTables &t)
    {
        if (v)
            StoredField<QStringList>::encode(*v, w, slot, t);
    }
    static void decode(std::optional<QStringList> &v, const ObjectReader &r, int slot, const OffsetTables &t)
    {
        if (!r.readList(slot))
            return;
        QStringList list;
        StoredField<QStringList>::decode(list, r, slot, t);
        v = std::move(list);
    }
    static qsizetype estimate(const std::optional<QStringList> &v, const OffsetTables &)
    {
        return v ? StoreCodec::textListEstimate(*v) : 0;
    }
};

template<StoredRecord E>
struct StoredField<E> {
    static constexpr StoredType type = StoredType::Record;
    static const SchemaInfo *embedded() { return &StoreCodec::schemaOf<E>(); }
    static void encode(const E &v, ObjectWriter &w, int slot, const OffsetTables &t)
    {
        StoreCodec::encodeEmbedded(v, w, slot, t);
    }
    static void decode(E &v, const ObjectReader &r, int slot, const OffsetTables &t)
    {
        if (auto embedded = r.readEmbedded(slot))
            v = StoreCodec::schemaOf<E>().deserialize(0, *embedded, t);
    }
    static qsizetype estimate(const E &v, const OffsetTables &t)
    {
        return 3 + StoreCodec::schemaOf<E>().estimateSize(v, t);
    }
};

template<StoredRecord E>
struct StoredField<std::optional<E>> {
    static constexpr StoredType type = StoredType::Record;
    static const SchemaInfo *embedded() { return &StoreCodec::schemaOf<E>(); }
    static void encode(const std::optional<E> &v, ObjectWriter &w, int slot, const OffsetTables &t)
    {
        if (v)
            StoreCodec::encodeEmbedded(*v, w, slot, t);
    }
    static void decode(std::optional<E> &v, const ObjectReader &r, int slot, const OffsetTables &t)
    {
        if (auto embedded = r.readEmbedded(slot))
            v = StoreCodec::schemaOf<E>().deserialize(0, *embedded, t);
    }
    static qsizetype estimate(const std::optional<E> &v, const OffsetTables &t)
    {
        return v ? 3 + StoreCodec::schemaOf<E>().estimateSize(*v, t) : 0;
    }
};

template<StoredRecord E>
struct StoredField<QList<E>> {
    static constexpr StoredType type = StoredType::RecordList;
    static const SchemaInfo *embedded() { return &StoreCodec::schemaOf<E>(); }
    static void encode(const QList<E> &v, ObjectWriter &w, int slot, const OffsetTables &t)
    {
        StoreCodec::encodeRecordList(v, w, slot, t);
    }
    static void decode(QList<E> &v, const ObjectReader &r, int slot, const OffsetTables &t)
    {
        if (auto cursor = r.readList(slot))
            v = StoreCodec::decodeRecordList<E>(*cursor, t);
    }
    // The first elements' memory (`elements` false) or their texts: the batch encoders ask for
    // them a record or two ahead.
    static void prefetch(const QList<E> &v, bool elements)
    {
        const qsizetype count = qMin(v.size(), StoreCodec::listElementsAhead);
        if (!elements) {
            ObjectWriter::prefetchBytes(v.constData(), size_t(count) * sizeof(E));
            return;
        }
        const auto &schema = StoreCodec::schemaOf<E>();
        for (qsizetype i = 0; i < count; ++i)
            schema.prefetch(v.at(i));
    }
    static qsizetype estimate(const QList<E> &v, const OffsetTables &t)
    {
        qsizetype size = 3 + 3 * v.size();
        for (const auto &element : v)
            size += StoreCodec::schemaOf<E>().estimateSize(element, t);
        return size;
    }
};

template<StoredRecord E>
struct StoredField<std::optional<QList<E>>> {
    static constexpr StoredType type = StoredType::RecordList;
    static const SchemaInfo *embedded() { return &StoreCodec::schemaOf<E>(); }
    static void encode(const std::optional<QList<E>> &v, ObjectWriter &w, int slot, const OffsetTables &t)
    {
        if (v)
            StoreCodec::encodeRecordList(*v, w, slot, t);
    }
    static void decode(std::optional<QList<E>> &v, const ObjectReader &r, int slot, const OffsetTables &t)
    {
        if (auto cursor = r.readList(slot))
            v = StoreCodec::decodeRecordList<E>(*cursor, t);
    }
    static void prefetch(const std::optional<QList<E>> &v, bool elements)
    {
        if (v)
            StoredField<QList<E>>::prefetch(*v, elements);
    }
    static qsizetype estimate(const std::optional<QList<E>> &v, const OffsetTables &t)
    {
        return v ? StoredField<QList<E>>::estimate(*v, t) : 0;
    }
};

template<StoredRecord E>
struct StoredField<QList<std::optional<E>>> {
    static constexpr StoredType type = StoredType::RecordList;
    static const SchemaInfo *embedded() { return &StoreCodec::schemaOf<E>(); }
    static void encode(const QList<std::optional<E>> &v, ObjectWriter &w, int slot, const OffsetTables &t)
    {
        const auto &schema = StoreCodec::schemaOf<E>();
        const int size = t.staticSize(schema);
        const qsizetype table = w.beginList(slot, v.size());
        for (qsizetype i = 0; i < v.size(); ++i) {
            if (!v.at(i))
                continue; // entry 0
            ObjectWriter element = w.beginListElement(size);
            schema.serialize(*v.at(i), element, t);
            w.endListElement(table, i, element);
        }
    }
    static void decode(QList<std::optional<E>> &v, const ObjectReader &r, int slot, const OffsetTables &t)
    {
        auto cursor = r.readList(slot);
        if (!cursor)
            return;
        const auto &schema = StoreCodec::schemaOf<E>();
        QList<std::optional<E>> list;
        list.reserve(cursor->count());
        for (qsizetype i = 0; i < cursor->count(); ++i) {
            if (auto element = cursor->nextObject())
                list.append(schema.deserialize(0, *element, t));
            else
                list.append(std::nullopt);
        }
        v = std::move(list);
    }
    static qsizetype estimate(const QList<std::optional<E>> &v, const OffsetTables &t)
    {
        qsizetype size = 3 + 3 * v.size();
        for (const auto &element : v) {
            if (element)
                size += StoreCodec::schemaOf<E>().estimateSize(*element, t);
        }
        return size;
    }
};

// One property of record type T: its name and member, stored by the member's kind.
template<class T>
class StoredMember {
public:
    virtual ~StoredMember() = default;
    [[nodiscard]] virtual StoredProperty describe() const = 0;
    virtual void encode(const T &record, ObjectWriter &writer, int slot, const OffsetTables &tables) const = 0;
    virtual void decode(T &record, const ObjectReader &reader, int slot, const OffsetTables &tables) const = 0;
    [[nodiscard]] virtual qsizetype estimate(const T &record, const OffsetTables &tables) const = 0;
    [[nodiscard]] virtual QVariant value(const T &record) const = 0;
    // Where the codec finds the member in a record like `sample` (kind None: only through the
    // calls above).
    [[nodiscard]] virtual DirectMember direct(const T &) const { return {}; }
    // The key text of a unique index on this property (text properties only).
    [[nodiscard]] virtual std::optional<QString> key(const T &record) const = 0;
    // Asks the processor for the memory that encoding the member will read: a list of records'
    // element array, or with `elements` the texts of those elements.
    virtual void prefetch(const T &, bool elements) const { (void)elements; }
    // Called once the schema has given the member its property id.
    virtual void placed(const SchemaInfo &, int) {}
};

template<class T, class M>
class StoredMemberOf : public StoredMember<T> {
public:
    StoredMemberOf(const char *name, M T::*member) : m_name(QString::fromUtf8(name)), m_member(member) {}

    StoredProperty describe() const override
    {
        // A record type holding a list of itself (a tree): its schema is the one being built,
        // which RecordSchema fills in.
        if constexpr (std::is_same_v<M, QList<T>>)
            return {m_name, StoredField<M>::type, nullptr, std::nullopt};
        else
            return {m_name, StoredField<M>::type, StoredField<M>::embedded(), std::nullopt};
    }
    void encode(const T &record, ObjectWriter &writer, int slot, const OffsetTables &tables) const override
    {
        StoredField<M>::encode(record.*m_member, writer, slot, tables);
    }
    void decode(T &record, const ObjectReader &reader, int slot, const OffsetTables &tables) const override
    {
        StoredField<M>::decode(record.*m_member, reader, slot, tables);
    }
    qsizetype estimate(const T &record, const OffsetTables &tables) const override
    {
        return StoredField<M>::estimate(record.*m_member, tables);
    }
    QVariant value(const T &record) const override { return QVariant::fromValue(record.*m_member); }
    void prefetch(const T &record, bool elements) const override
    {
        if constexpr (requires { StoredField<M>::prefetch(record.*m_member, elements); })
            StoredField<M>::prefetch(record.*m_member, elements);
    }
    DirectMember direct(const T &sample) const override
    {
        DirectMember direct;
        if constexpr (std::is_same_v<M, QString>)
            direct.kind = DirectMember::Kind::Text;
        else if constexpr (std::is_same_v<M, std::optional<QString>>)
            direct.kind = DirectMember::Kind::OptionalText;
        else if constexpr (std::is_same_v<M, bool>)
            direct.kind = DirectMember::Kind::Boolean;
        else if constexpr (std::is_same_v<M, std::optional<bool>>)
            direct.kind = DirectMember::Kind::OptionalBoolean;
        else
            return direct;
        direct.offset =
            quint32(reinterpret_cast<const char *>(&(sample.*m_member)) - reinterpret_cast<const char *>(&sample));
        return direct;
    }
    std::optional<QString> key(const T &record) const override
    {
        if constexpr (requires { StoredField<M>::key(record.*m_member); })
            return StoredField<M>::key(record.*m_member);
        else
            return std::nullopt;
    }

protected:
    QString m_name;
    M T::*m_member;
};

// How a property was stored before its type changed, and how such a value becomes the new one.
template<class F, class M>
struct FormerForm {
    M (*convert)(const F &former);
};

// A property whose stored type changed. An object written before the change (its static part
// ends before the property's slot) gives the value from the former type's slot, converted; the
// store writes such objects again in the current form when it opens.
template<class T, class M, class F>
class StoredMemberWithFormerForm final : public StoredMemberOf<T, M> {
public:
    StoredMemberWithFormerForm(const char *name, M T::*member, FormerForm<F, M> former)
        : StoredMemberOf<T, M>(name, member), m_former(former)
    {
    }

    StoredProperty describe() const override
    {
        StoredProperty property = StoredMemberOf<T, M>::describe();
        property.formerType = StoredField<F>::type;
        return property;
    }
    void decode(T &record, const ObjectReader &reader, int slot, const OffsetTables &tables) const override
    {
        StoredMemberOf<T, M>::decode(record, reader, slot, tables);
        if (slot < reader.staticSize() || !m_schema)
            return;
        const int former = tables.formerSlot(*m_schema, m_propertyId);
        if (former < 0)
            return;
        F value{};
        StoredField<F>::decode(value, reader, former, tables);
        record.*(this->m_member) = m_former.convert(value);
    }
    void placed(const SchemaInfo &schema, int propertyId) override
    {
        m_schema = &schema;
        m_propertyId = propertyId;
    }
    DirectMember direct(const T &) const override { return {}; } // decodes the former slot too

private:
    FormerForm<F, M> m_former;
    const SchemaInfo *m_schema = nullptr;
    int m_propertyId = -1;
};

template<class T, class M>
std::shared_ptr<StoredMember<T>> storeProperty(const char *name, M T::*member)
{
    return std::make_shared<StoredMemberOf<T, M>>(name, member);
}

template<class T, class M, class F>
std::shared_ptr<StoredMember<T>> storeProperty(const char *name, M T::*member, FormerForm<F, M> former)
{
    return std::make_shared<StoredMemberWithFormerForm<T, M, F>>(name, member, former);
}

// A member that record type T has from a base it shares with other record types, stored as T's
// own: storeBaseProperty<T>("name", &Base::name).
template<class T, class M, class B>
std::shared_ptr<StoredMember<T>> storeBaseProperty(const char *name, M B::*member)
{
    return storeProperty(name, static_cast<M T::*>(member));
}

// Encode, decode, decode one property and size estimate of one record type.
template<class T>
class RecordSchema : public SchemaInfo {
public:
    template<class... P>
    RecordSchema(const QString &name, P... members) : RecordSchema(name, false, {members...})
    {
    }

    // Writes the record as one object; properties in ascending id.
    void serialize(const T &record, ObjectWriter &writer, const OffsetTables &tables) const
    {
        // Every text of the record is asked for before the first is written, so that their reads
        // overlap with each other and with the embedded records and lists written before them.
        prefetch(record);
        write(record, writer, tables);
    }

    // Writes records[i] of a batch as serialize does, asking meanwhile for what the records after
    // it need (prefetchAhead). Its own texts were asked for with the record before it, so they are
    // not asked for again: a batch encoder calls this for i = 0, 1, 2 and so on.
    void serializeInBatch(const QList<T> &records, qsizetype i, ObjectWriter &writer, const OffsetTables &tables) const
    {
        if (i == 0) {
            prefetch(records.at(0));
            for (quint32 list : m_lists)
                m_members[list]->prefetch(records.at(0), true);
        }
        prefetchAhead(records, i);
        writer.setListTextsPrefetched(StoreCodec::listElementsAhead);
        write(records.at(i), writer, tables);
    }

    // A new record from one object; collections take their id from `id`.
    T deserialize(qint64 id, const ObjectReader &reader, const OffsetTables &tables) const
    {
        T record = fresh();
        const int *slotOffsets = tables.of(*this, serial()).constData();
        for (const Run &run : m_runs) {
            if (run.direct)
                reader.readDirect(&record, m_direct.data() + run.first, slotOffsets + run.first, run.count);
            else
                m_members[run.first]->decode(record, reader, slotOffsets[run.first], tables);
        }
        attachId(record, id);
        return record;
    }

    // A record with only the given properties read (ids as propertyId() gives them); every other
    // property keeps its default on reading. For callers that need a few fields of many records:
    // the texts they do not read are never decoded.
    T deserializeOnly(qint64 id, const ObjectReader &reader, const OffsetTables &tables,
                      const QList<int> &propertyIds) const
    {
        T record = fresh();
        const int *slotOffsets = tables.of(*this, serial()).constData();
        for (int propertyId : propertyIds) {
            if (propertyId < 0 || size_t(propertyId) >= m_members.size())
                throw ObjectStoreError(QStringLiteral("Unknown property with id ") + QString::number(propertyId));
            if (m_direct[size_t(propertyId)].kind != DirectMember::Kind::None) {
                reader.prefetchFollowing(slotOffsets[propertyId]);
                reader.readDirect(&record, &m_direct[size_t(propertyId)], slotOffsets + propertyId, 1);
            } else {
                m_members[size_t(propertyId)]->decode(record, reader, slotOffsets[propertyId], tables);
            }
        }
        attachId(record, id);
        return record;
    }

    // One property, by the same rules and defaults as deserialize; the QVariant holds the member's
    // own type.
    QVariant deserializeProp(const ObjectReader &reader, int propertyId, const OffsetTables &tables) const
    {
        if (propertyId < 0 || size_t(propertyId) >= m_members.size())
            throw ObjectStoreError(QStringLiteral("Unknown property with id ") + QString::number(propertyId));
        T record = fresh();
        m_members[size_t(propertyId)]->decode(record, reader, tables.slot(*this, propertyId), tables);
        return m_members[size_t(propertyId)]->value(record);
    }

    // Asks the processor for the bytes of the record's texts ahead of serialize.
    void prefetch(const T &record) const
    {
        const char *const base = reinterpret_cast<const char *>(&record);
        // A record smaller than a text has none (the loops would run zero times, but the compiler
        // warns of the reads they cannot make).
        if constexpr (sizeof(T) >= sizeof(QString)) {
            for (quint32 offset : m_texts) {
                ObjectWriter::prefetchText(*reinterpret_cast<const QString *>(base + offset));
                // A loop of prefetches alone counts as one without effects, which the optimizer drops.
                __asm__ volatile("");
            }
        }
        if constexpr (sizeof(T) >= sizeof(std::optional<QString>)) {
            for (quint32 offset : m_optionalTexts) {
                if (const auto &text = *reinterpret_cast<const std::optional<QString> *>(base + offset))
                    ObjectWriter::prefetchText(*text);
                __asm__ volatile("");
            }
        }
    }

    // Whether every property is a direct member, so that lists of such records are coded in one
    // call (see DirectRecordType).
    [[nodiscard]] bool isDirect() const { return m_runs.size() == 1 && m_runs.front().direct; }
    [[nodiscard]] DirectRecordType directType(const OffsetTables &tables) const
    {
        const QList<int> &offsets = tables.of(*this, serial());
        return {m_direct.data(), offsets.constData(), qsizetype(m_direct.size()), offsets.last()};
    }

    // An upper bound of the bytes serialize writes.
    // The texts are read at the offsets the schema measured on the record type; gcc, inlining this
    // for a record with no text at all, cannot see that those branches never run for it and warns
    // of a text read past the record's end.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    qsizetype estimateSize(const T &record, const OffsetTables &tables) const
    {
        const QList<int> &offsets = tables.of(*this, serial());
        qsizetype size = offsets.last();
        const char *const base = reinterpret_cast<const char *>(&record);
        for (size_t i = 0; i < m_members.size(); ++i) {
            const DirectMember &direct = m_direct[i];
            switch (direct.kind) {
            case DirectMember::Kind::Text:
                size += StoreCodec::textEstimate(*reinterpret_cast<const QString *>(base + direct.offset));
                break;
            case DirectMember::Kind::OptionalText:
                if (const auto &text = *reinterpret_cast<const std::optional<QString> *>(base + direct.offset))
                    size += StoreCodec::textEstimate(*text);
                break;
            case DirectMember::Kind::Boolean:
            case DirectMember::Kind::OptionalBoolean: break;
            case DirectMember::Kind::None: size += m_members[i]->estimate(record, tables); break;
            }
        }
        return size;
    }
#pragma GCC diagnostic pop

protected:
    RecordSchema(const QString &name, bool collection, std::vector<std::shared_ptr<StoredMember<T>>> members)
        : SchemaInfo(name, collection)
    {
        QList<StoredProperty> properties;
        for (const auto &member : members) {
            StoredProperty property = member->describe();
            if (property.type == StoredType::RecordList && !property.embedded)
                property.embedded = this;
            properties.append(property);
        }
        for (int position : setProperties(properties))
            m_members.push_back(members.at(size_t(position)));
        for (size_t i = 0; i < m_members.size(); ++i) {
            m_members[i]->placed(*this, int(i));
            m_direct.push_back(m_members[i]->direct(m_prototype));
            // Direct members next to each other are coded by one call; every other one by its own.
            const bool direct = m_direct.back().kind != DirectMember::Kind::None;
            if (direct && !m_runs.empty() && m_runs.back().direct)
                ++m_runs.back().count;
            else
                m_runs.push_back({quint32(i), 1, direct});
            if (m_members[i]->describe().type == StoredType::RecordList)
                m_lists.push_back(quint32(i));
            if (m_direct.back().kind == DirectMember::Kind::Text)
                m_texts.push_back(m_direct.back().offset);
            else if (m_direct.back().kind == DirectMember::Kind::OptionalText)
                m_optionalTexts.push_back(m_direct.back().offset);
        }
    }

    QByteArray rewritten(const char *bytes, qsizetype size, const OffsetTables &tables) const override
    {
        const T record = deserialize(0, ObjectReader(bytes, size), tables);
        QByteArray buffer(estimateSize(record, tables), Qt::Uninitialized);
        ObjectWriter writer(buffer.data(), buffer.size(), tables.staticSize(*this));
        serialize(record, writer, tables);
        buffer.truncate(writer.position());
        return buffer;
    }

    virtual void attachId(T &, qint64) const {}
    [[nodiscard]] const StoredMember<T> &member(int propertyId) const
    {
        return *m_members.at(size_t(propertyId));
    }

private:
    // Asks the processor, while a batch encoder writes records[i], for the memory that the next
    // records need, one step of the chain of reads per record ahead: the fields of records[i + 3],
    // the element arrays of the lists of records[i + 2], and the texts of records[i + 1] with those
    // of its lists' elements (whose arrays the call before asked for). The reads of scattered
    // records and texts then overlap instead of following each other.
    void prefetchAhead(const QList<T> &records, qsizetype i) const
    {
        if (i + 3 < records.size())
            ObjectWriter::prefetchBytes(&records.at(i + 3), sizeof(T));
        if (i + 2 < records.size() && !m_lists.empty()) {
            for (quint32 list : m_lists)
                m_members[list]->prefetch(records.at(i + 2), false);
        }
        if (i + 1 < records.size()) {
            prefetch(records.at(i + 1));
            for (quint32 list : m_lists)
                m_members[list]->prefetch(records.at(i + 1), true);
        }
    }

    void write(const T &record, ObjectWriter &writer, const OffsetTables &tables) const
    {
        const int *slotOffsets = tables.of(*this, serial()).constData();
        for (const Run &run : m_runs) {
            if (run.direct)
                writer.writeDirect(&record, m_direct.data() + run.first, slotOffsets + run.first, run.count);
            else
                m_members[run.first]->encode(record, writer, slotOffsets[run.first], tables);
        }
    }

    // A run of members in property-id order: `count` direct members from `first` on, or the one
    // member `first` that is coded through its own calls.
    struct Run {
        quint32 first;
        quint32 count;
        bool direct;
    };

    std::vector<std::shared_ptr<StoredMember<T>>> m_members;
    std::vector<DirectMember> m_direct; // by property id
    std::vector<Run> m_runs;
    std::vector<quint32> m_lists;         // the properties that are lists of records
    std::vector<quint32> m_texts;         // where the direct texts are in a record, for prefetch
    std::vector<quint32> m_optionalTexts; // likewise the direct optional texts
    static T prototype()
    {
        if constexpr (requires { T::storeReadDefaults(); })
            return T::storeReadDefaults();
        else
            return T{};
    }

    T m_prototype = prototype();
    // A record as reading starts it: a copy of the prototype where the type has defaults of its own
    // on reading, else a new record, which is the same at less cost than a copy member by member.
    [[nodiscard]] T fresh() const
    {
        if constexpr (requires { T::storeReadDefaults(); })
            return m_prototype;
        else
            return T{};
    }
};

// A collection's record type: a RecordSchema with the id member and the unique indexes, and the
// id getter, links getter and attach callbacks.
template<class T>
class CollectionSchema final : public RecordSchema<T> {
public:
    template<class... P>
    CollectionSchema(const QString &name, qint64 T::*idMember, const QStringList &uniqueIndexes, P... members)
        : RecordSchema<T>(name, true, {members...}), m_id(idMember)
    {
        for (const auto &index : uniqueIndexes) {
            if (this->propertyId(index) < 0)
                throw ObjectStoreError(QStringLiteral("Index on unknown property ") + index,
                                       ObjectStoreError::Kind::Argument);
            this->addIndex(index);
        }
    }

    [[nodiscard]] qint64 getId(const T &record) const { return record.*m_id; }
    [[nodiscard]] QList<qint64> getLinks(const T &) const { return {}; }
    void attach(T &record, qint64 id) const { record.*m_id = id; }
    // The key text of the record under the unique index at that position, or none.
    [[nodiscard]] std::optional<QString> indexKey(const T &record, int index) const
    {
        return this->member(this->indexes().at(index).propertyId).key(record);
    }

protected:
    void attachId(T &record, qint64 id) const override { record.*m_id = id; }

private:
    qint64 T::*m_id;
};
