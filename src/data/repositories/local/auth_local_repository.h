#pragma once

#include <QCoroTask>

#include <memory>

struct LoginLocalModel;
class SecretProtector;

// The stored sign-in record: at most one, with id 1, in the collection LoginLocalModel of the
// process's open object database. Every write runs in one write transaction on the store's worker
// thread (StoreQueue); reads see every write asked for before them. The token is
// kept protected at rest; records handed out always hold the plain token.
class AuthLocalRepository final {
public:
    // Uses the process's secret protector.
    AuthLocalRepository();
    explicit AuthLocalRepository(std::shared_ptr<SecretProtector> protector);
    ~AuthLocalRepository();

    // Whether a record is stored.
    QCoro::Task<bool> isAuthenticated();
    // The stored record; fails when there is none, or with SecretUnavailable when its token
    // cannot be opened on this account.
    QCoro::Task<LoginLocalModel> getCredentials();
    // Puts the record (replacing the one with the same id).
    QCoro::Task<void> login(LoginLocalModel record);
    // Removes every record.
    QCoro::Task<void> logout();
    // Removes every record and puts the given one, all or nothing.
    QCoro::Task<void> updateCredentials(LoginLocalModel record);

private:
    std::shared_ptr<SecretProtector> m_protector;
};
