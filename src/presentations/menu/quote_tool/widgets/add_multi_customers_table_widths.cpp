/*
 * Works out how wide each column of the bulk import table should be, from the header texts and the
 * rows. The steps chain: candidates() picks one text per column, widths() measures those texts in
 * the given font and clamps the results, and evalTable() runs both. evalTableInWorker() does the
 * same through AppWorkers and hands back a future. No state is kept between calls, so everything
 * depends on the arguments.
 */
#include "core/app_workers.h"
#include "l10n/caption_word_order.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_widths.h"

#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "constants/app_type_scale.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

// The room a cell takes beside its text: the pickers' flag or code box, or the cell's padding.
qreal bulkCellExtra(CustomerColumnEnum column)
{
    // With a text 180 wide, a telephone cell asks for 278 and a currency cell for 216.
    switch (column) {
    case CustomerColumnEnum::country:
    case CustomerColumnEnum::telephone:
    case CustomerColumnEnum::mobile:
    case CustomerColumnEnum::whatsapp: return 98;
    default: return 36;
    }
}

} // namespace

QStringList AddMultiCustomersTableWidths::headers()
{
    namespace T = CustomerFormTexts;
    // The order must match CustomerColumnEnum, because candidates() and widths() pair position c
    // with CustomerColumnEnum(c).
    return {CaptionWordOrder::required(Tr::constantCompanyName()),
            CaptionWordOrder::required(Tr::constantPrimaryEmail()),
            Tr::constantSecondaryEmail(),
            Tr::constantCurrency(),
            Tr::constantCompanyWebsite(),
            CaptionWordOrder::required(Tr::constantCountry()),
            CaptionWordOrder::required(Tr::constantContactPerson()),
            Tr::constantTelephone(),
            Tr::constantMobile(),
            QStringLiteral("WhatsApp"),
            Tr::constantDesignation(),
            Tr::constantAddress()};
}

QFont AddMultiCustomersTableWidths::valueFont()
{
    return VDKitPalette::font(AppTypeScale::bodyLarge, 400, 0.5);
}

QStringList AddMultiCustomersTableWidths::candidates(const QList<CustomerInfoEntity> &rows, const QStringList &headers)
{
    QStringList longest = headers;
    // Guarantees one entry per column, so at(c) below stays in range: a short header list is
    // filled with empty strings and a longer one is cut.
    longest.resize(kCustomerColumnCount);
    for (const CustomerInfoEntity &row : rows) {
        for (int c = 0; c < kCustomerColumnCount; ++c) {
            const QString text = row.text(CustomerColumnEnum(c)).trimmed();
            // Length is counted in characters, not pixels, so only one text per column has to be
            // measured later.
            if (text.size() >= longest.at(c).size())
                longest[c] = text;
        }
    }
    return longest;
}

QList<qreal> AddMultiCustomersTableWidths::widths(const QStringList &candidates, const QFont &font)
{
    const QFontMetricsF metrics(font);
    QList<qreal> result;
    result.reserve(kCustomerColumnCount);
    for (int c = 0; c < kCustomerColumnCount; ++c) {
        const auto column = CustomerColumnEnum(c);
        qreal width = std::max(minWidth, metrics.horizontalAdvance(candidates.value(c)) + bulkCellExtra(column));
        // std::max returned minWidth itself, so the equality is exact. A phone text 60 wide gives
        // 158, is raised to 200 and then becomes phoneMinWidth.
        if (isCustomerPhoneColumn(column) && width == minWidth)
            width = phoneMinWidth;
        // A plain text 300 wide asks for 336 and is cut to 320.
        result.append(std::min(width, maxWidth));
    }
    return result;
}

QList<qreal> AddMultiCustomersTableWidths::evalTable(const QList<CustomerInfoEntity> &rows, const QStringList &headers,
                                                     const QFont &font)
{
    return widths(candidates(rows, headers), font);
}

QFuture<QList<qreal>> AddMultiCustomersTableWidths::evalTableInWorker(QList<CustomerInfoEntity> rows,
                                                                      QStringList headers, QFont font)
{
    // The closure owns the rows, headers and font, so the caller may change or drop its own while
    // the worker runs.
    return AppWorkers::run([rows = std::move(rows), headers = std::move(headers), font = std::move(font)] {
        return evalTable(rows, headers, font);
    });
}
