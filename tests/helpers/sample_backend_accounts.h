#pragma once

#include <QString>

// The sample back-end's demo accounts, from a test's point of view.
namespace SampleBackendAccounts {

// Signs out whoever is signed in, then signs in with the account's email and password; an
// empty email leaves nobody signed in. True when that is how it ended.
[[nodiscard]] bool signIn(const QString &email, const QString &password);

} // namespace SampleBackendAccounts
