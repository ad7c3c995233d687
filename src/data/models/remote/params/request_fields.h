#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>
#include <optional>

class HttpForm;

// The text fields of one form request, in the order they are sent. Setting a key that is
// already held replaces its value in place.
class RequestFields final {
public:
    RequestFields() = default;
    RequestFields(std::initializer_list<QPair<QString, QString>> entries);
    // The pairs in order; a repeated key keeps its first place and its last value.
    explicit RequestFields(const QList<QPair<QString, QString>> &entries);

    RequestFields &set(const QString &key, const QString &value);
    // Sets the field only when the value is there; without one the request sends no such field.
    RequestFields &setPresent(const QString &key, const std::optional<QString> &value);
    // A list value: one field per item, each named `key` with "[]" appended, at the place of the
    // list's first field; an empty list sends no field. Replaces an earlier list of that key.
    RequestFields &setList(const QString &key, const QStringList &values);
    // Sets every entry of `other` on top of these (its lists as lists).
    RequestFields &merge(const RequestFields &other);

    [[nodiscard]] bool contains(const QString &key) const;
    [[nodiscard]] QString value(const QString &key) const;
    // The items of a list value, in order.
    [[nodiscard]] QStringList values(const QString &key) const;
    // The field names in order; a list value gives its name with "[]" once per item.
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] const QList<QPair<QString, QString>> &entries() const { return m_entries; }

    // The JSON text of the same fields, as one object.
    [[nodiscard]] QString toJson() const;
    // Appends every field to a form, in order.
    void addTo(HttpForm &form) const;

    bool operator==(const RequestFields &) const = default;

private:
    QList<QPair<QString, QString>> m_entries;
};
