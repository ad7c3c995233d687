/*
 * Joins a paged customer source, a row delegate and row widgets into one scrolling list under a
 * column header. The constructor wires these parts, and a subclass supplies the header and tiles
 * through buildHeader() and buildTiles(), for which setColumnHeader() and setTiles() are the
 * helpers. m_columns is the shared layout state: when the window crosses the wide threshold it is
 * updated first, then handed to the delegate, and then header and tiles are built again. The
 * header's shadow follows the vertical scroll bar.
 */
#include "crm_customer_rows_page.h"

#include "presentations/menu/crm/home/crm_home_style.h"

#include "constants/app_styles.h"
#include "presentations/menu/crm/home/crm_customer_rows_delegate.h"
#include "presentations/menu/crm/home/crm_customer_rows_view.h"
#include "presentations/menu/crm/home/crm_leads_list_config.h"
#include "widgets/base/kept_drop_shadow_effect.h"
#include "widgets/base/shared/vd_value.h"

#include <QListView>
#include <QScrollBar>

namespace {

// How far the rows scroll under the header before it casts its shadow.
constexpr int kCrmHeaderElevateFrom = 5;

} // namespace

// The base is initialised before the members, so its lambda copies `source` before m_source moves
// it away. The retry lambda is just stored here and runs when the button is pressed.
CrmCustomerRowsPage::CrmCustomerRowsPage(std::shared_ptr<CrmCustomerListSource> source, CrmCustomerListColumns columns,
                                         QWidget *parent)
    : TypedListPage([source]() -> ListPageSource<CrmLeadRef> & { return *source; }, new ListPageRowsModel<CrmLeadRef>,
                    new CrmCustomerRowsDelegate, crmLeadsListConfig(pageSize), parent,
                    new CrmCustomerRowsView([this] { loadNextPage(); })),
      m_source(std::move(source)), m_columns(std::move(columns))
{
    delegate()->setColumns(m_columns);
    listView()->verticalScrollBar()->setSingleStep(CrmCustomerListColumns::rowHeight / 2);
    // m_header is null until setColumnHeader() has run, so a scroll before that is ignored. Offset
    // 4 leaves the shadow off, 5 turns it on.
    connect(listView()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) {
        if (QGraphicsEffect *shadow = m_header ? m_header->graphicsEffect() : nullptr)
            shadow->setEnabled(offset >= kCrmHeaderElevateFrom);
    });
}

CrmCustomerRowsPage::~CrmCustomerRowsPage() = default;

int CrmCustomerRowsPage::initialWidth(const QWidget *parent)
{
    // Without a parent there is no window to measure, so a fixed width stands in.
    const QWidget *window = parent ? parent->window() : nullptr;
    return window ? window->width() : 1280;
}

QList<CrmLeadRemoteModel> CrmCustomerRowsPage::leads() const
{
    QList<CrmLeadRemoteModel> out;
    // Rows that hold no customer, such as the loader or Retry row, have no record to read and are
    // skipped.
    for (int i = 0; i < model()->rowCount(); ++i)
        if (model()->isRecord(i))
            out.append(*model()->row(i).record);
    return out;
}

CrmCustomerRowsView *CrmCustomerRowsPage::rows() const
{
    return static_cast<CrmCustomerRowsView *>(listView());
}

bool CrmCustomerRowsPage::isElevated() const
{
    const QGraphicsEffect *shadow = m_header ? m_header->graphicsEffect() : nullptr;
    return shadow && shadow->isEnabled();
}

void CrmCustomerRowsPage::openRow(int row)
{
    // A row without a tile widget is ignored, since qobject_cast passes null through.
    if (auto *tile = qobject_cast<CrmCustomerListTileWidget *>(rowWidgetOf(row)))
        tile->activate();
}

void CrmCustomerRowsPage::updateLayoutFlags()
{
    if (!m_header)
        return;
    const bool wide = window()->width() >= CrmCustomerListColumns::wideFrom;
    // Goes on just when the flag flips, so resizing within one layout does not rebuild the header
    // and tiles.
    if (!VDValue::replaced(m_columns.wide, wide))
        return;
    delegate()->setColumns(m_columns);
    buildHeader();
    buildTiles();
    listView()->viewport()->update();
}

void CrmCustomerRowsPage::afterPageFailed(const ListPageRequest &request)
{
    Q_UNUSED(request)
    emit pageFailed();
}

void CrmCustomerRowsPage::setColumnHeader(QWidget *header)
{
    // Kept between paints: the rows scroll under the shadow at every page.
    auto *shadow = new KeptDropShadowEffect(header);
    shadow->setBlurRadius(CRMHomeStyle::defaults().headerShadowBlur);
    shadow->setOffset(0, CRMHomeStyle::defaults().headerShadowDrop);
    shadow->setColor(AppColors::withOpacity(styles().colors().black, 0.15));
    // A header rebuilt while the list is scrolled gets no valueChanged until the next scroll, so
    // its first state comes from the current offset.
    shadow->setEnabled(listView()->verticalScrollBar()->value() >= kCrmHeaderElevateFrom);
    header->setGraphicsEffect(shadow);
    m_header = header;
    setHeadBar(header);
}

void CrmCustomerRowsPage::setTiles(const CrmCustomerListTileWidget::Config &tile)
{
    setRowWidgets([tile](QWidget *viewport) { return new CrmCustomerListTileWidget(tile, viewport); },
                  [this](QWidget *widget, int row) {
                      auto *shown = static_cast<CrmCustomerListTileWidget *>(widget);
                      const auto &record = model()->row(row);
                      // A tile that already shows this number and an equal lead is left as it is,
                      // which spares a needless bind.
                      if (shown->index() != record.number || !(shown->lead() == *record.record))
                          shown->bind(record.number, *record.record);
                  });
}
