#pragma once

#include "data/models/remote/crm/crm_label_remote_model.h"
#include "data/models/remote/reply_dates.h"

#include <QJsonObject>
#include <QList>

#include <utility>

// The labels of one list reply. Rows carry the same few labels again and again: a label object
// alike in every member to one read before gives that reading again instead of being read anew.
// A label that fails is never kept, so each row that carries it fails as it would alone.
class CrmLabelReads {
public:
    [[nodiscard]] CrmLabelRemoteModel read(const QJsonObject &label, ReplyDates &dates);

private:
    // A reply's labels are a handful; a reply of many distinct labels reads the rest anew.
    static constexpr qsizetype kKeptLabels = 16;
    QList<std::pair<QJsonObject, CrmLabelRemoteModel>> m_read;
};
