/*
 * Turns free text into customer rows. read() cuts the text into blocks, getCustomerInfo() sorts a
 * block's lines through kindOf() into four queues, and the row's fields are then taken from the
 * front of those queues. A field therefore depends on its line's order among lines of the same
 * kind. The country comes from a text line that names one, else from the phones' dialling codes,
 * and it in turn fills a missing address and picks the currency.
 */
#include "presentations/menu/quote_tool/widgets/add_multi_customers_reading.h"

#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "functions/phone_code_and_number_separator.h"
#include "functions/text_conversions.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"

#include <QSet>

namespace {

// Any number of "+", an optional "(", one to four digits, an optional ")", then digits,
// hyphens, white space, dots and slashes.
const QRegularExpression &bulkPhonePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\+*\\(?\\d{1,4}\\)?[\\d\\-\\s./]*$"));
    return pattern;
}

const QRegularExpression &bulkDigitsPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\d+$"));
    return pattern;
}

QString bulkTake(QStringList &list)
{
    // takeFirst() needs a list with an entry; the null string lets the caller take fields in order
    // without testing sizes.
    return list.isEmpty() ? QString() : list.takeFirst();
}

} // namespace

const QRegularExpression &AddMultiCustomersReading::customersDataRegExp()
{
    static const QRegularExpression separator(QStringLiteral("\\n\\s*\\n"));
    return separator;
}

AddMultiCustomersReading::LineKind AddMultiCustomersReading::kindOf(const QString &line, QString *kept)
{
    if (kept)
        *kept = line;
    if (MultiEmailsTextFieldController::isEmail(line))
        return LineKind::email;
    // The customer forms' website test: the web-address form or an http(s) or ftp(s) address with
    // a host. A line such as "Note: call at 5" is text, not an address of scheme "note".
    if (TextConversions::isValidWebsite(line))
        return LineKind::webAddress;
    // Only the space character goes; other white space stays.
    const QString spaceFree = QString(line).remove(QLatin1Char(' '));
    const bool phone =
        spaceFree.size() >= 9 && spaceFree.size() <= 16 && bulkPhonePattern().match(spaceFree).hasMatch();
    // Digits alone count as a phone at whatever length, so "12345" is one; with other characters
    // in it the line needs 9 to 16 characters once its spaces are gone.
    if (phone || bulkDigitsPattern().match(spaceFree).hasMatch()) {
        if (kept)
            *kept = spaceFree;
        return LineKind::phone;
    }
    return LineKind::text;
}

QString AddMultiCustomersReading::currencyFor(const std::optional<CountryRemoteModel> &country)
{
    const QStringList &choices = QuoteToolFixedTables::currenciesSuggestions();
    if (!country)
        return choices.first();
    const VDCurrencyEnum currency = TextConversions::getCurrencyEnum(country->currency);
    for (const QString &choice : choices) {
        // A choice such as "USD - $" is tried part by part, "USD" and then "$", as enum values
        // rather than as text.
        for (const QString &part : choice.split(QLatin1Char('-'))) {
            if (TextConversions::getCurrencyEnum(part.trimmed()) == currency)
                return choice;
        }
    }
    return choices.first();
}

CustomerInfoEntity AddMultiCustomersReading::getCustomerInfo(const QString &block,
                                                             const QList<CountryRemoteModel> &countries)
{
    QStringList emails, webAddresses, phones, texts;
    for (const QString &rawLine : block.split(QLatin1Char('\n'))) {
        // The split is at \n, so trimming also takes off the \r that Windows line breaks leave.
        const QString line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        QString kept;
        switch (kindOf(line, &kept)) {
        case LineKind::email: emails.append(kept); break;
        case LineKind::webAddress: webAddresses.append(kept); break;
        case LineKind::phone: phones.append(kept); break;
        case LineKind::text: texts.append(kept); break;
        }
    }

    CustomerInfoEntity row;
    // Taken before the country search, so a company that bears a country's name keeps its line.
    row.companyName = bulkTake(texts);
    std::optional<CountryRemoteModel> country;
    // The first remaining text line that names a country gives it; that line is removed so that it
    // does not become the person's name.
    for (qsizetype i = 0; i < texts.size() && !country; ++i) {
        for (const CountryRemoteModel &candidate : countries) {
            if (texts.at(i).compare(candidate.countryName, Qt::CaseInsensitive) == 0) {
                country = candidate;
                texts.removeAt(i);
                break;
            }
        }
    }
    row.personName = bulkTake(texts);
    row.designation = bulkTake(texts);
    const QString addressText = bulkTake(texts);
    row.primaryEmail = bulkTake(emails);
    row.secondaryEmail = bulkTake(emails);
    row.companyWebsite = bulkTake(webAddresses).remove(QStringLiteral("https://"));
    const QString first = bulkTake(phones);
    const QString second = bulkTake(phones);
    const QString third = bulkTake(phones);
    row.whatsapp = first;
    row.telephone = second;
    // One number fills whatsapp and mobile and leaves telephone empty; two fill whatsapp and
    // telephone, with mobile repeating the first. A fourth number is dropped.
    row.mobile = third.isEmpty() ? first : third;

    if (!country) {
        QStringList codes;
        codes.reserve(countries.size());
        for (const CountryRemoteModel &c : countries)
            codes.append(c.phonecode);
        QSet<QString> found;
        for (const QString &phone : {row.telephone, row.mobile, row.whatsapp}) {
            const PhoneCodeAndNumber split = phoneCodeAndNumberSeparator(phone, codes);
            if (split.phoneCode && !split.phoneCode->isEmpty())
                found.insert(*split.phoneCode);
        }
        // The order of the countries list decides, not that of the phones: of several codes found,
        // or several countries sharing a code, the first country listed wins.
        for (const CountryRemoteModel &c : countries) {
            if (!found.isEmpty() && found.contains(c.phonecode)) {
                country = c;
                break;
            }
        }
    }
    row.address = !addressText.isEmpty() ? addressText : country ? country->countryName.toUpper() : QString();
    row.currency = currencyFor(country);
    row.country = country;
    return row;
}

QList<CustomerInfoEntity> AddMultiCustomersReading::read(const QString &text,
                                                         const QList<CountryRemoteModel> &countries)
{
    QList<CustomerInfoEntity> rows;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return rows;
    // The separator takes a whole run of blank lines and the ends are trimmed already, so no block
    // is empty.
    for (const QString &block : trimmed.split(customersDataRegExp()))
        rows.append(getCustomerInfo(block, countries));
    return rows;
}
