/*
 * Gives a label from the readings kept so far, found by linear search, or reads it anew and keeps
 * it while fewer than 16 are held.
 */
#include "crm_label_reads.h"

CrmLabelRemoteModel CrmLabelReads::read(const QJsonObject &label, ReplyDates &dates)
{
    for (const auto &[object, model] : std::as_const(m_read)) {
        if (object == label)
            return model;
    }
    CrmLabelRemoteModel model = CrmLabelRemoteModel::fromMap(label, dates);
    if (m_read.size() < kKeptLabels)
        m_read.append({label, model});
    return model;
}
