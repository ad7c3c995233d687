/*
 * Renders one posted quote, a JSON object, in two forms and returns the bytes of each. The PDF is
 * painted line by line into a memory buffer, with page breaks as the text runs down the page; the
 * workbook is written to a temporary file and read back. Both walk the same product list and take
 * line totals from one helper, so the amounts agree. The grand total is copied from the quote and
 * not added up again.
 */
#include "quote_documents.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace QuoteDocuments {

namespace {

// Both factors are read as JSON strings; one that is missing, unparsable or a bare JSON number
// counts as 0. A quantity of "3" at "12.5" gives "37.50".
QString lineTotal(const QJsonObject &line)
{
    const double total = line.value("qty").toString().toDouble() * line.value("unit_price").toString().toDouble();
    return QString::number(total, 'f', 2);
}

} // namespace

QByteArray pdf(const QString &quoteNo, const QJsonObject &quote)
{
    QByteArray bytes;
    // The buffer is declared before the writer and painter that use it, so it is destroyed after
    // them.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one unit is one point, so the margins of 40 and the line height of 16
    // below are in points.
    writer.setResolution(72);
    writer.setTitle(QStringLiteral("Quote %1").arg(quoteNo));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSize(10);
    painter.setFont(font);
    const int lineHeight = 16;
    const int bottom = writer.height() - 40;
    int y = 40;
    const auto write = [&](const QString &text) {
        // The check comes before drawing, so a page is started only when there is another line to
        // put on it. A line exactly at the bottom limit still fits.
        if (y > bottom) {
            writer.newPage();
            y = 40;
        }
        painter.drawText(40, y, text);
        y += lineHeight;
    };
    write(QStringLiteral("Quote %1").arg(quoteNo));
    // Giving all values to one arg call fills them in a single pass, so a "%2" inside a value is
    // left as it is.
    write(QStringLiteral("Date %1   Currency %2   Ex-works %3")
              .arg(quote.value("quote_date").toString(), quote.value("currency").toString(),
                   quote.value("exwork").toString()));
    write(QStringLiteral("Customer %1 (%2)")
              .arg(quote.value("customer_id").toString(), quote.value("customer_type").toString()));
    y += lineHeight;
    write(QStringLiteral("Code   Qty   Unit price   Line total"));
    for (const QJsonValue &value : quote.value("product_list").toArray()) {
        const QJsonObject line = value.toObject();
        write(QStringLiteral("%1   %2   %3   %4")
                  .arg(line.value("product_code").toString(), line.value("qty").toString(),
                       line.value("unit_price").toString(), lineTotal(line)));
    }
    y += lineHeight;
    write(QStringLiteral("Discount %1").arg(quote.value("company_discount_amount").toString()));
    write(QStringLiteral("%1 %2").arg(quote.value("tax_type").toString(), quote.value("tax_amount").toString()));
    write(QStringLiteral("Shipping %1").arg(quote.value("shipment").toString()));
    write(QStringLiteral("Grand Total %1").arg(quote.value("total_price").toString()));
    // Ending the painter completes the PDF in the buffer; bytes returned before that would lack
    // the end of the document.
    painter.end();
    return bytes;
}

QByteArray workbook(const QString &quoteNo, const QJsonObject &quote)
{
    // Holds the file until its bytes are read; the folder is deleted on every way out of this
    // function.
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QByteArray path = dir.filePath(QStringLiteral("quote.xlsx")).toLocal8Bit();
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        return {};
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Quote");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    const auto text = [&](int row, int col, const QString &value, lxw_format *format = nullptr) {
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(col), value.toUtf8().constData(), format);
    };
    const auto number = [&](int row, int col, double value) {
        worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(col), value, nullptr);
    };
    text(0, 0, QStringLiteral("Quote"), bold);
    text(0, 1, quoteNo);
    text(1, 0, QStringLiteral("Currency"));
    text(1, 1, quote.value("currency").toString());
    text(2, 0, QStringLiteral("Customer"));
    text(2, 1, quote.value("customer_id").toString());
    text(4, 0, QStringLiteral("Code"), bold);
    text(4, 1, QStringLiteral("Qty"), bold);
    text(4, 2, QStringLiteral("Unit price"), bold);
    text(4, 3, QStringLiteral("Line total"), bold);
    int row = 5;
    for (const QJsonValue &value : quote.value("product_list").toArray()) {
        const QJsonObject line = value.toObject();
        text(row, 0, line.value("product_code").toString());
        number(row, 1, line.value("qty").toString().toDouble());
        number(row, 2, line.value("unit_price").toString().toDouble());
        // Going through the two-decimal text keeps the number equal to the PDF's: 3 at 0.333 is
        // stored as 1, not 0.999.
        number(row, 3, lineTotal(line).toDouble());
        ++row;
    }
    // Leaves one blank row before the total: two lines fill rows 5 and 6, and the total goes to
    // row 8, counted from 0.
    ++row;
    text(row, 0, QStringLiteral("Grand Total"), bold);
    // Unlike the line amounts, the total is written as text, exactly as posted.
    text(row, 1, quote.value("total_price").toString());
    // The file is complete only after the close, which also frees the workbook, on failure too.
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace QuoteDocuments
