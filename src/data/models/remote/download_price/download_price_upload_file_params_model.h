#pragma once

#include "download_price_enums.h"

#include "data/models/remote/params/request_fields.h"

// An edited workbook sent back: its kind, its file type ("xlsx") and its bytes in Base64.
struct DownloadPriceUploadFileParamsModel final {
    DownloadPriceUploadActionType kind = DownloadPriceUploadActionType::stock;
    QString fileType;
    QString file;

    // "upload_type", "file_type", "file".
    [[nodiscard]] RequestFields toMap() const
    {
        return {{QStringLiteral("upload_type"), DownloadPriceKinds::uploadValue(kind)},
                {QStringLiteral("file_type"), fileType},
                {QStringLiteral("file"), file}};
    }
};
