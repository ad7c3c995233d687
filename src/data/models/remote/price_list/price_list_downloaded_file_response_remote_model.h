#pragma once

#include <QString>

// A made price-list workbook: the name the client gives it and the back-end's data address.
struct PriceListDownloadedFileResponseRemoteModel final {
    QString fileName;
    QString file;

    bool operator==(const PriceListDownloadedFileResponseRemoteModel &) const = default;
};
