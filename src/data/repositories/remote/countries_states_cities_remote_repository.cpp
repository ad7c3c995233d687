#include "countries_states_cities_remote_repository.h"

#include "core/app_exception.h"
#include "core/env.h"
#include "data/models/remote/reply_reader.h"
#include "l10n/fixed_texts.h"
#include "platform/http_client.h"
#include "remote_failure.h"

#include <QJsonArray>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTimer>

#include <chrono>
#include <string>
#include <utility>

namespace {

const QString kCountriesKey = QStringLiteral("COUNTRIES_API_URL");

// The decoded list, or the text of the decoding failure: a worker's own exception type would be
// wrapped away by the thread pool.
struct DecodedCountries {
    QList<CountryRemoteModel> countries;
    std::string failure;
};

DecodedCountries decodeInWorker(const QByteArray &body)
{
    try {
        return {CountriesStatesCitiesRemoteRepository::decodeCountries(body), {}};
    } catch (const ReplyFormatError &error) {
        return {{}, error.what()};
    }
}

QCoro::Task<QList<CountryRemoteModel>> fetchCountries()
{
    HttpClient client;
    HttpRequest request;
    request.url = Env::value(kCountriesKey);
    HttpReply reply = co_await client.post(std::move(request));
    if (reply.statusCode != 200) {
        // A 2xx reply without the list is no list: failing here lets the next reader ask again
        // instead of keeping an empty list for the whole run.
        throw AppHttpException(FixedTexts::noServiceFound(), reply.statusCode,
                               QStringLiteral("countries reply with status %1 and no list").arg(reply.statusCode));
    }
    // The full list is large: decode it off the UI thread.
    QFuture<DecodedCountries> decoding = QtConcurrent::run(decodeInWorker, reply.body);
    DecodedCountries decoded = co_await decoding;
    if (!decoded.failure.empty())
        throw ReplyFormatError(decoded.failure);
    co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    co_return std::move(decoded.countries);
}

} // namespace

QList<CountryRemoteModel> CountriesStatesCitiesRemoteRepository::decodeCountries(const QByteArray &body)
{
    const QJsonValue value = decodeReplyValue(body);
    if (!value.isArray())
        throw ReplyFormatError("countries reply: the body is not a list");
    const QJsonArray array = value.toArray();
    QList<CountryRemoteModel> countries;
    countries.reserve(array.size());
    for (const QJsonValue &entry : array)
        countries.append(
            CountryRemoteModel::fromMap(ReplyReader::objectElement(entry, QStringLiteral("CountryRemoteModel"))));
    return countries;
}

QCoro::Task<QList<CountryRemoteModel>> CountriesStatesCitiesRemoteRepository::getCountriesStatesCities()
{
    auto body = [] { return fetchCountries(); };
    QList<CountryRemoteModel> countries =
        co_await guardRemote<QList<CountryRemoteModel>>(RemoteFailureVariant::service, body);
    co_return countries;
}
