#pragma once

#include <QList>
#include <QString>

// What a stored property holds; the words are those of the schema tables.
enum class StoredType { Text, Boolean, DateTime, Record, RecordList, TextList };

class SchemaInfo;

struct StoredProperty {
    QString name;
    StoredType type = StoredType::Text;
    const SchemaInfo *embedded = nullptr; // the record type of Record and RecordList

    [[nodiscard]] int slotWidth() const;
    // "text", "boolean", "date-time", "record <Type>", "list of <Type>", "list of texts"
    [[nodiscard]] QString typeWord() const;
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
