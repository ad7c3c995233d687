/*
 * Turns profile form texts into shown or stored values and tests e-mails, passwords and the team
 * list's filters, keeping no state between calls. displayValue and storedValue are counterparts
 * around the empty mark: one puts it in for a blank value, the other takes it out again, so the
 * mark is not stored as data. phoneValue relies on storedValue for this, and splitName drops the
 * mark itself.
 */
#include "profile_form_rules.h"

#include "data/models/remote/reply_reader.h"

#include <QRegularExpression>
#include <QStringList>

namespace ProfileFormRules {

QString displayValue(const std::optional<QString> &value)
{
    const QString trimmed = value.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? emptyMark : trimmed;
}

QString storedValue(const std::optional<QString> &value)
{
    if (!value || value->isEmpty() || *value == emptyMark)
        return QString();
    return *value;
}

QPair<QString, QString> splitName(const QString &fullName)
{
    QStringList words;
    for (const QString &word : fullName.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (word != emptyMark)
            words.append(word);
    if (words.isEmpty())
        return {};
    if (words.size() == 1)
        return {words.first(), QString()};
    // "A B C" gives "A B" as first name and "C" as last name.
    const QString last = words.takeLast();
    return {words.join(QLatin1Char(' ')), last};
}

QString phoneValue(const std::optional<QString> &phoneCode, const QString &number)
{
    // Trimming comes first because storedValue compares with the mark exactly and would keep one
    // with spaces around it.
    const QString trimmed = storedValue(number.trimmed());
    if (trimmed.isEmpty())
        return QString();
    const QString code = phoneCode.value_or(QString()).trimmed();
    return code.isEmpty() ? trimmed : code + QLatin1Char(' ') + trimmed;
}

bool isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return pattern.match(text).hasMatch();
}

PasswordRules passwordRules(const QString &password)
{
    PasswordRules rules;
    // Lower-casing lets one range test cover both cases. A letter outside a to z, such as "é",
    // counts as special.
    const QString lower = password.toLower();
    for (const QChar c : lower) {
        const bool letter = c >= QLatin1Char('a') && c <= QLatin1Char('z');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        rules.hasLetter = rules.hasLetter || letter;
        rules.hasDigit = rules.hasDigit || digit;
        rules.hasSpecial = rules.hasSpecial || (!letter && !digit);
    }
    rules.longEnough = password.size() >= 6;
    return rules;
}

bool inDepartment(const std::optional<QString> &dept, const QString &departmentValue)
{
    // An empty department value accepts any member whose department is present.
    return dept && dept->toLower().contains(departmentValue.toLower());
}

bool inDateRange(const std::optional<QString> &added, const QDate &first, const QDate &last)
{
    const std::optional<QDateTime> when = added ? ReplyReader::parseDate(*added) : std::nullopt;
    if (!when)
        return true;
    // Whole days are compared, so the time of day has no effect.
    return when->date() >= first && when->date() <= last;
}

} // namespace ProfileFormRules
