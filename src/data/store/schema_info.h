#pragma once

#include <QList>
#include <QString>

#include <optional>

// What a stored property holds; the words are those of the schema tables.
enum class StoredType { Text, Boolean, DateTime, Record, RecordList, TextList, Number, Byte };

class OffsetTables;
class SchemaInfo;

struct StoredProperty {
    QString name;
    StoredType type = StoredType::Text;
    const SchemaInfo *embedded = nullptr; // the record type of Record and RecordList
    // The type the property was stored as before, when that changed: objects written then keep
    // the value in that type's slot (a text, boolean, date-time, number or list of texts).
    std::optional<StoredType> formerType;

    [[nodiscard]] int slotWidth() const { return slotWidthOf(type); }
    // "text", "boolean", "date-time", "floating-point number", "record <Type>", "list of <Type>",
    // "list of texts"
    [[nodiscard]] QString typeWord() const { return typeWordOf(type, embedded); }

    [[nodiscard]] static int slotWidthOf(StoredType type);
    [[nodiscard]] static QString typeWordOf(StoredType type, const SchemaInfo *embedded);
};

struct StoredIndex {
    QString name;
    qint64 id = 0;
    int propertyId = -1; // the text property the index keys on
};

// The type-independent description of a record type: its name, its schema id, its properties in
// property-id order (ascending by name), and for a collection the unique indexes. The database
// works from this; the typed encode and decode live in RecordSchema<T>.
class SchemaInfo {
public:
    SchemaInfo(QString name, bool collection);
    virtual ~SchemaInfo() = default;
    SchemaInfo(const SchemaInfo &) = delete;
    SchemaInfo &operator=(const SchemaInfo &) = delete;

    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] qint64 id() const { return m_id; }
    [[nodiscard]] bool isCollection() const { return m_collection; }
    [[nodiscard]] const QList<StoredProperty> &properties() const { return m_properties; }
    [[nodiscard]] const QList<StoredIndex> &indexes() const { return m_indexes; }
    // Property id of a name, or -1.
    [[nodiscard]] int propertyId(QStringView name) const;
    // Every record type that this one embeds, directly or through another embedded type.
    [[nodiscard]] QList<const SchemaInfo *> embeddedSchemas() const;
    // A process-wide number of this schema object, used to find its offset table.
    [[nodiscard]] int serial() const { return m_serial; }
    // Whether a property of this type declares the type it was stored as before.
    [[nodiscard]] bool hasFormerForms() const;
    // One stored object written again in the current layout, the values of former forms taken
    // over. Only record types with typed members can do so; others give the bytes unchanged.
    [[nodiscard]] virtual QByteArray rewritten(const char *bytes, qsizetype size, const OffsetTables &tables) const;

    static constexpr const char *version = "3.1.0+1";

protected:
    // Sets the properties, sorted by name into property-id order; returns the permutation
    // (new id -> given position).
    QList<int> setProperties(QList<StoredProperty> properties);
    void addIndex(const QString &propertyName);

private:
    QString m_name;
    qint64 m_id;
    bool m_collection;
    int m_serial;
    QList<StoredProperty> m_properties;
    QList<StoredIndex> m_indexes;
};

// A collection registered only by name and id, for a collection whose record type is not in the
// program yet: its table exists and keeps whatever is stored in it.
class FrameSchema final : public SchemaInfo {
public:
    explicit FrameSchema(const QString &name, const QStringList &indexNames = {});
};
