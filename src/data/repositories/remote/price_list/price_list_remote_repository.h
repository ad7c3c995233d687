#pragma once

#include <QCoroTask>
#include <QDateTime>

#include <functional>

struct PriceListDownloadFileParamsModel;
struct PriceListDownloadedFileResponseRemoteModel;

// The Price List section's server calls (signed-in requests). A socket failure is "No Internet
// Connection" with code 500; a refusal is raised again as AppUnknownException.
class PriceListRemoteRepository final {
public:
    using Clock = std::function<QDateTime()>;
    // The clock names the made workbooks (tests give a fixed one).
    explicit PriceListRemoteRepository(Clock clock = &QDateTime::currentDateTime);

    // --- Price-list workbook ----------------------------------------------------------------
    // The back-end's workbook of the request's rows and columns, named "VANTORIX_Price_List_"
    // with the local date and the same instant in microseconds. A reply outside HTTP 200, no
    // object or without a text "file" is a plain failure.
    QCoro::Task<PriceListDownloadedFileResponseRemoteModel> download(PriceListDownloadFileParamsModel params);

    // The workbook's name at that instant.
    [[nodiscard]] static QString priceListFileName(const QDateTime &at);

private:
    Clock m_clock;
};
