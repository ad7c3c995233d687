#pragma once

#include <QJsonObject>
#include <QString>

// One partner of the CHANGE group, offered for selection.
struct ChangeGroupPartnerRemoteModel {
    QString id;
    QString text;
    QString value;
    QString type;
    QString country;

    bool operator==(const ChangeGroupPartnerRemoteModel &) const = default;
    // Throws ReplyFormatError when one of the five is missing or not a text.
    [[nodiscard]] static ChangeGroupPartnerRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
};
