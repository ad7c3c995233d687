/*
 * Judges the rows of a bulk customer import and turns the findings into cell texts, without
 * keeping any state between calls. validationRequest() sends the rows in table order, and
 * entries() later pairs the answer with the same rows by position, so the rows must not be
 * reordered in between. entries() merges the local tests with the answer's codes into one ordered
 * list. That order matters: firstOf() picks the first entry that columnOf() places in a cell, and
 * message() words it. saveRow() shapes a row for the save request.
 */
#include "presentations/menu/quote_tool/widgets/add_multi_customers_checks.h"

#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"

namespace {

// The trimmed countries of the accounts, those without one left out; none when no country is left.
std::optional<QStringList> bulkAccountCountries(const QList<std::optional<CustomerRemoteModel>> &accounts)
{
    QStringList countries;
    for (const std::optional<CustomerRemoteModel> &account : accounts) {
        // A missing account and a missing country both become an empty text here, so the single
        // test below drops either, along with a country of blanks only.
        const QString country = account && account->country ? account->country->trimmed() : QString();
        if (!country.isEmpty())
            countries.append(country);
    }
    if (countries.isEmpty())
        return std::nullopt;
    return countries;
}

// Equality covers all four fields of an entry, so two findings of the same row and kind both stay
// when their customer or countries differ.
void bulkAppendOnce(QList<CustomerDataErrorEntry> &list, const CustomerDataErrorEntry &entry)
{
    if (!list.contains(entry))
        list.append(entry);
}

// The index is the zero-based table row. Customer and countries stay unset, which is how message()
// knows to use the plain wording.
CustomerDataErrorEntry bulkEntry(int index, CustomerDataErrorEnum value)
{
    CustomerDataErrorEntry entry;
    entry.index = index;
    entry.value = value;
    return entry;
}

} // namespace

QList<CustomerDataErrorEntry> AddMultiCustomersChecks::localEntries(const QList<CustomerInfoEntity> &rows)
{
    QList<CustomerDataErrorEntry> out;
    for (int i = 0; i < rows.size(); ++i) {
        const CustomerInfoEntity &row = rows.at(i);
        // The length counts after trimming: " Abc " has 3 characters and fails, "Acme" has 4 and
        // passes.
        if (row.companyName.trimmed().size() < companyNameMinLength)
            bulkAppendOnce(out, bulkEntry(i, CustomerDataErrorEnum::companyNameInvalid));
        const QString email = row.primaryEmail.trimmed();
        if (email.isEmpty() || !MultiEmailsTextFieldController::isEmail(email))
            bulkAppendOnce(out, bulkEntry(i, CustomerDataErrorEnum::primaryEmailInvalid));
    }
    return out;
}

QList<CustomerDataErrorEntry>
AddMultiCustomersChecks::serverEntries(int index, const QuoteToolSingleCustomerValidationRemoteModel &answer)
{
    using E = CustomerDataErrorEnum;
    // An answer without a code, or with a code that is not compared below, leaves this list empty,
    // so the row gets no entry from the back-end.
    QList<CustomerDataErrorEntry> out;
    const QString code = answer.errCode.value_or(QString());
    const QList<std::optional<CustomerRemoteModel>> accounts =
        answer.existAccount.value_or(QList<std::optional<CustomerRemoteModel>>{});
    // The accounts are a parameter because the combined code passes fewer than the answer holds.
    // The first one becomes the entry's customer, while the countries come from all those passed.
    const auto companyExists = [&](const QList<std::optional<CustomerRemoteModel>> &considered) {
        CustomerDataErrorEntry entry = bulkEntry(index, E::companyNameAlreadyExists);
        if (!considered.isEmpty()) {
            entry.customer = considered.first();
            entry.countries = bulkAccountCountries(considered);
        }
        return entry;
    };
    // Reads the whole account list, not a shortened one. With a single account the last is also
    // the first, so the plain e-mail code works the same way.
    const auto emailExists = [&] {
        CustomerDataErrorEntry entry = bulkEntry(index, E::primaryEmailAlreadyExists);
        if (!accounts.isEmpty())
            entry.customer = accounts.last();
        return entry;
    };
    if (code == QLatin1String("ERR_COMPANY_NAME_DUPLICATE")) {
        out.append(bulkEntry(index, E::companyNameDuplicate));
    } else if (code == QLatin1String("ERR_EMAIL_DUPLICATE")) {
        out.append(bulkEntry(index, E::primaryEmailDuplicate));
    } else if (code == QLatin1String("ERR_COMPANY_NAME_AND_EMAIL_DUPLICATE")) {
        out.append(bulkEntry(index, E::companyNameDuplicate));
        out.append(bulkEntry(index, E::primaryEmailDuplicate));
    } else if (code == QLatin1String("ERR_COMPANY_NAME_EXISTS")) {
        out.append(companyExists(accounts));
    } else if (code == QLatin1String("ERR_EMAIL_EXISTS")) {
        out.append(emailExists());
    } else if (code == QLatin1String("ERR_COMPANY_NAME_AND_EMAIL_EXISTS")) {
        // The last account owns the e-mail address; the others carry the company name.
        out.append(companyExists(accounts.mid(0, std::max<qsizetype>(0, accounts.size() - 1))));
        // With accounts A, B and C the company entry gets A and the countries of A and B, and this
        // one gets C. With a single account the company entry stays bare and the account goes
        // here. The max() above keeps the length from becoming -1, which mid() reads as "up to the
        // end".
        out.append(emailExists());
    }
    return out;
}

QList<CustomerDataErrorEntry>
AddMultiCustomersChecks::entries(const QList<CustomerInfoEntity> &rows,
                                 const QList<QuoteToolSingleCustomerValidationRemoteModel> &answer)
{
    // The local entries of all rows come first, so for one cell a local finding wins over the
    // back-end's in firstOf(): a name that is too short is reported as invalid even if the answer
    // also calls it a duplicate.
    QList<CustomerDataErrorEntry> out = localEntries(rows);
    for (int i = 0; i < rows.size(); ++i) {
        const CustomerInfoEntity &row = rows.at(i);
        // An answer shorter than the table adds nothing for the rows beyond its end; their local
        // tests still count.
        if (!answer.isEmpty() && i < answer.size())
            for (const CustomerDataErrorEntry &entry : serverEntries(i, answer.at(i)))
                bulkAppendOnce(out, entry);
        if (!row.country || row.country->countryName.trimmed().isEmpty())
            bulkAppendOnce(out, bulkEntry(i, CustomerDataErrorEnum::countryInvalid));
        // "Jo" has 2 characters and fails, "Ann" has 3 and passes.
        if (row.personName.trimmed().size() < personNameMinLength)
            bulkAppendOnce(out, bulkEntry(i, CustomerDataErrorEnum::personNameInvalid));
    }
    return out;
}

// A new error kind needs a case here and in message(). Neither switch has a default, so a compiler
// that warns about unhandled enumerators points to both.
CustomerColumnEnum AddMultiCustomersChecks::columnOf(CustomerDataErrorEnum kind)
{
    switch (kind) {
    case CustomerDataErrorEnum::companyNameInvalid:
    case CustomerDataErrorEnum::companyNameDuplicate:
    case CustomerDataErrorEnum::companyNameAlreadyExists: return CustomerColumnEnum::companyName;
    case CustomerDataErrorEnum::primaryEmailInvalid:
    case CustomerDataErrorEnum::primaryEmailDuplicate:
    case CustomerDataErrorEnum::primaryEmailAlreadyExists: return CustomerColumnEnum::primaryEmail;
    case CustomerDataErrorEnum::countryInvalid: return CustomerColumnEnum::country;
    case CustomerDataErrorEnum::personNameInvalid: return CustomerColumnEnum::personName;
    }
    return CustomerColumnEnum::companyName;
}

// Gives a copy, so the result stays valid after the list is gone.
std::optional<CustomerDataErrorEntry> AddMultiCustomersChecks::firstOf(const QList<CustomerDataErrorEntry> &entries,
                                                                       int index, CustomerColumnEnum column)
{
    for (const CustomerDataErrorEntry &entry : entries)
        if (entry.index == index && columnOf(entry.value) == column)
            return entry;
    return std::nullopt;
}

QString AddMultiCustomersChecks::message(const CustomerDataErrorEntry &entry)
{
    using E = CustomerDataErrorEnum;
    namespace T = CustomerFormTexts;
    switch (entry.value) {
    case E::companyNameInvalid: return T::sentence(Tr::constantPleaseProvideAValidCompanyName());
    case E::companyNameDuplicate: return Tr::constantDuplicateCompanyNameExistsAmongTheseRecords();
    case E::companyNameAlreadyExists: {
        // Both an unset and an empty country list take the plain sentence, since the other text
        // would have nothing to name.
        if (!entry.countries || entry.countries->isEmpty())
            return T::sentence(Tr::constantCompanyNameAlreadyExists());
        // The countries India and Oman become "India", "Oman", each in its own quotes, as one
        // argument of the sentence.
        QStringList quoted;
        for (const QString &country : *entry.countries)
            quoted.append(QLatin1Char('"') + country + QLatin1Char('"'));
        return Tr::constantCompanyNameAlreadyExistsInCustom(quoted.join(QStringLiteral(", ")));
    }
    case E::primaryEmailInvalid: return T::sentence(Tr::constantPleaseProvideTheValidEmailAddress());
    case E::primaryEmailDuplicate: return Tr::constantDuplicateEmailAddressExistsAmongTheseRecords();
    case E::primaryEmailAlreadyExists: return Tr::constantEmailAlreadyExists();
    case E::countryInvalid: return T::sentence(Tr::constantPleaseSelectCountry());
    case E::personNameInvalid: return Tr::constantPleaseProvideTheValidName();
    }
    return {};
}

// Each row is sent, even an incomplete one, because skipping one would shift the answers of the
// rows after it. The texts go untrimmed, although the local tests judge them trimmed.
QuoteToolMultiCustomersValidationParamsModel
AddMultiCustomersChecks::validationRequest(const QList<CustomerInfoEntity> &rows)
{
    QuoteToolMultiCustomersValidationParamsModel params;
    for (const CustomerInfoEntity &row : rows) {
        QuoteToolSingleCustomerValidationRemoteModel sent;
        sent.companyName = row.companyName;
        sent.email = row.primaryEmail;
        sent.country = row.country ? row.country->countryName : QString();
        params.customerList.append(sent);
    }
    return params;
}

// The values are passed by position, so their order must follow the model's. The country's code is
// its phonecode field.
QuoteToolSingleCustomerRemoteModel AddMultiCustomersChecks::saveRow(const CustomerInfoEntity &row)
{
    // The texts go as they were read; the currency as its code, the country as its name and code.
    return {row, row.secondaryEmail, QuoteToolSingleCustomerRemoteModel::currencyOfChoice(row.currency.trimmed()),
            row.country ? row.country->countryName : QString(), row.country ? row.country->phonecode : QString()};
}

QString AddMultiCustomersChecks::ordinal(int number)
{
    // The last two digits are looked at first because 11, 12 and 13 take "th" in each hundred: 112
    // leaves 12 and stays "112th", while 22 goes on to its last digit 2 and becomes "22nd".
    const int lastTwo = number % 100;
    const char *suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (number % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(number) + QLatin1String(suffix);
}
