#pragma once

#include <QList>
#include <QString>

// The workbooks the Download Price section exports, in menu order.
enum class DownloadPriceDownloadActionType {
    price,
    stock,
    dubaiStock,
    chinaStock,
    colorStock,
    carton,
    all,
    bb,
    tbs,
    ict
};

// Which products an export of the main button took.
enum class DownloadPriceDownloadTypeEnum { pinned, filtered, category };

// The workbooks the Download Price section uploads, in menu order.
enum class DownloadPriceUploadActionType { price, stock, dubaiStock, chinaStock, stockColor, carton };

namespace DownloadPriceKinds {

// The "export" value the back-end knows the kind by (none for `all`, which the price-list
// export serves).
[[nodiscard]] QString exportValue(DownloadPriceDownloadActionType kind);
// The first part of the saved workbook's name.
[[nodiscard]] QString fileNamePrefix(DownloadPriceDownloadActionType kind);
// The "upload_type" value.
[[nodiscard]] QString uploadValue(DownloadPriceUploadActionType kind);

// The kinds a user may export or upload: all of them for an administrator; stock, Dubai stock,
// China stock and carton for a logistics user; none for anybody else.
[[nodiscard]] QList<DownloadPriceDownloadActionType> exportKindsFor(bool isAdmin, bool isLogisticsUser);
[[nodiscard]] QList<DownloadPriceUploadActionType> uploadKindsFor(bool isAdmin, bool isLogisticsUser);

} // namespace DownloadPriceKinds
