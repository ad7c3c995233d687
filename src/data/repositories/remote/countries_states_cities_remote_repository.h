#pragma once

#include "data/models/remote/country_remote_model.h"

#include <QJsonValue>
#include <QList>

#include <QCoroTask>

// The back-end's one list of every country with its states and cities.
class CountriesStatesCitiesRemoteRepository final {
public:
    // One POST without form, sign-in fields or token to COUNTRIES_API_URL. Status 200 with a JSON
    // array gives the countries in reply order. Any other reply is a failure: AppHttpException
    // ("No Service Found" unless the client says more) with the reply's status, 404 without one;
    // a socket failure is AppNoInternetConnectionException. A body that is not a list of complete
    // countries is a ReplyFormatError and gives no partial list.
    QCoro::Task<QList<CountryRemoteModel>> getCountriesStatesCities();

    // Decodes a countries reply body (used on a worker thread).
    [[nodiscard]] static QList<CountryRemoteModel> decodeCountries(const QByteArray &body);
    // The same from the reply already decoded.
    [[nodiscard]] static QList<CountryRemoteModel> readCountries(const QJsonValue &value);
};
