/*
 * Works out which columns a CRM customer list shows and where each cell sits. forTab() turns the
 * tab, sub-tab, rights and window width into flags, columns() turns the flags into an ordered list
 * of gaps, fixed widths and flex shares, and cells() spreads a row width over that list. The
 * header makes its widgets from columns() and places them by cells(), so both have to give the
 * same order and count for the same flags.
 */
#include "crm_customer_list_columns.h"

CrmCustomerListColumns CrmCustomerListColumns::forTab(const QString &tabValue, const QString &subTabValue,
                                                      bool subTabIsLabel, bool isAdmin, bool crmEdit, int windowWidth)
{
    const bool allTab = tabValue == QLatin1String("All");
    const bool reminderTab = tabValue == QLatin1String("Reminder");
    const bool openTab = tabValue == QLatin1String("Open");
    CrmCustomerListColumns c;
    c.wide = windowWidth >= wideFrom;
    c.showAccountManager = isAdmin || openTab;
    if (allTab || reminderTab) {
        c.showStatus = subTabValue == QLatin1String("All") || subTabIsLabel;
        c.showLastStatus = subTabValue == QLatin1String("Open");
    } else {
        c.showStatus = false;
        c.showLastStatus = openTab;
    }
    c.crmEdit = crmEdit;
    c.reminderTab = reminderTab;
    return c;
}

QList<CrmCustomerListColumns::Column> CrmCustomerListColumns::columns() const
{
    QList<Column> list;
    list.append({Kind::number, 0, 50, 0, {}});
    list.append({Kind::company, 0, 0, wide ? 9 : 8, QStringLiteral("customer_name")});
    if (wide)
        list.append({Kind::country, 10, 0, 6, QStringLiteral("country")});
    else
        list.append({Kind::country, 0, 100, 0, QStringLiteral("country")});
    list.append({Kind::lock, 0, 34, 0, {}});
    if (showAccountManager)
        list.append({Kind::accountManager, 0, 0, 5, QStringLiteral("am_name")});
    // Both flags are set when a label named "Open" is chosen on the All or Reminder tab; the
    // status column then wins, so the two never stand together.
    if (showStatus)
        list.append({Kind::status, 10, 0, 3, {}});
    else if (showLastStatus)
        list.append({Kind::lastStatus, 10, 0, 3, {}});
    if (crmEdit) {
        if (reminderTab)
            list.append({Kind::reminder, 0, 40, 0, {}});
        list.append({Kind::followUp, 10, 0, 5, {}});
    }
    list.append({Kind::lastContact, 10, 107 + menuRoom(), 0, {}});
    return list;
}

int CrmCustomerListColumns::menuRoom() const
{
    return crmEdit ? CRMHomeStyle::defaults().rowMenu.button : 0;
}

QList<CrmCustomerListColumns::Cell> CrmCustomerListColumns::cells(int width) const
{
    const QList<Column> list = columns();
    int fixed = 0;
    int flex = 0;
    for (const Column &column : list) {
        fixed += column.gapBefore + column.fixedWidth;
        flex += column.flex;
    }
    // When the row is narrower than its gaps and fixed widths, the flexible cells get width 0 and
    // the fixed ones run past `width`.
    const int free = qMax(0, width - fixed);
    QList<Cell> out;
    int x = 0;
    int flexUsed = 0;
    int freeUsed = 0;
    for (const Column &column : list) {
        x += column.gapBefore;
        int w = column.fixedWidth;
        if (column.flex > 0) {
            flexUsed += column.flex;
            // Rounded on the running total, so the flexible cells fill the free space exactly.
            const int until = flex > 0 ? free * flexUsed / flex : 0;
            // With 700 px free and shares of 8 and 5, the running totals are 430 and 700, so the
            // cells get 430 and 270; rounding each share alone would give 430 and 269 and lose a
            // pixel.
            w = until - freeUsed;
            freeUsed = until;
        }
        out.append({column.kind, x, w});
        x += w;
    }
    return out;
}
