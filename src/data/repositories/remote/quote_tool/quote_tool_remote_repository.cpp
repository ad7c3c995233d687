/*
 * Serves the quote tool: company, customer and currency lookups, checks whether a name or e-mail
 * is taken, customer saves, and quote documents. Most methods pass an endpoint key, form fields
 * and a reader to guardedPost, which posts them and maps failures. With its checked flag set, a
 * status "0" is refused before the reader runs; with it cleared, the reader sees the refusal and
 * can turn it into a result or a code of its own. Two lookups build their own body because their
 * readers need more than the reply object.
 */
#include "quote_tool_remote_repository.h"

#include "core/app_exception.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_post.h"
#include "l10n/fixed_texts.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// Used by guardedPost and by the two methods that call guardRemote themselves, so failures are
// mapped alike on both routes.
constexpr auto kVariant = RemoteFailureVariant::standard;

QString quoteReplyMessage(const QJsonObject &reply)
{
    // A missing or null message becomes an empty string, and a value that isn't text, such as a
    // number, goes through jsonValueText.
    const QJsonValue message = reply.value(QLatin1String("message"));
    return message.isUndefined() || message.isNull() ? QString() : jsonValueText(message);
}
// The message lower-cased without blanks, for the refusals told apart by their wording.
QString squeezedMessage(const QJsonObject &reply)
{
    // For example "Email is already exist" becomes "emailisalreadyexist", so changes in case or
    // spacing don't matter. Other punctuation stays, so "company-name" would not match
    // "companyname".
    QString text = quoteReplyMessage(reply).toLower();
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}
[[noreturn]] void genericFailure()
{
    // Shows the fixed text instead of the server's, for answers that carry no usable explanation.
    // Being [[noreturn]], it may stand last in a function that must return a value.
    throw AppUnknownException(FixedTexts::somethingWentWrong(), 404, QString());
}
[[noreturn]] void refusal(const QJsonObject &reply)
{
    // Carries the server's own wording, which is empty when the reply has no message.
    throw AppUnknownException(quoteReplyMessage(reply), 404, QString());
}
// The answer of a check whether a value is taken: status "1" when it is free (`Result{}`), or
// status "0" with a message naming `taken`, read by `fill`; any other answer is a failure.
template<class Result, class Fill>
Result takenCheck(const QJsonObject &reply, QLatin1String taken, Fill fill)
{
    // A default Result means that the value is free, so a new Result type must have defaults that
    // say so.
    if (isStatusOne(reply))
        return Result{};
    // Both conditions count: a "0" whose message concerns something else isn't evidence that the
    // value is taken, and must not be reported as such.
    if (isStatusZero(reply) && squeezedMessage(reply).contains(taken)) {
        Result result;
        fill(result, reply);
        return result;
    }
    // The order matters: the reply's own error gets the first chance to be raised, and whatever
    // this call lets through, such as a status "2", ends in the generic failure.
    checkErrorInResponse(QJsonValue(reply));
    genericFailure();
}
// The quote tool's outcomes: a refusal with the reply's message, anything else the generic failure.
const StatusFailures kRefusedOrGeneric{refusal, [](const QJsonObject &) { genericFailure(); }};
// Calls whose refusal was taken before: every status but "1" is the generic failure.
const StatusFailures kGeneric{[](const QJsonObject &) { genericFailure(); },
                              [](const QJsonObject &) { genericFailure(); }};

// A list under `key`; missing or null gives an empty list.
QJsonArray optionalList(const QJsonObject &reply, const QString &key)
{
    // A missing key reads as undefined, which is treated like null. A value of another type is
    // still an error, so a malformed reply isn't mistaken for an empty list.
    const QJsonValue value = reply.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw ReplyFormatError(("The server's reply holds no list under " + key).toStdString());
    return value.toArray();
}

// For replies that wrap a single record in a list. A missing list, an empty one or a first element
// that is no object fails the call; elements after the first are ignored.
QJsonObject firstObjectOf(const QJsonObject &reply, const QString &key)
{
    const QJsonArray list = ReplyReader::requiredArray(reply, key);
    if (list.isEmpty())
        throw ReplyFormatError(("The server's reply holds an empty " + key).toStdString());
    return ReplyReader::objectElement(list.first(), key);
}

// The post of a call that tests the refusal itself: `reader` makes the records of the reply
// object, on a worker when the body is large; it touches nothing but its reply.
template<class T, class Reader>
QCoro::Task<T> postUnchecked(QString envKey, RequestFields own, Reader reader)
{
    // The reader is captured by copy, as it may run on a worker thread.
    const auto read = [reader](const ReadReply &replied) -> T { return reader(replied.object()); };
    T records = co_await SignedInRequest::readWithUnchecked<T>(SignedInRequest::build(envKey, std::move(own)), read);
    co_return records;
}

// A post of this repository with its failures raised as the quote tool's: checked unless the
// reader tests the refusal itself (`checked` false).
template<class T, class Reader>
QCoro::Task<T> guardedPost(QString envKey, RequestFields own, Reader reader, bool checked = true)
{
    // The lambda refers to this coroutine's parameters. They stay alive because guardRemote is
    // awaited here and its task isn't handed out.
    auto body = [&]() -> QCoro::Task<T> {
        // The flag picks who handles status "0": the post itself, or the reader. A reader that
        // inspects refusals must come with false, or it would never see one.
        if (checked)
            co_return co_await postSignedIn<T>(envKey, own, reader);
        co_return co_await postUnchecked<T>(envKey, own, reader);
    };
    auto result = co_await guardRemote<T>(kVariant, body);
    co_return result;
}

// A check whether a value is taken (takenCheck), posted unchecked.
template<class Result, class Fill>
QCoro::Task<Result> postTakenCheck(QString envKey, RequestFields own, QLatin1String taken, Fill fill)
{
    // A QLatin1String only points at its characters, and this lambda is used after the function
    // may have returned, so callers pass literals.
    const auto read = [taken, fill](const QJsonObject &reply) { return takenCheck<Result>(reply, taken, fill); };
    // Posted unchecked because "taken" is itself reported with status "0". A checked post would
    // raise it as an error before takenCheck could turn it into a result.
    return guardedPost<Result>(std::move(envKey), std::move(own), read, false);
}

// Shared by the file download and the quote product, which differ in endpoint and fields but
// answer with the same model.
QCoro::Task<QuoteResponseRemoteModel> postForDocument(QString envKey, RequestFields own)
{
    const auto read = [](const QJsonObject &reply) -> QuoteResponseRemoteModel {
        // The checked post has already dealt with "0", so in practice this stops the remaining
        // statuses, which become the generic failure.
        requireStatusOne(reply, kRefusedOrGeneric);
        return QuoteResponseRemoteModel::fromMap(reply);
    };
    return guardedPost<QuoteResponseRemoteModel>(std::move(envKey), std::move(own), read);
}

} // namespace

QCoro::Task<QuoteToolFromCompaniesResult>
QuoteToolRemoteRepository::getFromCompanies(QuoteToolFromCompanyParamsModel params)
{
    const auto read = [](const QJsonObject &reply) -> QuoteToolFromCompaniesResult {
        const QString branches = QStringLiteral("branch_list");
        const QString parents = QStringLiteral("parent_company_list");
        QuoteToolFromCompaniesResult result;
        // The two lists are independent: a reply with branches and no parent companies gives an
        // empty parent list. A list of the wrong type fails the whole call.
        result.branchesList =
            ReplyReader::records<FromCompanyBranchRemoteModel>(optionalList(reply, branches), branches);
        result.parentCompanyList =
            ReplyReader::records<FromCompanyParentRemoteModel>(optionalList(reply, parents), parents);
        return result;
    };
    // The reader demands no "status" "1", so a reply that isn't refused and holds neither list is
    // a valid, empty result.
    return guardedPost<QuoteToolFromCompaniesResult>(QStringLiteral("QUOTE_TOOL_FROM_COMPANY_API_URL"), params.toMap(),
                                                     read);
}

QCoro::Task<QuoteToolCurrencyRemoteModel>
QuoteToolRemoteRepository::getCountryCurrencyRate(QuoteToolCurrencyParamsModel params)
{
    // guardedPost gives its reader only the parsed object. This model also takes the raw body
    // text, so the request is made here with a reader of the full ReadReply.
    auto body = [&]() -> QCoro::Task<QuoteToolCurrencyRemoteModel> {
        const auto read = [](const ReadReply &replied) {
            return QuoteToolCurrencyRemoteModel::fromMap(replied.object(), replied.http.body);
        };
        const HttpRequest request =
            SignedInRequest::build(QStringLiteral("CURRENCY_EXCHANGE_RATE_API_URL"), params.toMap());
        co_return co_await SignedInRequest::readWith<QuoteToolCurrencyRemoteModel>(request, read);
    };
    auto result = co_await guardRemote<QuoteToolCurrencyRemoteModel>(kVariant, body);
    co_return result;
}

QCoro::Task<QList<CustomerRemoteModel>>
QuoteToolRemoteRepository::getAMPartnersAndCustomer(OrderMatrixGetPartnersAndCustomersParamsModel params)
{
    using Result = QList<CustomerRemoteModel>;
    auto body = [&]() -> QCoro::Task<Result> {
        const auto read = [](const ReadReply &replied) {
            // This endpoint answers with a bare JSON array, so the reader uses the parsed value
            // directly; guardedPost's readers expect an object.
            const QJsonValue &value = replied.value;
            if (!value.isArray())
                throw ReplyFormatError("The customer search reply is no list");
            // "customers" isn't looked up in the reply, which has no keys at its top level; it is
            // only the list name passed to records.
            return ReplyReader::records<CustomerRemoteModel>(value.toArray(), QStringLiteral("customers"));
        };
        const HttpRequest request =
            SignedInRequest::build(QStringLiteral("QUOTE_TOOL_AM_PARTNERS_AND_CUSTOMERS_API_URL"), params.toMap());
        co_return co_await SignedInRequest::readWith<Result>(request, read);
    };
    auto result = co_await guardRemote<Result>(kVariant, body);
    co_return result;
}

QCoro::Task<CustomerDetailsRemoteModel> QuoteToolRemoteRepository::getCustomerDetails(QString customerId)
{
    const RequestFields own{{QStringLiteral("customer_id"), customerId}};
    const auto read = [](const QJsonObject &reply) -> CustomerDetailsRemoteModel {
        // Passes a label instead of kRefusedOrGeneric, so an unexpected status isn't turned into
        // the quote tool's generic failure here.
        requireStatusOne(reply, "The customer details");
        return CustomerDetailsRemoteModel::fromMap(reply);
    };
    return guardedPost<CustomerDetailsRemoteModel>(QStringLiteral("CUSTOMER_DETAILS_API_URL"), own, read);
}

QCoro::Task<QuoteToolCompanyNameCheckResult> QuoteToolRemoteRepository::checkCustomerCompanyNameValidation(
    QuoteToolCheckCustomerCompanyNameValidationParamsModel params)
{
    // Runs only for a refusal that names the customer name, so exists keeps its default when the
    // name is free.
    const auto fill = [](QuoteToolCompanyNameCheckResult &result, const QJsonObject &taken) {
        result.exists = true;
        for (const QJsonValue &country : optionalList(taken, QStringLiteral("countries"))) {
            // One entry that is no text fails the whole check rather than giving an incomplete
            // list of countries. A missing list is accepted and leaves countries empty.
            if (!country.isString())
                throw ReplyFormatError("The company name check lists a country that is no text");
            result.countries.append(country.toString());
        }
    };
    // A refusal such as "Customer Name already exists" squeezes to "customernamealreadyexists" and
    // matches this fragment.
    return postTakenCheck<QuoteToolCompanyNameCheckResult>(
        QStringLiteral("QUOTE_TOOL_CUSTOMER_COMPANY_NAME_VALIDATION_API_URL"), params.toMap(),
        QLatin1String("customername"), fill);
}

QCoro::Task<QuoteToolPrimaryEmailCheckResult> QuoteToolRemoteRepository::checkCustomerPrimaryEmailValidation(
    QuoteToolCheckCustomerPrimaryEmailValidationParamsModel params)
{
    const auto fill = [](QuoteToolPrimaryEmailCheckResult &result, const QJsonObject &taken) {
        // Set before the account is read, so the address is reported as taken even when the reply
        // describes no account.
        result.emailExists = true;
        const QJsonValue data = taken.value(QLatin1String("data"));
        // Only the first entry is used. An absent, empty or differently shaped "data" simply
        // leaves the account unset, without an error.
        if (data.isArray() && !data.toArray().isEmpty() && data.toArray().first().isObject()) {
            try {
                result.existAccount = CustomerRemoteModel::fromExistingAccountMap(data.toArray().first().toObject());
            } catch (const ReplyFormatError &) {
                // The account is extra information: if it can't be read, the answer that the
                // e-mail is taken still stands, just without the account.
                result.existAccount.reset();
            }
        }
    };
    return postTakenCheck<QuoteToolPrimaryEmailCheckResult>(
        QStringLiteral("QUOTE_TOOL_CUSTOMER_PRIMARY_EMAIL_VALIDATION_API_URL"), params.toMap(),
        QLatin1String("emailisalreadyexist"), fill);
}

QCoro::Task<CustomerRemoteModel> QuoteToolRemoteRepository::updateCustomer(QuoteToolSaveCustomerParamsModel params)
{
    const auto read = [](const QJsonObject &reply) -> CustomerRemoteModel {
        // Callers can tell these refusals apart by code: -1 for the company name, -2 for the
        // e-mail. The name is tested first, so a message that mentions both gives -1. The server's
        // wording goes in the third argument and the first stays empty.
        if (isStatusZero(reply)) {
            const QString squeezed = squeezedMessage(reply);
            if (squeezed.contains(QLatin1String("companyname")))
                throw AppUnknownException(QString(), -1, quoteReplyMessage(reply));
            if (squeezed.contains(QLatin1String("emailisalreadyexist")))
                throw AppUnknownException(QString(), -2, quoteReplyMessage(reply));
        }
        // Must follow the two special cases, since a general refusal raised earlier would hide
        // their codes.
        checkErrorInResponse(QJsonValue(reply));
        requireStatusOne(reply, kGeneric);
        return CustomerRemoteModel::fromMap(firstObjectOf(reply, QStringLiteral("customer_data")));
    };
    // Unchecked, so that a status "0" reaches the reader and its codes -1 and -2 can be raised.
    return guardedPost<CustomerRemoteModel>(QStringLiteral("SAVE_CUSTOMER_API_URL"), params.toMap(), read, false);
}

QCoro::Task<CustomerUserRemoteModel>
QuoteToolRemoteRepository::saveCustomerUser(QuoteToolCustomerUserSaveParamsModel params)
{
    const auto read = [](const QJsonObject &reply) -> CustomerUserRemoteModel {
        requireStatusOne(reply, kRefusedOrGeneric);
        // A save answered with "1" but without a record in "customer_user_data" fails, although
        // the server has accepted it.
        return CustomerUserRemoteModel::fromMap(firstObjectOf(reply, QStringLiteral("customer_user_data")));
    };
    return guardedPost<CustomerUserRemoteModel>(QStringLiteral("SAVE_CUSTOMER_USERS_API_URL"), params.toMap(), read);
}

QCoro::Task<QString> QuoteToolRemoteRepository::deleteCustomerUser(QString customerUserId)
{
    const RequestFields own{{QStringLiteral("cust_user_id"), customerUserId}};
    const auto read = [](const QJsonObject &reply) -> QString {
        requireStatusOne(reply, kRefusedOrGeneric);
        // The server's confirmation text is the result; it is empty when the reply has none, which
        // still means success.
        return quoteReplyMessage(reply);
    };
    return guardedPost<QString>(QStringLiteral("DELETE_CUSTOMER_USER_API_URL"), own, read);
}

QCoro::Task<QList<QuoteToolSingleCustomerValidationRemoteModel>>
QuoteToolRemoteRepository::checkMultiCustomersValidation(QuoteToolMultiCustomersValidationParamsModel params)
{
    using Result = QList<QuoteToolSingleCustomerValidationRemoteModel>;
    const auto read = [](const QJsonObject &reply) -> Result {
        // This post is checked, so a "0" was refused with its message beforehand and only other
        // statuses meet the generic failure.
        requireStatusOne(reply, kGeneric);
        Result rows;
        for (const QJsonValue &entry : ReplyReader::requiredArray(reply, QStringLiteral("customer_data"))) {
            // An answer row that cannot be read stands in its place without a code, so that
            // the rows after it still meet their own table rows.
            QuoteToolSingleCustomerValidationRemoteModel row;
            try {
                // Of three answers with the second unreadable, the result is first, blank, third.
                // Dropping the blank would tie the third answer to the second customer. Only
                // ReplyFormatError is absorbed; other exceptions end the call.
                row = QuoteToolSingleCustomerValidationRemoteModel::fromMap(
                    ReplyReader::objectElement(entry, QStringLiteral("customer_data")));
            } catch (const ReplyFormatError &) {
                row = {};
            }
            rows.append(row);
        }
        return rows;
    };
    return guardedPost<Result>(QStringLiteral("CUSTOMER_BULK_VALIDATION_API_URL"), params.toMap(), read);
}

QCoro::Task<QStringList> QuoteToolRemoteRepository::saveMultiCustomers(QuoteToolMultiCustomersParamsModel params)
{
    const auto read = [](const QJsonObject &reply) -> QStringList {
        // Same code -1 as in updateCustomer, but without the server's text, so the caller must
        // supply the wording. There is no special code for a taken e-mail here.
        if (isStatusZero(reply) && squeezedMessage(reply).contains(QLatin1String("companyname")))
            throw AppUnknownException(QString(), -1, QString());
        checkErrorInResponse(QJsonValue(reply));
        requireStatusOne(reply, kGeneric);
        // The new customers' ids in row order, when the reply names them; an id of another
        // shape is left out rather than failing a save that happened.
        QStringList ids;
        // toArray() gives an empty array for a missing or differently typed value, so a reply
        // without ids still counts as a successful save.
        for (const QJsonValue &id : reply.value(QLatin1String("customer_ids")).toArray()) {
            // The list ["12", 7, "", null] gives "12" and "7". As unusable ids are skipped, the
            // result can be shorter than the rows sent, and a position in it need not match a row.
            if (id.isString() && !id.toString().isEmpty())
                ids.append(id.toString());
            else if (id.isDouble())
                ids.append(QString::number(id.toInteger()));
        }
        return ids;
    };
    return guardedPost<QStringList>(QStringLiteral("CUSTOMER_BULK_IMPORT_API_URL"), params.toMap(), read, false);
}

QCoro::Task<void> QuoteToolRemoteRepository::saveFromCompany(FromCompanyBranchParamsModel params)
{
    const auto read = [](const QJsonObject &reply) -> bool {
        requireStatusOne(reply, kRefusedOrGeneric);
        return true;
    };
    // The bool only fills the template's result type; failure is reported by exception.
    co_await guardedPost<bool>(QStringLiteral("SAVE_FROM_COMPANY_API_URL"), params.toMap(), read);
}

QCoro::Task<QuoteResponseRemoteModel>
QuoteToolRemoteRepository::getQuoteDownloadFile(QuoteToolExportDownloadFileParamsModel params)
{
    // Differs from getQuoteProduct only in the endpoint and parameter type; status handling and
    // reading are the helper's.
    return postForDocument(QStringLiteral("GET_DOWNLOAD_QUOTE_FILE_API_URL"), params.toMap());
}

QCoro::Task<QuoteResponseRemoteModel> QuoteToolRemoteRepository::getQuoteProduct(QuoteToolExportParamsModel params)
{
    return postForDocument(QStringLiteral("GET_QUOTE_PRODUCT_API_URL"), params.toMap());
}
