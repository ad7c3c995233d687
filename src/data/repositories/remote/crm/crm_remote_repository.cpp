/*
 * Runs the CRM calls to the back-end and turns their replies into models. Most operations hand an
 * environment key, the params' fields and a small reader lambda to crmCall; those without a result
 * go through crmPostAcknowledged. The lead import and the lock limits build their requests
 * themselves, the first for its file part, progress and deadlines, the second for the raw reply
 * body, and run inside guardRemote with the same failure variant. A reader throws on a reply it
 * cannot use, so the caller gets a finished result or an exception.
 */
#include "crm_remote_repository.h"

#include "core/app_exception.h"
#include "core/app_workers.h"
#include "core/env.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_post.h"
#include "functions/file_operations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <QCoroFuture>

#include <chrono>
#include <exception>

namespace {

// Used for the import post and again as the base in importResultAddress, so the result's address
// is compared with the very endpoint that was posted to.
const QString kCrmImportLeadsKey = QStringLiteral("CRM_IMPORT_BULK_LEADS_API_URL");

constexpr auto kCrmVariant = RemoteFailureVariant::standard;
// How long the import call may take in all, and the download of its result workbook.
constexpr std::chrono::milliseconds kCrmImportCallDeadline{std::chrono::hours(1)};
// Set on the download's own request, so it counts apart from the hour of the import call.
constexpr std::chrono::milliseconds kCrmImportResultDeadline{std::chrono::minutes(10)};

// The workbook's bytes, read on a worker; none when it cannot be read or has grown past the bound.
std::optional<QByteArray> crmReadImportFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the bound is asked for so that growth after the caller's size check shows: a
    // file of 52428800 bytes (50 MiB) passes, a larger one yields 52428801 bytes and is refused.
    // No more than that is ever loaded.
    QByteArray bytes = file.read(CrmRemoteRepository::kMaxImportFileBytes + 1);
    if (bytes.size() > CrmRemoteRepository::kMaxImportFileBytes)
        return std::nullopt;
    return bytes;
}

// A CRM call: the signed-in post whose reply must be an object of "status" "1", its failures
// classified as every call's here.
template<class T, class Reader>
QCoro::Task<T> crmCall(QString envKey, RequestFields own, const char *what, Reader reader)
{
    // This function is no coroutine; it returns the task of postStatusOneGuarded. The key, the
    // fields and the reader are moved along, but `what` travels as a bare pointer, so it must
    // point to text that outlives the task, such as a string literal.
    return postStatusOneGuarded<T>(kCrmVariant, std::move(envKey), QString(), std::move(own), what, std::move(reader));
}

// A call whose reply only has to pass the rules.
QCoro::Task<void> crmPostAcknowledged(QString envKey, RequestFields own, const char *what)
{
    // crmCall needs a value type, so the reader gives a bool that is dropped. Awaiting the call is
    // what carries a failure to the caller.
    const auto passed = [](const QJsonObject &) { return true; };
    co_await crmCall<bool>(std::move(envKey), std::move(own), what, passed);
}

// The reply's own message as a refusal; a message that is no text is an unexpected reply.
[[noreturn]] void crmRefuseWithMessage(const QJsonObject &reply, const char *what)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    // A missing, null or numeric message ends here. An empty string is still a string and is
    // raised as it stands.
    if (!message.isString())
        throw ReplyFormatError(std::string(what) + " gave no result and no message");
    throw AppUnknownException(message.toString(), 404, QString());
}

// Gives the object under `key`. A missing value, null, a list or a scalar throws `refusal` with
// code 404, so the caller gets a fixed text and not a ReplyFormatError.
QJsonObject crmObjectOrRefuse(const QJsonObject &reply, const QString &key, const QString &refusal)
{
    const QJsonValue value = reply.value(key);
    if (!value.isObject())
        throw AppUnknownException(refusal, 404, QString());
    return value.toObject();
}

// A list reply's "total": required, read from its text form.
double crmRequiredTotal(const QJsonObject &response, const char *what)
{
    const std::optional<QString> text = ReplyReader::textForm(response, QStringLiteral("total"));
    bool ok = false;
    // `ok` stays false without a text and is set to false by a text that is no number, so both
    // cases meet in the one test below: " 25 " gives 25, while "" and "abc" throw.
    const double total = text ? text->trimmed().toDouble(&ok) : 0;
    if (!ok)
        throw ReplyFormatError(std::string(what) + ": \"total\" is not a number");
    return total;
}

// Turns a name from an address into a plain file name ending in ".xlsx". Control characters and
// those Windows forbids are dropped, then dots and spaces are cut from both ends: "..a:b.xlsx "
// becomes "ab.xlsx", and ".." becomes "leads_import_result.xlsx".
QString crmSafeBaseName(QString name)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString clean;
    for (const QChar c : std::as_const(name)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            continue;
        clean.append(c);
    }
    // Must follow the filter, since dropping a character can expose a dot: "?.a" turns into ".a"
    // and only then into "a".
    while (clean.startsWith(QLatin1Char('.')) || clean.startsWith(QLatin1Char(' ')))
        clean.remove(0, 1);
    while (clean.endsWith(QLatin1Char('.')) || clean.endsWith(QLatin1Char(' ')))
        clean.chop(1);
    // Tested before the extension is added; afterwards an empty name would already be ".xlsx" and
    // no longer look empty.
    if (clean.isEmpty())
        clean = QStringLiteral("leads_import_result");
    // Case is ignored, so "A.XLSX" keeps its ending. Either way the name ends in a five-character
    // extension, which importResultFilePath counts on.
    if (!clean.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        clean += QStringLiteral(".xlsx");
    return clean;
}

} // namespace

// Only works out a free path and creates nothing, so another file may take the name before the
// result is saved. Folders in the address do not reach the path, as just its last segment is used.
QString CrmRemoteRepository::importResultFilePath(const QString &downloadsFolder, const QString &address)
{
    const QUrl url(address);
    // With a scheme the address is parsed: the query falls away and percent escapes are decoded.
    // Without one the text is cut at the first "?" and its escapes stay as they are.
    QString path = url.isValid() && !url.scheme().isEmpty() ? url.path(QUrl::FullyDecoded)
                                                            : address.section(QLatin1Char('?'), 0, 0);
    // Done after decoding, so an escaped backslash in a full address separates too: a path ending
    // in "x%5Cy.xlsx" gives "y.xlsx".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = crmSafeBaseName(path.section(QLatin1Char('/'), -1));
    const QDir folder(QFileInfo(downloadsFolder).absoluteFilePath());
    // Cuts the five characters of the extension that crmSafeBaseName guarantees. If "a.XLSX" is
    // taken, the stem "a" leads to "a (2).xlsx", then "a (3).xlsx".
    const QString stem = name.left(name.size() - 5);
    QString candidate = folder.filePath(name);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = folder.filePath(QStringLiteral("%1 (%2).xlsx").arg(stem).arg(n));
    return candidate;
}

std::optional<QString> CrmRemoteRepository::importResultAddress(const QString &address)
{
    const QUrl endpoint(Env::value(kCrmImportLeadsKey));
    const QUrl url = endpoint.resolved(QUrl(address.trimmed()));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    // A port left out counts as the scheme's default, so an https address that spells out 443
    // matches an endpoint that names no port. Without ports, http against https fails as 80
    // against 443. Host names are compared without regard to case.
    const auto portOf = [](const QUrl &u) { return u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80); };
    if (url.host().compare(endpoint.host(), Qt::CaseInsensitive) != 0 || portOf(url) != portOf(endpoint))
        return std::nullopt;
    // The resolved, encoded form is returned rather than the text passed in, so the caller fetches
    // exactly the address that was checked.
    return url.toString(QUrl::FullyEncoded);
}

QCoro::Task<CrmUserPersonalDataRemoteModel>
CrmRemoteRepository::getUserPersonalUser(CrmGetUserPersonalDataParamsModel params) const
{
    const auto read = [](const QJsonObject &reply) {
        return CrmUserPersonalDataRemoteModel::fromMap(
            crmObjectOrRefuse(reply, QStringLiteral("data"), QStringLiteral("object is not Map")));
    };
    co_return co_await crmCall<CrmUserPersonalDataRemoteModel>(QStringLiteral("CRM_GET_PERSONAL_DATA_API_URL"),
                                                               params.toMap(), "The CRM personal data", read);
}

QCoro::Task<QJsonObject> CrmRemoteRepository::getStatusCounts(CrmStatusCountsApiParamsModel params) const
{
    const auto read = [](const QJsonObject &reply) {
        return ReplyReader::objectOrNone(reply, QStringLiteral("data")).value_or(QJsonObject());
    };
    co_return co_await crmCall<QJsonObject>(QStringLiteral("CRM_STATUS_COUNTS_API_URL"), params.toMap(),
                                            "The CRM status counts", read);
}

namespace {

// Shared by getCustomerList and readCustomerListReply, so both name the call alike in their
// failures.
constexpr const char *kCrmCustomerListWhat = "The CRM customer list";

CrmCustomerListResult crmCustomerList(const QJsonObject &reply)
{
    constexpr const char *what = kCrmCustomerListWhat;
    const QJsonObject response = ReplyReader::requiredObject(reply, QStringLiteral("response"), what);
    CrmCustomerListResult result;
    result.total = crmRequiredTotal(response, what);
    result.counts = ReplyReader::requiredObject(response, QStringLiteral("Counts"), what);
    if (const auto settings = ReplyReader::objectOrNone(response, QStringLiteral("lock_settings")))
        result.lockSettings = CrmLockSettingsModel::fromMap(*settings);
    // The array asked for next is thrown away: that call is there for its exception, so a reply
    // without a proper list fails instead of passing as a list without customers.
    const QString listKey = QStringLiteral("customer_list");
    (void)ReplyReader::requiredArray(response, listKey, what);
    // One reading of the dates and labels for the whole reply: its rows share many of them.
    ReplyDates dates;
    // Both helpers stand outside the lambda, which captures them by reference. Made inside it,
    // they would start afresh for each row and share nothing.
    CrmLabelReads labels;
    result.leads = ReplyReader::list<CrmLeadRemoteModel>(response, listKey, [&](const QJsonValue &element) {
        return CrmLeadRemoteModel::fromMap(ReplyReader::objectElement(element, listKey), dates, labels);
    });
    return result;
}

} // namespace

CrmCustomerListResult CrmRemoteRepository::readCustomerListReply(const QByteArray &body)
{
    // No crmCall has looked at this body, so it is decoded and its status tested here before the
    // common reader takes over.
    return crmCustomerList(statusOneObject(decodeReplyValue(body), kCrmCustomerListWhat));
}

QCoro::Task<CrmCustomerListResult> CrmRemoteRepository::getCustomerList(CrmCustomerListApiParamsModel params) const
{
    const auto read = [](const QJsonObject &reply) { return crmCustomerList(reply); };
    co_return co_await crmCall<CrmCustomerListResult>(QStringLiteral("CRM_CUSTOMER_LIST_API_URL"), params.toMap(),
                                                      kCrmCustomerListWhat, read);
}

QCoro::Task<CrmLeadDetailRemoteModel>
CrmRemoteRepository::getCustomerDetails(CrmCustomerDetailApiParamsModel params) const
{
    // Being constexpr, the text can be used in the lambda below without a capture; a plain pointer
    // variable would have to be captured.
    constexpr const char *what = "The customer details";
    const auto read = [](const QJsonObject &reply) {
        return CrmLeadDetailRemoteModel::fromMap(ReplyReader::requiredObject(reply, QStringLiteral("response"), what));
    };
    co_return co_await crmCall<CrmLeadDetailRemoteModel>(QStringLiteral("CRM_CUSTOMER_DETAIL_API_URL"), params.toMap(),
                                                         what, read);
}

QCoro::Task<CrmFollowupListResult> CrmRemoteRepository::getCustomerFollowups(CrmFollowupListApiParamsModel params) const
{
    const auto read = [](const QJsonObject &reply) {
        CrmFollowupListResult result;
        const QJsonValue value = reply.value(QLatin1String("response"));
        // Null is treated like a missing key. A "response" that is there but is a string, number
        // or list is an error, so a changed reply is not mistaken for a customer without
        // follow-ups.
        if (value.isUndefined() || value.isNull())
            return result;
        if (!value.isObject())
            throw ReplyFormatError("The follow-up list: \"response\" is not an object");
        const QJsonObject response = value.toObject();
        const std::optional<QString> total = ReplyReader::textForm(response, QStringLiteral("total"));
        bool ok = false;
        const double number = total ? total->trimmed().toDouble(&ok) : 0;
        // More lenient than crmRequiredTotal: a missing total and one such as "n/a" both leave
        // `ok` false and give 0, and the follow-ups are still read.
        result.total = ok ? number : 0;
        result.followupAmList =
            ReplyReader::objectOrNone(response, QStringLiteral("followup_am_list")).value_or(QJsonObject());
        result.followups = ReplyReader::recordList<CrmFollowupRemoteModel>(response, QStringLiteral("followup"));
        return result;
    };
    co_return co_await crmCall<CrmFollowupListResult>(QStringLiteral("CRM_CUSTOMER_FOLLOWUP_API_URL"), params.toMap(),
                                                      "The follow-up list", read);
}

QCoro::Task<CrmFollowupRemoteModel> CrmRemoteRepository::addFollowup(CrmAddFollowupApiParamsModel params) const
{
    const auto read = [](const QJsonObject &reply) {
        return CrmFollowupRemoteModel::fromMap(
            crmObjectOrRefuse(reply, QStringLiteral("followup"), QStringLiteral("followup object is not Map")));
    };
    CrmFollowupRemoteModel followup = co_await crmCall<CrmFollowupRemoteModel>(
        QStringLiteral("CRM_ADD_FOLLOWUP_API_URL"), params.toMap(), "The follow-up save", read);
    // Filled in only where the reply was silent, so a value from the back-end wins. `params` can
    // still be read after the suspension because the coroutine holds it by value.
    if (!followup.customerId)
        followup.customerId = params.customerId;
    if (!followup.customerType)
        followup.customerType = params.custType;
    co_return followup;
}

QCoro::Task<CrmLikeDuplicateListResult>
CrmRemoteRepository::getLikeDuplicateList(CrmLikeDuplicatesListApiParamsModel params) const
{
    constexpr const char *what = "The like-duplicates list";
    const auto read = [](const QJsonObject &reply) {
        const QJsonObject response = ReplyReader::requiredObject(reply, QStringLiteral("response"), what);
        CrmLikeDuplicateListResult result;
        // Unlike in getCustomerFollowups, an unreadable total fails the whole reply here.
        result.total = crmRequiredTotal(response, what);
        const QString listKey = QStringLiteral("customer_list");
        (void)ReplyReader::requiredArray(response, listKey, what);
        result.leads = ReplyReader::recordList<CrmLikeDuplicateLeadRemoteModel>(response, listKey);
        return result;
    };
    co_return co_await crmCall<CrmLikeDuplicateListResult>(QStringLiteral("CRM_LIKE_DUPLICATE_LIST_API_URL"),
                                                           params.toMap(), what, read);
}

QCoro::Task<void> CrmRemoteRepository::addLikeDuplicateLead(CrmLikeDuplicateUpdateLeadApiParamsModel params) const
{
    co_await crmPostAcknowledged(QStringLiteral("CRM_ADD_REMOVE_LIKE_DUPLICATE_LEAD_API_URL"), params.toMap(),
                                 "The like-duplicate change");
}

QCoro::Task<void> CrmRemoteRepository::deleteLikeDuplicateLead(CrmLikeDuplicateUpdateLeadApiParamsModel params) const
{
    // Nothing here marks the request as a removal, so `params` must already say so when it is
    // passed in.
    co_await addLikeDuplicateLead(std::move(params));
}

// The order matters: the folder and the file are checked first, then the leads are posted, the
// result's address is tested, the workbook is downloaded into a part file, and only a complete
// download gets its final name.
QCoro::Task<CrmImportBulkLeadsResponseModel>
CrmRemoteRepository::importBulkLeads(QString downloadsFolder, HttpProgress onReceiveProgress,
                                     HttpProgress onSendProgress, CrmImportBulkLeadsParamsModel params) const
{
    // The lambda is itself a coroutine and captures the parameters by reference. They and `body`
    // live in the outer frame, which lasts until the awaited guardRemote ends; handing the inner
    // task out without awaiting it would leave those references dangling.
    auto body = [&]() -> QCoro::Task<CrmImportBulkLeadsResponseModel> {
        constexpr const char *what = "The lead import";
        // Tested before the upload; found later, the leads would already be posted with nowhere to
        // put the result.
        if (downloadsFolder.trimmed().isEmpty())
            throw AppUnknownException(QStringLiteral("No Download Directory Found"), 404, QString());
        // The workbook is bounded in size before it is read, and read on a worker.
        const QFileInfo source(params.filePath);
        // A file that does not exist has size 0 and passes this test; opening it on the worker
        // then fails and leads to the "Cannot read the file" refusal.
        if (source.size() > CrmRemoteRepository::kMaxImportFileBytes)
            throw AppUnknownException(QStringLiteral("The file is too large to import."), 413,
                                      QStringLiteral("%1 bytes").arg(source.size()));
        auto reading = AppWorkers::run(crmReadImportFile, params.filePath);
        const std::optional<QByteArray> bytes = co_await reading;
        // Also reached when the file grew past the bound after the size test, so this message
        // covers both cases.
        if (!bytes)
            throw AppUnknownException(QStringLiteral("Cannot read the file %1").arg(source.fileName()), 0,
                                      params.filePath);
        HttpRequest request = SignedInRequest::build(kCrmImportLeadsKey, params.toMap(), HttpForm());
        request.form.addBytes(QStringLiteral("file"), *bytes,
                              params.fileName.isEmpty() ? source.fileName() : params.fileName,
                              QStringLiteral("application/octet-stream"));
        request.onSendProgress = onSendProgress;
        // The back-end may work on a large import for a long while without a byte; the whole call
        // still ends at its deadline, so a stalled back-end cannot hold the import for a day.
        request.transferTimeout = kCrmImportCallDeadline;
        request.deadline = kCrmImportCallDeadline;
        const auto read = [](const QJsonObject &reply) {
            const QJsonValue fileValue = reply.value(QLatin1String("file"));
            // Status one alone is not enough here: without "file" there is no result to fetch, so
            // the reply's message is raised. That helper does not return, so the model is built
            // only from a reply that names a file.
            if (fileValue.isUndefined() || fileValue.isNull())
                crmRefuseWithMessage(reply, what);
            return CrmImportBulkLeadsResponseModel::fromMap(reply);
        };
        CrmImportBulkLeadsResponseModel result =
            co_await sendStatusOne<CrmImportBulkLeadsResponseModel>(std::move(request), what, read);
        // The back-end has already accepted the import at this point. An exception from here on
        // means that the result workbook was not saved, not that the leads were not sent, and
        // calling the method again would post them again.
        const std::optional<QString> address = importResultAddress(result.file);
        if (!address)
            throw ReplyFormatError("The lead import named a result file outside the back-end");
        // Through the one save helper: a hidden part file that takes the result's name (or the
        // next free one) once whole, never replacing a file or following a link.
        const QString name = QFileInfo(importResultFilePath(downloadsFolder, *address)).fileName();
        const QString part = FileOperations::createPartFile(downloadsFolder);
        HttpRequest fetch(*address);
        fetch.headers = {{QByteArrayLiteral("accept-encoding"), QByteArrayLiteral("*")}};
        fetch.onReceiveProgress = onReceiveProgress;
        fetch.deadline = kCrmImportResultDeadline;
        // Holds the download's error until the part file is removed, then the same error is thrown
        // on. The client lives only inside the try block, so it is destroyed before the part file
        // is removed or renamed.
        std::exception_ptr failed;
        try {
            HttpClient downloader;
            co_await downloader.download(std::move(fetch), part);
        } catch (...) {
            failed = std::current_exception();
        }
        if (failed) {
            QFile::remove(part);
            std::rethrow_exception(failed);
        }
        // The field changes its meaning here: until now it held the address from the reply, from
        // now on it holds what commitPartFile returns for the saved file.
        result.file = FileOperations::commitPartFile(part, name);
        co_return result;
    };
    // The import does not go through crmCall, so it needs this wrapper to have its failures
    // classified like those of the other calls.
    co_return co_await guardRemote<CrmImportBulkLeadsResponseModel>(kCrmVariant, body);
}

QCoro::Task<std::optional<QString>>
CrmRemoteRepository::downloadLeadTemplate(CrmLikeDuplicateDownloadLeadTemplateApiParamsModel params) const
{
    const auto read = [](const QJsonObject &reply) {
        return ReplyReader::text(reply, QStringLiteral("file"), "The leads template");
    };
    co_return co_await crmCall<std::optional<QString>>(QStringLiteral("CRM_DOWNLOAD_LEAD_TEMPLATE_API_URL"),
                                                       params.toMap(), "The leads template", read);
}

QCoro::Task<CrmLabelRemoteModel> CrmRemoteRepository::addLabel(CrmAddLabelApiParamsModel params) const
{
    const auto read = [](const QJsonObject &reply) {
        return CrmLabelRemoteModel::fromMap(
            crmObjectOrRefuse(reply, QStringLiteral("response"), QStringLiteral("label object is not Map")));
    };
    co_return co_await crmCall<CrmLabelRemoteModel>(QStringLiteral("CRM_ADD_LABEL_API_URL"), params.toMap(),
                                                    "The label save", read);
}

QCoro::Task<QList<CrmUpdatedLabelResult>> CrmRemoteRepository::updateLabels(CrmUpdateLabelsApiParamsModel params) const
{
    using Results = QList<CrmUpdatedLabelResult>;
    constexpr const char *what = "The label update";
    const auto read = [](const QJsonObject &reply) {
        const QJsonValue response = reply.value(QLatin1String("response"));
        // A reply of status one may still hold no list; its own message is then raised instead of
        // a format error, provided it has one.
        if (!response.isArray())
            crmRefuseWithMessage(reply, what);
        Results results;
        for (const QJsonValue &element : response.toArray()) {
            const QJsonObject entry = ReplyReader::objectElement(element, QStringLiteral("response"));
            const std::optional<QString> updated = ReplyReader::textForm(entry, QStringLiteral("is_updated"));
            // A label that was not updated stays in the list with the flag false, in reply order,
            // so callers must look at the flag and not at the number of entries. " 1 " counts as
            // updated, "10" and a missing value do not.
            results.append({updated && updated->trimmed() == QLatin1String("1"), CrmLabelRemoteModel::fromMap(entry)});
        }
        return results;
    };
    co_return co_await crmCall<Results>(QStringLiteral("CRM_MANAGE_LABELS_API_URL"), params.toMap(), what, read);
}

QCoro::Task<void> CrmRemoteRepository::deleteLabel(CrmDeleteLabelApiParamsModel params) const
{
    co_await crmPostAcknowledged(QStringLiteral("CRM_DELETE_LABEL_API_URL"), params.toMap(), "The label deletion");
}

QCoro::Task<void> CrmRemoteRepository::releaseCustomer(CrmReleaseCustomerApiParamsModel params) const
{
    co_await crmPostAcknowledged(QStringLiteral("CRM_RELEASE_CUSTOMER_API_URL"), params.toMap(), "The release");
}

QCoro::Task<CrmLeadRemoteModel> CrmRemoteRepository::lockUnlockToggle(CrmLockUnlockApiParamsModel params) const
{
    constexpr const char *what = "The lock change";
    const auto read = [](const QJsonObject &reply) {
        const QJsonValue response = reply.value(QLatin1String("response"));
        // Handled as in updateLabels: without a row to show, the back-end's message becomes the
        // error.
        if (!response.isObject())
            crmRefuseWithMessage(reply, what);
        return CrmLeadRemoteModel::fromMap(response.toObject());
    };
    co_return co_await crmCall<CrmLeadRemoteModel>(QStringLiteral("CRM_LOCK_UNLOCK_API_URL"), params.toMap(), what,
                                                   read);
}

QCoro::Task<CrmLockLimitResponseModel>
CrmRemoteRepository::getLockLimitData(CrmGetLockLimitDataApiParamsModel params) const
{
    auto body = [&]() -> QCoro::Task<CrmLockLimitResponseModel> {
        constexpr const char *what = "The lock limits";
        // The rows in the order the reply sends the account managers, which the save sends back.
        const auto read = [](const ReadReply &replied) {
            // This call bypasses crmCall, so the reader tests the status itself before it touches
            // "response".
            const QJsonObject reply = statusOneObject(replied.value, what);
            // The raw body goes along with the object because QJsonObject keeps its keys sorted;
            // the order in which they were sent can be found only in the bytes.
            return CrmLockLimitResponseModel::fromResponse(
                ReplyReader::requiredObject(reply, QStringLiteral("response"), what), replied.http.body);
        };
        co_return co_await SignedInRequest::readWithUnchecked<CrmLockLimitResponseModel>(
            SignedInRequest::build(QStringLiteral("CRM_GET_LOCK_LIMIT_DATA_API_URL"), params.toMap()), read);
    };
    co_return co_await guardRemote<CrmLockLimitResponseModel>(kCrmVariant, body);
}

QCoro::Task<void> CrmRemoteRepository::setLockLimitData(CrmSetLockLimitDataApiParamsModel params) const
{
    // Nothing is remembered from getLockLimitData: the rows and their order come from `params`
    // alone.
    co_await crmPostAcknowledged(QStringLiteral("CRM_SET_LOCK_LIMIT_DATA_API_URL"), params.toMap(),
                                 "The lock-limit save");
}
