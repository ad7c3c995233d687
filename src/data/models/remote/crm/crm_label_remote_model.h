#pragma once

#include "data/models/remote/reply_dates.h"

#include <QJsonObject>
#include <QString>

// One CRM label as the back-end sends it (in list rows, details, the personal data and the label
// replies). The colour is an sRGB colour given as four fractions from 0 to 1.
struct CrmLabelRemoteModel {
    QString labelId; // "label_id" as text; empty when missing
    QString amId;    // "am_id" as text; empty when missing
    QString labelName;
    double labelRed = 0;
    bool isGlobal = false;
    double labelBlue = 0;
    double labelGreen = 0;
    double labelAlpha = 0;

    bool operator==(const CrmLabelRemoteModel &) const = default;

    // "label_name" must be a text and "created_at" a readable date (it is not kept); the colour
    // channels read as numbers, 0 when unreadable. Fails with ReplyFormatError.
    [[nodiscard]] static CrmLabelRemoteModel fromMap(const QJsonObject &map);
    // The same, its dates read through the reply's date reads.
    [[nodiscard]] static CrmLabelRemoteModel fromMap(const QJsonObject &map, ReplyDates &dates);
};
