#pragma once

#include <QDateTime>
#include <QPair>
#include <QString>

#include <optional>

// The rules the profile section's forms share: how a value is shown and stored, how a full name
// is split, how a phone number travels, the e-mail test, the password rules, the team list's
// department tabs and its date filter.
namespace ProfileFormRules {

// Shown for a missing or blank value (one en dash).
inline const QString emptyMark = QStringLiteral("\u2013");

// The value trimmed; the empty mark when none or blank.
[[nodiscard]] QString displayValue(const std::optional<QString> &value);
// The empty text for none, an empty text or exactly the empty mark; else the value unchanged.
[[nodiscard]] QString storedValue(const std::optional<QString> &value);
// First and last name of a full name: split at spaces, empty words and the empty mark dropped;
// one word is the first name; several give the last word as last name and the rest, joined by
// single spaces, as first name.
[[nodiscard]] QPair<QString, QString> splitName(const QString &fullName);
// The number trimmed; when not empty the code, one space and the number (the number alone when
// no code is chosen); the empty text otherwise.
[[nodiscard]] QString phoneValue(const std::optional<QString> &phoneCode, const QString &number);

// One whole e-mail address.
[[nodiscard]] bool isValidEmail(const QString &text);

struct PasswordRules {
    bool hasLetter = false;
    bool hasDigit = false;
    bool hasSpecial = false; // neither an ASCII letter nor a digit; a space counts
    bool longEnough = false; // six characters or more
    [[nodiscard]] bool allMet() const { return hasLetter && hasDigit && hasSpecial && longEnough; }
};
[[nodiscard]] PasswordRules passwordRules(const QString &password);

// Whether a member's department text holds the tab's department (case ignored, anywhere in it).
[[nodiscard]] bool inDepartment(const std::optional<QString> &dept, const QString &departmentValue);
// Whether a member added at `added` passes the date filter from `first` to `last` (both days
// included). A creation time that cannot be read passes.
[[nodiscard]] bool inDateRange(const std::optional<QString> &added, const QDate &first, const QDate &last);

} // namespace ProfileFormRules
