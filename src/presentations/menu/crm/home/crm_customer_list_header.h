#pragma once

#include "presentations/menu/crm/home/crm_customer_list_columns.h"

#include <QList>
#include <QWidget>

#include <utility>

// The column header of a CRM customer list, lined up with its rows: each cell a caption; in a
// sortable header a sortable column also shows its sort mark, and a tap on it sorts the CRM's
// lists by it.
class CrmCustomerListHeader final : public QWidget {
    Q_OBJECT
public:
    // `columns` stays owned by the list and outlives the header.
    CrmCustomerListHeader(const CrmCustomerListColumns *columns, bool sortable, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const CrmCustomerListColumns *m_columns;
    QList<std::pair<CrmCustomerListColumns::Kind, QWidget *>> m_cells;
};
