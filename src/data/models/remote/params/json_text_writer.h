#pragma once

#include <QString>
#include <QStringView>

// Writes JSON text straight into one growing text: objects and arrays of texts, for requests whose
// rows are thousands of objects. Texts are escaped as the app has always written them (quote,
// backslash and the control characters; everything else as it is), or, with qtDocumentEscapes, as
// QJsonDocument writes them (a lone surrogate as \uXXXX besides). Commas between members and
// elements are the writer's.
//
//     JsonTextWriter json;
//     json.beginArray();
//     for (const Row &row : rows) {
//         json.beginObject();
//         json.member(u"part_code", row.partCode);
//         json.endObject();
//     }                                   // (reserveLike(rows.size()) after the first row)
//     json.endArray();
//     const QString text = json.take();
class JsonTextWriter final {
public:
    enum class Escapes { app, qtDocument };

    explicit JsonTextWriter(qsizetype expectedSize = 0, Escapes escapes = Escapes::app);

    void beginObject() { open(u'{'); }
    void endObject() { close(u'}'); }
    void beginArray() { open(u'['); }
    void endArray() { close(u']'); }
    // A key and its text value in the open object.
    void member(QStringView key, QStringView value)
    {
        separate();
        writeString(key);
        put(u':');
        writeString(value);
        m_first = false;
    }
    // The key of a member whose value follows (an object, an array or raw JSON).
    void key(QStringView key)
    {
        separate();
        writeString(key);
        put(u':');
        m_first = true; // the value's own open() or raw() adds no comma
    }
    // A text element of the open array.
    void string(QStringView value)
    {
        separate();
        writeString(value);
        m_first = false;
    }
    // JSON text written elsewhere, as a value (a member's after key(), or an array element).
    void raw(QStringView json);

    // Room for `count` times what is written so far, and a tenth more: called after the first of
    // many alike rows, so the text is not moved as it grows.
    void reserveLike(qsizetype count) { grow(m_used * count / 10 * 11 - m_used + 64); }

    [[nodiscard]] qsizetype size() const { return m_used; }
    // The text written; the writer is empty afterwards.
    [[nodiscard]] QString take();

    // The JSON text of one row, written by its own writeJson(JsonTextWriter &) into a text of
    // room for `expectedSize`.
    template<typename Row>
    [[nodiscard]] static QString ofRow(const Row &row, qsizetype expectedSize, Escapes escapes = Escapes::app)
    {
        JsonTextWriter json(expectedSize, escapes);
        row.writeJson(json);
        return json.take();
    }

    // One array of alike rows, each written by its own writeJson(JsonTextWriter &), in one text
    // sized by the first row: rows written one by one and joined took several times as long.
    template<typename Rows>
    [[nodiscard]] static QString arrayOfRows(const Rows &rows, Escapes escapes = Escapes::app)
    {
        JsonTextWriter json(0, escapes);
        json.beginArray();
        for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
            rows.at(i).writeJson(json);
            if (i == 0)
                json.reserveLike(rows.size());
        }
        json.endArray();
        return json.take();
    }

private:
    void open(char16_t bracket)
    {
        separate();
        put(bracket);
        m_first = true;
    }
    void close(char16_t bracket)
    {
        put(bracket);
        m_first = false;
    }
    void separate()
    {
        if (!m_first)
            put(u',');
        m_first = false;
    }
    void put(char16_t c)
    {
        if (m_used == m_capacity)
            grow(1);
        m_data[m_used++] = c;
    }
    void writeString(QStringView text);
    void grow(qsizetype atLeast);

    QString m_text;
    char16_t *m_data = nullptr;
    qsizetype m_used = 0;
    qsizetype m_capacity = 0;
    Escapes m_escapes = Escapes::app;
    bool m_first = true;
};
