#pragma once

#include <QJsonObject>
#include <QString>

// A saved quote's document as the back-end returns it.
struct QuoteResponseRemoteModel {
    QString quoteNo;  // "quote_no"
    QString fileName; // "file_name"
    // A data address: the document's Base64 text follows the last ";base64,".
    QString file;

    [[nodiscard]] static QuoteResponseRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const QuoteResponseRemoteModel &) const = default;
};
