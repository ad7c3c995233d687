#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct FormDataField {
    QString name;
    QString fileName; // empty for a text field
    QByteArray contentType;
    QByteArray data;
};

// Splits a multipart/form-data body; an unexpected body gives an empty list.
QList<FormDataField> parseMultipartForm(const QByteArray &contentTypeHeader, const QByteArray &body);
