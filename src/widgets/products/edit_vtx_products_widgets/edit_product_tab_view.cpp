/*
 * Shows a list of columns as an editable table, or the permission message when the list is empty.
 * The constructor chooses between the two and sets up model, delegate, header and widths; with the
 * message, model and table stay null, which the other methods test for. The rows are not copied
 * but reached through the pointer given, so their list must outlive this view.
 */
#include "edit_product_tab_view.h"

#include "edit_product_cell_delegate.h"
#include "edit_product_level_price_header_view.h"
#include "edit_products_table_model.h"
#include "l10n/text_accessors.h"
#include "widgets/base/no_result_found_widget.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

EditProductTabView::EditProductTabView(QList<ProductDataUpdateModel> *rows, QList<EditProductColumn> columns,
                                       QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (columns.isEmpty()) {
        NoResultFoundWidget::Options options;
        // The catalog's text keeps the doubled apostrophe of its source; it shows as one.
        options.message = Tr::constantYouDontHavePermissionToEditAnyDataOfTheProducts().replace(QStringLiteral("''"),
                                                                                                QStringLiteral("'"));
        column->addWidget(new NoResultFoundWidget(options, this), 1, Qt::AlignCenter);
        return;
    }
    m_model = new EditProductsTableModel(rows, columns, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("editProductsTable"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(new EditProductCellDelegate(m_table));
    // CurrentChanged opens the input as soon as a cell becomes current, so moving through the
    // table leads from input to input.
    m_table->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    const bool levels =
        std::any_of(columns.cbegin(), columns.cend(), [](const EditProductColumn &c) { return c.level > 0; });
    // The header is replaced before it is fetched and sized below, because section settings belong
    // to the header object and would go with the old one.
    if (levels)
        m_table->setHorizontalHeader(new EditProductLevelPriceHeaderView(columns, m_table));
    QHeaderView *header = m_table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    // Column 2 is the first after the leading pair. A flag there means that the headings need room
    // for flag and text.
    if (!levels)
        header->setMinimumHeight(columns.size() > 2 && !columns.at(2).flagIso2.isEmpty() ? 80 : 40);
    // Sections exist only once the header knows the model's columns, so this has to stay after
    // setModel.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).fixedWidth > 0) {
            header->setSectionResizeMode(i, QHeaderView::Fixed);
            header->resizeSection(i, columns.at(i).fixedWidth);
        } else {
            header->setSectionResizeMode(i, QHeaderView::Stretch);
        }
    }
    column->addWidget(m_table, 1);
}

void EditProductTabView::rowsReplaced()
{
    if (m_model)
        m_model->rowsReplaced();
}

void EditProductTabView::scrollToTop()
{
    if (m_table)
        m_table->scrollToTop();
}
