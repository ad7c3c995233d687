#include "auth_local_repository.h"

#include "data/models/local/login_local_model.h"
#include "platform/secret_protector.h"

#include <stdexcept>

namespace {

[[noreturn]] void noDatabase()
{
    throw std::runtime_error("The object database is not open");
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
    noDatabase();
    co_return false;
}

QCoro::Task<LoginLocalModel> AuthLocalRepository::getCredentials()
{
    noDatabase();
    co_return LoginLocalModel{};
}

QCoro::Task<void> AuthLocalRepository::login(LoginLocalModel)
{
    noDatabase();
    co_return;
}

QCoro::Task<void> AuthLocalRepository::logout()
{
    noDatabase();
    co_return;
}

QCoro::Task<void> AuthLocalRepository::updateCredentials(LoginLocalModel)
{
    noDatabase();
    co_return;
}
