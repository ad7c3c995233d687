/*
 * Asks the user for one workbook path through a replaceable function kept in a single static slot.
 * While that slot is empty the platform's dialog answers, and its empty path on cancel becomes an
 * empty optional.
 */
#include "download_price_file_picker.h"

#include <QFileDialog>

namespace DownloadPriceFilePicker {

namespace {

Picker &downloadPricePickerSlot()
{
    static Picker picker;
    return picker;
}

std::optional<QString> downloadPricePlatformPick(const QString &startFolder)
{
    const QString path = QFileDialog::getOpenFileName(nullptr, QString(), startFolder, QStringLiteral("(*.xlsx)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

void setPicker(Picker picker)
{
    downloadPricePickerSlot() = std::move(picker);
}

std::optional<QString> pick(const QString &startFolder)
{
    if (downloadPricePickerSlot())
        return downloadPricePickerSlot()(startFolder);
    return downloadPricePlatformPick(startFolder);
}

} // namespace DownloadPriceFilePicker
