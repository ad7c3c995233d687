#pragma once

#include "data/models/remote/catalog/softwares_remote_model.h"

#include <QJsonObject>
#include <QList>

#include <QCoroTask>

// The software list of the downloads page.
class DownloadsRemoteRepository final {
public:
    // One POST without form, sign-in fields or token to DOWNLOADS_SOFTWARE_API_URL; the entries
    // of the reply's "product_list" in reply order. Client failures: AppHttpException ("No
    // Service Found" unless the client says more) with the reply's status, else 404; a socket
    // failure is AppNoInternetConnectionException. A body that is not an object with a list of
    // entries is a ReplyFormatError.
    QCoro::Task<QList<SoftwaresRemoteModel>> getDownloadsSoftwares() const;

    [[nodiscard]] static QList<SoftwaresRemoteModel> decodeSoftwares(const QByteArray &body);
    // The same from the reply already decoded.
    [[nodiscard]] static QList<SoftwaresRemoteModel> readSoftwares(const QJsonObject &reply);
};
