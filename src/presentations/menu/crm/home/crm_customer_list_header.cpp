/*
 * Draws the caption row above a customer list and turns a click on a sortable caption into a new
 * CRM sort. The constructor makes one child widget per column and keeps the sort key in its object
 * name; eventFilter() reads that name back on a mouse release, and resizeEvent() places the
 * widgets by the columns' cells. A click changes nothing in the header itself: the sort goes to
 * the CRM section's filters controller, which the list widget watches, and the new list brings a
 * new header with the new sort mark.
 */
#include "crm_customer_list_header.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/root_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/home/crm_home_style.h"
#include "widgets/base/vd_sort_icon_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

using Kind = CrmCustomerListColumns::Kind;

FiltersController &crmHeaderFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::crm));
}

QString crmColumnLabel(Kind kind)
{
    switch (kind) {
    case Kind::number: return QStringLiteral("#");
    case Kind::company: return Tr::constantCompanyName();
    case Kind::country: return Tr::constantCountry();
    case Kind::accountManager: return Tr::crmAmColumn();
    case Kind::status: return Tr::constantStatus();
    case Kind::lastStatus: return Tr::constantLastStatus();
    case Kind::followUp: return Tr::constantFollowUp();
    case Kind::lastContact: return Tr::constantLastContact();
    case Kind::lock:
    case Kind::reminder: return {};
    }
    return {};
}

// Gives a direction only for the column the CRM is sorted by; for another column, or with no sort
// set, it gives none.
std::optional<Sort> crmSortOf(const QString &key)
{
    const std::optional<CrmSortEntry> sort = crmHeaderFilters().crmSort();
    if (!sort || sort->col != key)
        return std::nullopt;
    return sort->sort == CrmSortDirection::ascending ? Sort::asc : Sort::desc;
}

} // namespace

CrmCustomerListHeader::CrmCustomerListHeader(const CrmCustomerListColumns *columns, bool sortable, QWidget *parent)
    : QWidget(parent), m_columns(columns)
{
    const CRMHomeStyle &style = CRMHomeStyle::defaults();
    setFixedHeight(style.listHeaderHeight);
    setAutoFillBackground(true);
    const AppColors &colors = styles().colors();
    for (const CrmCustomerListColumns::Column &column : m_columns->columns()) {
        auto *cell = new QWidget(this);
        cell->setObjectName(!sortable || column.sortKey.isEmpty() ? QString()
                                                                  : QStringLiteral("sort:") + column.sortKey);
        auto *row = new QHBoxLayout(cell);
        row->setContentsMargins(style.headerCellInset, 0, style.headerCellInset, 0);
        row->setSpacing(AppSpacing::itemGap);
        auto *label = PlainLabel::make(crmColumnLabel(column.kind), cell);
        label->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::bodyLarge}.font());
        label->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(colors.mutedTextColor)));
        // The narrow country column gets a stretch on both sides of its caption; other captions
        // have only the trailing stretch and stay at the leading edge.
        const bool centred = column.kind == Kind::country && !m_columns->wide;
        if (centred)
            row->addStretch(1);
        row->addWidget(label);
        if (sortable && !column.sortKey.isEmpty()) {
            row->addWidget(new VDSortIconWidget(crmSortOf(column.sortKey), cell));
            cell->setCursor(Qt::PointingHandCursor);
            cell->installEventFilter(this);
        }
        row->addStretch(1);
        m_cells.append({column.kind, cell});
    }
}

bool CrmCustomerListHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const QString name = watched->objectName();
        // mid(5) drops the five characters of the prefix, so "sort:am_name" passes on "am_name".
        if (name.startsWith(QLatin1String("sort:")))
            crmHeaderFilters().updateCrmSort(name.mid(5));
    }
    return QWidget::eventFilter(watched, event);
}

void CrmCustomerListHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int pad = CrmCustomerListColumns::sidePadding;
    const QList<CrmCustomerListColumns::Cell> cells = m_columns->cells(width() - 2 * pad);
    // Widgets and cells are paired by position, so the flags behind m_columns must stay as they
    // were at construction; a column added or dropped later would shift captions onto the wrong
    // cells.
    for (int i = 0; i < cells.size() && i < m_cells.size(); ++i) {
        QRect r(pad + cells[i].x, 0, cells[i].width, height());
        // right() is the last pixel inside the rectangle, hence the -1: in a header 1000 px wide,
        // a cell at 20 with width 50 has right() 69 and moves to 930, which leaves 20 px free at
        // the right edge.
        if (layoutDirection() == Qt::RightToLeft)
            r.moveLeft(width() - r.right() - 1);
        m_cells[i].second->setGeometry(r);
    }
}
