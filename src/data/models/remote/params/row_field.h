#pragma once

#include "data/models/remote/params/json_text_writer.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

// One text member of a request row and the key it is sent under. A row keeps its fields in one
// table, in the order the back-end reads them, and both its pairs and its JSON walk that table.
template<class Row>
struct RowField final {
    QStringView key;
    QString Row::*member;
};

// Appends each field of the table as a (key, value) pair, in order.
template<class Row, class Fields>
void appendRowFields(QList<QPair<QString, QString>> &pairs, const Row &row, const Fields &fields)
{
    for (const RowField<Row> &field : fields)
        pairs.append({field.key.toString(), row.*field.member});
}

// Writes each field of the table as a member of the object the caller opened, in order.
template<class Row, class Fields>
void writeRowFields(JsonTextWriter &json, const Row &row, const Fields &fields)
{
    for (const RowField<Row> &field : fields)
        json.member(field.key, row.*field.member);
}
