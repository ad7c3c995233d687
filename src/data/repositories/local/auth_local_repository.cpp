/*
 * Keeps the sign-in record in the object database, handing each operation to StoreQueue as a
 * function that runs on the store. Tokens are protected before a write is queued and opened after
 * a read returns, so the store receives only the protected form. The database is looked up anew on
 * each call.
 */
#include "auth_local_repository.h"

#include "data/models/local/login_local_model.h"
#include "data/store/app_database.h"
#include "data/store/store_queue.h"
#include "data/store/object_store_error.h"
#include "platform/secret_protector.h"

namespace {

std::shared_ptr<ObjectStore> database()
{
    return AppDatabase::instance(); // throws when no database is open
}

} // namespace

AuthLocalRepository::AuthLocalRepository() : AuthLocalRepository(SecretProtector::forCurrentUser()) {}

AuthLocalRepository::AuthLocalRepository(std::shared_ptr<SecretProtector> protector) : m_protector(std::move(protector))
{
}

AuthLocalRepository::~AuthLocalRepository() = default;

QCoro::Task<bool> AuthLocalRepository::isAuthenticated()
{
    // Only counts records, so the answer is true even when the stored token could not be opened.
    const auto work = [](ObjectStore &store) { return store.collection<LoginLocalModel>().count() > 0; };
    co_return co_await StoreQueue::read<LoginLocalModel>(database(), work);
}

QCoro::Task<LoginLocalModel> AuthLocalRepository::getCredentials()
{
    // The local copy keeps the protector alive while the coroutine is suspended; nothing after the
    // co_await uses the repository object.
    const std::shared_ptr<SecretProtector> protector = m_protector;
    const auto work = [](ObjectStore &store) { return store.collection<LoginLocalModel>().findFirst(); };
    std::optional<LoginLocalModel> stored = co_await StoreQueue::read<LoginLocalModel>(database(), work);
    if (!stored)
        throw ObjectStoreError(QStringLiteral("No sign-in is stored"));
    if (stored->token)
        stored->token = protector->unprotect(*stored->token);
    co_return *stored;
}

QCoro::Task<void> AuthLocalRepository::login(LoginLocalModel record)
{
    // The record was passed by value, so the caller's own copy keeps its plain token.
    if (record.token)
        record.token = m_protector->protect(*record.token);
    const auto work = [record](ObjectStore &store) mutable { store.collection<LoginLocalModel>().put(record); };
    co_await StoreQueue::write<LoginLocalModel>(database(), work);
}

QCoro::Task<void> AuthLocalRepository::logout()
{
    const auto work = [](ObjectStore &store) { store.collection<LoginLocalModel>().clear(); };
    co_await StoreQueue::write<LoginLocalModel>(database(), work);
}

QCoro::Task<void> AuthLocalRepository::updateCredentials(LoginLocalModel record)
{
    if (record.token)
        record.token = m_protector->protect(*record.token);
    // Clearing and putting belong to one piece of work, so a failed put does not lose the old
    // record. Unlike login, this also removes records stored under another id.
    const auto work = [record](ObjectStore &store) mutable {
        auto logins = store.collection<LoginLocalModel>();
        logins.clear();
        logins.put(record);
    };
    co_await StoreQueue::write<LoginLocalModel>(database(), work);
}
