/*
 * Serves the editor's rows to a table view and writes typed texts back into them. The model knows
 * no fields: data and setData go through the column's read and write functions, with shownText and
 * editText on the way out and storedText on the way in. The list of rows is shared by pointer, so
 * whoever changes it from outside has to call rowsReplaced, while setData announces its own
 * changes.
 */
#include "edit_products_table_model.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/settings/settings_controller.h"
#include "functions/format_text.h"
#include "functions/stock_figures.h"
#include "l10n/caption_word_order.h"
#include "widgets/base/table/vd_table_widget.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"

#include <QIcon>
#include <QPixmap>

#include <cmath>

namespace {

std::optional<double> editModelNumber(const std::optional<QString> &value)
{
    return StockFigures::getStoredFigure(value);
}

// Rounds to two decimals first and takes the number of shown decimals from that rounded text, so
// 7.126 is formatted as 7.13.
QString editModelAmount(double number)
{
    const QString twoDecimals = QString::number(number, 'f', 2);
    FormatTextOptions options;
    options.decimalRange = SettingsController::getDecimalRange(twoDecimals);
    return formatText(twoDecimals, options);
}

} // namespace

EditProductsTableModel::EditProductsTableModel(QList<ProductDataUpdateModel> *rows, QList<EditProductColumn> columns,
                                               QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows), m_columns(std::move(columns))
{
}

QString EditProductsTableModel::shownText(const EditProductColumn &column, const std::optional<QString> &value)
{
    using Kind = EditProductColumn::Kind;
    // Only the figures below use this. Row number, product code and text show the value as it
    // came.
    const std::optional<QString> usable = StockFigures::usableText(value);
    switch (column.kind) {
    case Kind::rowNumber:
    case Kind::partcode:
    case Kind::text: return value.value_or(QString());
    case Kind::quantity: {
        if (!usable)
            return {};
        const std::optional<double> number = editModelNumber(usable);
        if (!number || std::floor(*number) != *number)
            return usable->trimmed(); // not a whole number: shown as it is
        FormatTextOptions options;
        options.isQuantity = true;
        return formatText(QString::number(*number, 'f', 0), options);
    }
    case Kind::amount: {
        // A text that gives no number is shown unchanged here, whereas a price cell stays empty in
        // that case.
        const std::optional<double> number = editModelNumber(usable);
        return number ? editModelAmount(*number) : usable.value_or(QString());
    }
    case Kind::price: {
        const std::optional<double> number = editModelNumber(usable);
        if (!number)
            return {};
        // A cell that takes no fraction still shows a stored one as it is (12.5, never 13).
        if (!column.allowFraction && std::floor(*number) == *number) {
            FormatTextOptions options;
            options.isQuantity = false;
            options.decimalRange = 0;
            return column.prefix + formatText(QString::number(*number, 'f', 0), options);
        }
        // Every decimal typed or stored shows; trailing zeros do not.
        QString text = QString::number(*number, 'f', 6);
        // Example: 12.5 is written as "12.500000" and cut to "12.5"; 12 goes from "12.000000" to
        // "12." and then to "12". The decimal point stops the loop, so the zeros of 100 stay.
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        FormatTextOptions options;
        // The number of decimals that are left: "12.5" has 4 characters and the point at 2, so 4 -
        // 2 - 1 = 1.
        options.decimalRange = dot < 0 ? 0 : int(text.size() - dot - 1);
        return column.prefix + formatText(text, options);
    }
    }
    return {};
}

QString EditProductsTableModel::editText(const EditProductColumn &column, const std::optional<QString> &value)
{
    if (column.kind == EditProductColumn::Kind::text)
        return value.value_or(QString());
    // Editing starts without group separators, so "1,250" opens as "1250". A value that usableText
    // turns down opens an empty input.
    const std::optional<QString> usable = StockFigures::usableText(value);
    return usable ? QString(*usable).remove(QLatin1Char(',')).trimmed() : QString();
}

QString EditProductsTableModel::storedText(const EditProductColumn &column, const QString &typed)
{
    QString text = typed.trimmed();
    if (!column.keepCommas)
        text.remove(QLatin1Char(','));
    // Example: "$1,250." has lost its comma above, loses the sign here and the trailing point
    // below, and is stored as "1250".
    if (column.kind == EditProductColumn::Kind::price) {
        for (const QChar sign : {QChar(u'$'), QChar(u'\u20b9'), QChar(u'\u00a5')})
            text.remove(sign);
        // Trimmed a second time because a removed sign can leave a blank behind, as in "$ 12".
        text = text.trimmed();
        if (text == QLatin1String("."))
            text = QStringLiteral("0");
        else if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

void EditProductsTableModel::rowsReplaced()
{
    // A full reset, since the number of rows may have changed as well. It also makes the view drop
    // an open cell input, which is why selectTab and openSettings commit that input first.
    beginResetModel();
    endResetModel();
}

int EditProductsTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent would ask for the children of a cell, and a flat table has none.
    return parent.isValid() ? 0 : int(m_rows->size());
}

int EditProductsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant EditProductsTableModel::data(const QModelIndex &index, int role) const
{
    // The list can shrink behind the model before the view is told, so the index is checked
    // against the present size at each call.
    if (!index.isValid() || index.row() >= m_rows->size() || index.column() >= m_columns.size())
        return {};
    const EditProductColumn &column = m_columns.at(index.column());
    const ProductDataUpdateModel &row = m_rows->at(index.row());
    // A lambda, so that the value is worked out for the two text roles and not for each question
    // about alignment or colour.
    const auto value = [&]() -> std::optional<QString> {
        if (column.kind == EditProductColumn::Kind::rowNumber)
            return CaptionWordOrder::rowNumber(index.row() + 1);
        return column.read ? column.read(row) : std::nullopt;
    };
    switch (role) {
    case Qt::DisplayRole: return shownText(column, value());
    case Qt::EditRole: return editText(column, value());
    case Qt::TextAlignmentRole:
        if (column.kind == EditProductColumn::Kind::partcode)
            return int(Qt::AlignLeading | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // Rows count from 0 here, so the second, fourth and further even rows on screen get the
        // tinted ground.
        if (index.row() % 2 == 1)
            return VDTableWidget::defaultValueTableRowDecoration();
        return {};
    default: return {};
    }
}

QVariant EditProductsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const EditProductColumn &column = m_columns.at(section);
    switch (role) {
    // A heading of 11 or more characters is broken at its blanks, unless it already brings a line
    // break of its own.
    case Qt::DisplayRole:
        // Long headings break at their blanks so that narrow columns show them whole.
        if (!column.heading.contains(QLatin1Char('\n')) && column.heading.size() > 10)
            return QString(column.heading).replace(QLatin1Char(' '), QLatin1Char('\n'));
        return column.heading;
    case Qt::ToolTipRole:
        return column.flagTooltip.isEmpty() ? QVariant() : QVariant(PlainLabel::toolTip(column.flagTooltip));
    case Qt::DecorationRole: {
        if (column.flagIso2.isEmpty())
            return {};
        QPixmap flag(28, 18);
        const std::optional<QString> path = VDCountryFlagViewerWidget::flagAssetPath(column.flagIso2);
        if (!path || !flag.load(*path))
            flag.fill(styles().colors().mutedTextColor);
        // A loaded file has its own size, so the flag is brought to 28 by 18 whatever the asset
        // measures.
        return QIcon(flag.scaled(28, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
    }
}

Qt::ItemFlags EditProductsTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_columns.at(index.column()).isEditable())
        f |= Qt::ItemIsEditable;
    return f;
}

bool EditProductsTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows->size())
        return false;
    const EditProductColumn &column = m_columns.at(index.column());
    // The write function is tested too, because calling an empty std::function throws.
    if (!column.isEditable() || !column.write)
        return false;
    // The text goes straight into the editor's own list, from which onUpdate later collects what
    // to send.
    column.write((*m_rows)[index.row()], storedText(column, value.toString()));
    Q_EMIT dataChanged(index, index);
    return true;
}
