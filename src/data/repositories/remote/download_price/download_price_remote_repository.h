#pragma once

#include "data/repositories/remote/server_workbook_name.h"

#include <QCoroTask>
#include <QList>
#include <QString>

struct DownloadPriceDownloadFileParamsModel;
struct DownloadPriceDownloadedFileResponseRemoteModel;
struct DownloadPriceUploadFileParamsModel;
struct DownloadPriceUploadProductRemoteModel;

// The Download Price section's server calls (signed-in requests under the given token). A
// refusal is AppUnknownException with the reply's message (404); a socket failure is "No
// Internet Connection" (404); a reply of another shape fails outside the AppException family.
class DownloadPriceRemoteRepository final {
public:
    // The clock names the made workbooks (tests give a fixed one).
    explicit DownloadPriceRemoteRepository(ServerWorkbookName::Clock clock = &ServerWorkbookName::now);

    // The back-end's workbook of the rows for the kind (any kind but `all`), named after the
    // kind. Needs HTTP 200, an object and a text "file".
    QCoro::Task<DownloadPriceDownloadedFileResponseRemoteModel> download(DownloadPriceDownloadFileParamsModel params,
                                                                         QString token);
    // Sends an edited workbook; the products the back-end changed, in the reply's order. Only a
    // "status" of exactly "1" succeeds.
    QCoro::Task<QList<DownloadPriceUploadProductRemoteModel>> upload(DownloadPriceUploadFileParamsModel params,
                                                                     QString token);

private:
    ServerWorkbookName::Clock m_clock;
};
