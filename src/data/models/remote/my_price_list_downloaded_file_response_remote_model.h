#pragma once

#include <QString>

// A partner price-list workbook made by the server: `file` is a data address whose Base64 part
// follows ";base64,".
struct MyPriceListDownloadedFileResponseRemoteModel final {
    QString fileName;
    QString file;

    bool operator==(const MyPriceListDownloadedFileResponseRemoteModel &) const = default;
};
