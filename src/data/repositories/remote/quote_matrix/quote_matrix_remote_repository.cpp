/*
 * Loads the quote matrix's tabs and single quotes, and changes or deletes quotes. Both tab readers
 * post to the same endpoint, and the tab in the parameters decides under which key of the reply
 * the list is looked up. Details read one quote with its optional lines, while the two changing
 * calls only test the answer and return nothing. All calls use one failure variant, and their
 * readers test HTTP or "status" before they build a result, so a partly read reply never reaches
 * the caller.
 */
#include "quote_matrix_remote_repository.h"

#include "data/models/remote/params/quote_matrix_params_models.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_post.h"

namespace {

// Used by getQuotes and getOtherTabData alike; the request's fields, not the address, tell the
// tabs apart.
const QString kQuoteMatrixTabKey = QStringLiteral("QUOTE_MATRIX_TAB_API_URL");
const QString kQuoteMatrixDetailsKey = QStringLiteral("QUOTE_MATRIX_QUOTE_DETAILS_API_URL");
const QString kQuoteMatrixStatusKey = QStringLiteral("QUOTE_MATRIX_QUOTE_STATUS_UPDATE_API_URL");
const QString kQuoteMatrixDeleteKey = QStringLiteral("QUOTE_MATRIX_DELETE_QUOTE_API_URL");

constexpr auto kQuoteMatrixVariant = RemoteFailureVariant::standard;

QJsonArray quoteMatrixList(const QJsonObject &reply, const QString &tab)
{
    // The list is required: a reply without it is a failure and not an empty tab.
    return ReplyReader::requiredArray(reply, QuoteMatrixTabEnum::replyListKey(tab));
}

} // namespace

QCoro::Task<QuoteMatrixQuoteList> QuoteMatrixRemoteRepository::getQuotes(QuoteMatrixTabParamsModel params) const
{
    auto body = [&]() -> QCoro::Task<QuoteMatrixQuoteList> {
        // Thousands of quotes: decoded and read on a worker, the window keeps drawing.
        const QString tab = params.tab;
        // The reader may run on another thread, so it copies tab instead of referring to params.
        const auto readQuotes = [tab](const ReadReply &read) {
            requireOk(read.http, "The quote list");
            const QJsonObject reply = read.object();
            const QString listKey = QuoteMatrixTabEnum::replyListKey(tab);
            QuoteMatrixQuoteList quotes;
            for (const QJsonValue &element : quoteMatrixList(reply, tab)) {
                // An element that is no object, or one without "quote_detail", raises an error and
                // fails the whole tab. With 500 entries and one malformed, the caller gets no
                // quotes rather than 499.
                const QJsonObject entry = ReplyReader::objectElement(element, listKey);
                const QJsonObject quote =
                    ReplyReader::requiredObject(entry, QStringLiteral("quote_detail"), "A quote entry");
                // The account manager, customer and company sit beside "quote_detail" in the
                // entry, so they are handed over separately. objectOrNone lets a quote be built
                // without them, and no lines are passed.
                quotes.append(std::make_shared<QuoteMatrixQuoteRemoteModel>(QuoteMatrixQuoteRemoteModel::fromMap(
                    quote, QuoteMatrixQuoteRemoteModel::objectOrNone(entry.value(QLatin1String("am"))),
                    QuoteMatrixQuoteRemoteModel::objectOrNone(entry.value(QLatin1String("customer"))),
                    QuoteMatrixQuoteRemoteModel::objectOrNone(entry.value(QLatin1String("from_company"))))));
            }
            return quotes;
        };
        const HttpRequest request = SignedInRequest::build(kQuoteMatrixTabKey, params.toMap());
        QuoteMatrixQuoteList quotes = co_await SignedInRequest::readWith<QuoteMatrixQuoteList>(request, readQuotes);
        co_return quotes;
    };
    auto result = co_await guardRemote<QuoteMatrixQuoteList>(kQuoteMatrixVariant, body);
    co_return result;
}

QCoro::Task<QList<QuoteMatrixOtherDataRemoteModel>>
QuoteMatrixRemoteRepository::getOtherTabData(QuoteMatrixTabParamsModel params) const
{
    using Rows = QList<QuoteMatrixOtherDataRemoteModel>;
    const QString tab = params.tab;
    // The lambda owns its copy of tab, so reading the reply doesn't depend on params.
    const auto read = [tab](const HttpReply &http, const QJsonObject &reply) {
        requireOk(http, "The aggregate list");
        // The key is passed on with the rows as well as used to find them; both come from the same
        // tab and so agree.
        const QString listKey = QuoteMatrixTabEnum::replyListKey(tab);
        return ReplyReader::records<QuoteMatrixOtherDataRemoteModel>(quoteMatrixList(reply, tab), listKey);
    };
    co_return co_await postSignedInGuarded<Rows>(kQuoteMatrixVariant, kQuoteMatrixTabKey, params.toMap(), read);
}

QCoro::Task<QuoteMatrixQuoteRef>
QuoteMatrixRemoteRepository::getQuoteDetails(QuoteMatrixQuoteDetailsParams params) const
{
    const auto read = [](const HttpReply &http, const QJsonObject &reply) -> QuoteMatrixQuoteRef {
        requireOk(http, "The quote details");
        const QJsonObject quote =
            ReplyReader::requiredObject(reply, QStringLiteral("order_detail"), "The quote details");
        // Three cases stay distinct: a missing or null "product_list" leaves this unset, an empty
        // list gives a set but empty array, and anything else, such as text or an object, is an
        // error.
        std::optional<QJsonArray> lines;
        const QJsonValue list = reply.value(QLatin1String("product_list"));
        if (list.isArray())
            lines = list.toArray();
        else if (!list.isUndefined() && !list.isNull())
            throw ReplyFormatError("The quote details: \"product_list\" is not a list");
        // Unlike a tab entry, the details hold "am", "customer" and "from_company" inside the
        // quote object itself, so they are taken from quote and not from reply.
        return std::make_shared<QuoteMatrixQuoteRemoteModel>(QuoteMatrixQuoteRemoteModel::fromMap(
            quote, QuoteMatrixQuoteRemoteModel::objectOrNone(quote.value(QLatin1String("am"))),
            QuoteMatrixQuoteRemoteModel::objectOrNone(quote.value(QLatin1String("customer"))),
            QuoteMatrixQuoteRemoteModel::objectOrNone(quote.value(QLatin1String("from_company"))), lines));
    };
    co_return co_await postSignedInGuarded<QuoteMatrixQuoteRef>(kQuoteMatrixVariant, kQuoteMatrixDetailsKey,
                                                                params.toMap(), read);
}

QCoro::Task<void> QuoteMatrixRemoteRepository::updateQuoteStatus(QuoteMatrixUpdateQuoteStatusParamsModel params) const
{
    // The HTTP reply is left unnamed because the body's "status" alone decides here. deleteQuote
    // tests both.
    const auto passed = [](const HttpReply &, const QJsonObject &reply) {
        requireStatusOne(reply, "The status change");
        return true;
    };
    co_await postSignedInGuarded<bool>(kQuoteMatrixVariant, kQuoteMatrixStatusKey, params.toMap(), passed);
}

QCoro::Task<void> QuoteMatrixRemoteRepository::deleteQuote(QuoteMatrixDeleteQuoteParamsModel params) const
{
    const auto passed = [](const HttpReply &http, const QJsonObject &reply) {
        // Both tests must pass: HTTP 500 with "status" "1" fails here, and HTTP 200 with "status"
        // "2" fails on the next line.
        requireOk(http, "The quote deletion");
        requireStatusOne(reply, "The quote deletion");
        return true;
    };
    // The bool is a placeholder for the template's result type; a failed deletion arrives as an
    // exception, never as false.
    co_await postSignedInGuarded<bool>(kQuoteMatrixVariant, kQuoteMatrixDeleteKey, params.toMap(), passed);
}
