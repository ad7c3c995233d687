#pragma once

#include "presentations/menu/crm/home/crm_home_style.h"

#include <QList>
#include <QString>

// The customer list's columns, shared by its header, its rows and its placeholder rows so that
// they line up: which columns a tab shows and how wide each is at a given row width.
struct CrmCustomerListColumns final {
    enum class Kind {
        number,
        company,
        country,
        lock,
        accountManager,
        status,
        lastStatus,
        reminder,
        followUp,
        lastContact
    };

    struct Column {
        Kind kind;
        int gapBefore = 0;  // blank space before the cell
        int fixedWidth = 0; // 0: flexible
        int flex = 0;
        QString sortKey; // empty: not sortable
        bool operator==(const Column &) const = default;
    };

    struct Cell {
        Kind kind;
        int x = 0;
        int width = 0;
    };

    // Rows at least this wide show the country's name beside its flag.
    static constexpr int wideFrom = 1200;
    static constexpr int rowHeight = CRMHomeStyle{}.listRowHeight;
    static constexpr int sidePadding = CRMHomeStyle{}.listSidePadding;

    bool wide = true;
    bool showAccountManager = false;
    bool showStatus = false;
    bool showLastStatus = false;
    bool crmEdit = false;
    bool reminderTab = false;

    // The flags of a list: the AM column for administrators and on the Open tab, the status on
    // the All and Reminders tabs for "All" or a label, the last status on the Open tab (and for
    // the "Open" sub-tab), the follow-up with crmEdit. `windowWidth` picks the wide layout.
    [[nodiscard]] static CrmCustomerListColumns forTab(const QString &tabValue, const QString &subTabValue,
                                                       bool subTabIsLabel, bool isAdmin, bool crmEdit, int windowWidth);

    [[nodiscard]] QList<Column> columns() const;
    // The room at the end of the last contact's cell that the hovered row's menu button takes:
    // the date is drawn before it, never under the button.
    [[nodiscard]] int menuRoom() const;
    // The cells laid out over `width` (without the side padding), left to right.
    [[nodiscard]] QList<Cell> cells(int width) const;
};
