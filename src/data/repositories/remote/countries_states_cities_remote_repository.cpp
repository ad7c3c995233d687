#include "countries_states_cities_remote_repository.h"

#include "core/app_exception.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"
#include "l10n/fixed_texts.h"
#include "remote_failure.h"

#include <QJsonArray>

#include <QCoroTimer>

#include <chrono>
#include <utility>

namespace {

const QString kCountriesKey = QStringLiteral("COUNTRIES_API_URL");

QCoro::Task<QList<CountryRemoteModel>> fetchCountries()
{
    HttpReply reply = co_await SignedInRequest::sendUnchecked(SignedInRequest::buildBare(kCountriesKey));
    if (reply.statusCode != 200) {
        // A 2xx reply without the list is no list: failing here lets the next reader ask again
        // instead of keeping an empty list for the whole run.
        throw AppHttpException(FixedTexts::noServiceFound(), reply.statusCode,
                               QStringLiteral("countries reply with status %1 and no list").arg(reply.statusCode));
    }
    // The full list is large: decoded and read off the UI thread.
    QList<CountryRemoteModel> countries;
    const std::function<void(const ReadReply &)> readCountries = [&countries](const ReadReply &read) {
        countries = CountriesStatesCitiesRemoteRepository::readCountries(read.value);
    };
    co_await SignedInRequest::readReceived(std::move(reply), false, readCountries);
    co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    co_return countries;
}

} // namespace

QList<CountryRemoteModel> CountriesStatesCitiesRemoteRepository::decodeCountries(const QByteArray &body)
{
    return readCountries(decodeReplyValue(body));
}

QList<CountryRemoteModel> CountriesStatesCitiesRemoteRepository::readCountries(const QJsonValue &value)
{
    if (!value.isArray())
        throw ReplyFormatError("countries reply: the body is not a list");
    return ReplyReader::records<CountryRemoteModel>(value.toArray(), QStringLiteral("CountryRemoteModel"));
}

QCoro::Task<QList<CountryRemoteModel>> CountriesStatesCitiesRemoteRepository::getCountriesStatesCities()
{
    auto body = [] { return fetchCountries(); };
    QList<CountryRemoteModel> countries =
        co_await guardRemote<QList<CountryRemoteModel>>(RemoteFailureVariant::service, body);
    co_return countries;
}
