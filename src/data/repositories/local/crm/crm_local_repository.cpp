/*
 * Finds and saves CRM records by an identity key made of partner, user and role. Both operations
 * run as StoreQueue writes, the lookup included.
 */
#include "crm_local_repository.h"

#include "data/store/store_queue.h"

QCoro::Task<std::optional<CRMLocalModel>> CrmLocalRepository::loadCRMModel(std::optional<QString> partnerId,
                                                                           std::optional<QString> role,
                                                                           std::optional<QString> userId)
{
    // The key takes the user before the role, the reverse of this method's parameters; all are
    // optional strings, so a swap would still compile.
    const QString key = CRMLocalModel::identityKeyOf(partnerId, userId, role);
    const auto work = [key](ObjectStore &store) {
        return store.collection<CRMLocalModel>().getByIndex(QStringLiteral("identityKey"), key);
    };
    co_return co_await StoreQueue::write<CRMLocalModel>(_db.get(), work);
}

QCoro::Task<CRMLocalModel> CrmLocalRepository::updateCrmModel(CRMLocalModel record)
{
    const CRMLocalModel stored = record.normalized();
    const auto work = [stored](ObjectStore &store) {
        // The captured record is const here, so put gets a copy.
        CRMLocalModel copy = stored;
        const qint64 id = store.collection<CRMLocalModel>().put(copy);
        return copy.copyWith(id);
    };
    co_return co_await StoreQueue::write<CRMLocalModel>(_db.get(), work);
}
