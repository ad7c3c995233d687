/*
 * Lays two product lists out as one flat run of rows with label rows between them, and answers by
 * row number which product, number and stock values belong there. The layout is not stored:
 * rowCount, kind, productAt and the index helpers each work it out from the list sizes, so a
 * change to one must be made in the others. Row values are computed on first request and cached by
 * row number, which is why both setters empty the cache inside a model reset.
 */
#include "price_table_model.h"

#include "data/models/local/catalog/open_order_local_model.h"
#include "l10n/caption_word_order.h"

PriceTableModel::PriceTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void PriceTableModel::setContent(QList<ProductLocalModelV2> products, QList<ProductLocalModelV2> pinned,
                                 QList<ProductDataColumnEnum> columns)
{
    beginResetModel();
    m_products = std::move(products);
    m_pinned = std::move(pinned);
    m_columns = std::move(columns);
    // The keys are row numbers, not products, so an entry kept over new content would give a row
    // another product's stock.
    m_values.clear();
    endResetModel();
}

void PriceTableModel::setRowValueInputs(QList<OpenOrderLocalModel> openOrders, bool stockColorRight)
{
    beginResetModel();
    m_openOrders = std::move(openOrders);
    m_stockColorRight = stockColorRight;
    m_values.clear();
    endResetModel();
}

int PriceTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_pinned.isEmpty())
        return int(m_products.size());
    // With 2 pins and 3 products this is 1 + 2 + 1 + 3 = 7 rows; with 2 pins and no products the
    // category label goes too, leaving 3.
    return 1 + int(m_pinned.size()) + (m_products.isEmpty() ? 0 : 1 + int(m_products.size()));
}

int PriceTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

PriceTableModel::RowKind PriceTableModel::kind(int row) const
{
    // Does no range check: a row past the end also counts as a product, so productAt tests the
    // range before asking.
    if (m_pinned.isEmpty())
        return RowKind::product;
    const int pinnedCount = int(m_pinned.size());
    if (row == 0)
        return RowKind::pinnedLabel;
    if (row <= pinnedCount)
        return RowKind::pinned;
    if (row == pinnedCount + 1)
        return RowKind::categoryLabel;
    return RowKind::product;
}

const ProductLocalModelV2 *PriceTableModel::productAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    switch (kind(row)) {
    case RowKind::pinned: return &m_pinned.at(row - 1);
    // Both labels and the pins come before the products: with 2 pins the first product is in row
    // 4, and 4 - 2 - 2 = 0.
    case RowKind::product: return &m_products.at(m_pinned.isEmpty() ? row : row - int(m_pinned.size()) - 2);
    default: return nullptr;
    }
}

// Use the returned pointer at once: it points into the cache, which a setter clears and a later
// insert may rearrange. Label rows and rows out of range give null.
const PriceTableRowValues *PriceTableModel::rowValues(int row) const
{
    const ProductLocalModelV2 *product = productAt(row);
    if (!product)
        return nullptr;
    auto it = m_values.find(row);
    if (it == m_values.end())
        it = m_values.insert(row, PriceTableRowValues::of(*product, m_openOrders, m_stockColorRight));
    return &it.value();
}

int PriceTableModel::actionIndex(int row) const
{
    // Pins count from 0 below their label, while products keep their table row: with 2 pins, the
    // pins are 0 and 1 and the first product is 4.
    return kind(row) == RowKind::pinned ? row - 1 : row;
}

int PriceTableModel::indexOffset(int row) const
{
    return m_pinned.isEmpty() || kind(row) == RowKind::pinned ? 0 : int(m_pinned.size()) + 2;
}

int PriceTableModel::hoverValue(int row) const
{
    const RowKind k = kind(row);
    if (k == RowKind::pinnedLabel || k == RowKind::categoryLabel)
        return 0;
    return actionIndex(row) + 1;
}

QString PriceTableModel::numberText(int row) const
{
    // The offset cancels the rows above the section: with 2 pins the first product gives 4 - 4 + 1
    // = 1, and the first pin 0 - 0 + 1 = 1.
    return CaptionWordOrder::rowNumber(actionIndex(row) - indexOffset(row) + 1);
}

QVariant PriceTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const ProductLocalModelV2 *product = productAt(index.row());
    if (!product)
        return {};
    switch (column(index.column())) {
    case ProductDataColumnEnum::actions: return numberText(index.row());
    case ProductDataColumnEnum::partcode: return product->partcode;
    default: return {};
    }
}

QVariant PriceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::UserRole)
        return m_categoryLabel;
    return QAbstractTableModel::headerData(section, orientation, role);
}
