#pragma once

#include <QString>

// A made download-price workbook: the name the client gives it and the back-end's data address
// (its Base64 part follows ";base64,").
struct DownloadPriceDownloadedFileResponseRemoteModel final {
    QString fileName;
    QString file;

    bool operator==(const DownloadPriceDownloadedFileResponseRemoteModel &) const = default;
};
