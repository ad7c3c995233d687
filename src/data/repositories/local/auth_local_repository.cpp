#include "auth_local_repository.h"

#include "data/models/local/login_local_model.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "data/store/object_store_error.h"
#include "platform/secret_protector.h"

namespace {

std::shared_ptr<ObjectStore> database()
{
    return AppDatabase::instance(); // throws when no database is open
}

} // namespace

AuthLocalRepository::AuthLocalRepository() : AuthLocalRepository(SecretProtector::forCurrentUser()) {}

AuthLocalRepository::AuthLocalRepository(std::shared_ptr<SecretProtector> protector)
    : m_protector(std::move(protector))
{
}

AuthLocalRepository::~AuthLocalRepository() = default;

QCoro::Task<bool> AuthLocalRepository::isAuthenticated()
{
    const auto db = database();
    co_return db->writeTxn([&] { return db->collection<LoginLocalModel>().count() > 0; });
}

QCoro::Task<LoginLocalModel> AuthLocalRepository::getCredentials()
{
    const auto db = database();
    std::optional<LoginLocalModel> stored = db->writeTxn([&] { return db->collection<LoginLocalModel>().findFirst(); });
    if (!stored)
        throw ObjectStoreError(QStringLiteral("No sign-in is stored"));
    if (stored->token)
        stored->token = m_protector->unprotect(*stored->token);
    co_return *stored;
}

QCoro::Task<void> AuthLocalRepository::login(LoginLocalModel record)
{
    if (record.token)
        record.token = m_protector->protect(*record.token);
    const auto db = database();
    db->writeTxn([&] { db->collection<LoginLocalModel>().put(record); });
    co_return;
}

QCoro::Task<void> AuthLocalRepository::logout()
{
    const auto db = database();
    db->writeTxn([&] { db->collection<LoginLocalModel>().clear(); });
    co_return;
}

QCoro::Task<void> AuthLocalRepository::updateCredentials(LoginLocalModel record)
{
    if (record.token)
        record.token = m_protector->protect(*record.token);
    const auto db = database();
    db->writeTxn([&] {
        auto logins = db->collection<LoginLocalModel>();
        logins.clear();
        logins.put(record);
    });
    co_return;
}
