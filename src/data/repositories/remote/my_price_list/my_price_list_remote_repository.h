#pragma once

#include "data/repositories/remote/server_workbook_name.h"

#include <QCoroTask>
#include <QList>
#include <QString>

struct MyPriceListDownloadFileParamsModel;
struct MyPriceListDownloadedFileResponseRemoteModel;
struct MyPriceListProductFigureParamsModel;
struct PartnerProductRemoteModel;

// The partner panel's calls for the partner's own price list (signed-in requests).
class MyPriceListRemoteRepository final {
public:
    // The clock names the made workbooks (tests give a fixed one).
    explicit MyPriceListRemoteRepository(ServerWorkbookName::Clock clock = &ServerWorkbookName::now);

    // The partner's products for the country. A refused reply raises AppUnknownException; a
    // success outside HTTP 200, a missing or null list or a malformed one is a plain failure.
    QCoro::Task<QList<PartnerProductRemoteModel>> fetchProductsList(QString countryIso, QString partnerId);
    // The workbook of the given rows, named "My_Price_List_" with the date and the microsecond stamp.
    QCoro::Task<MyPriceListDownloadedFileResponseRemoteModel> download(MyPriceListDownloadFileParamsModel params);
    // One price or stock change; a "status" holding "1" succeeds, one holding "0" is refused.
    QCoro::Task<void> updateProductPriceData(MyPriceListProductFigureParamsModel params);
    QCoro::Task<void> updateProductStocksData(MyPriceListProductFigureParamsModel params);

private:
    ServerWorkbookName::Clock m_clock;
};
