#include "crm_customer_rows_view.h"

#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"

#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int crmRowH = CrmCustomerListColumns::rowHeight;
}

CrmCustomerRowsView::CrmCustomerRowsView(CrmCustomerListTileWidget::Config tileConfig, std::function<void()> onRetry,
                                         QWidget *parent)
    : QAbstractScrollArea(parent), m_tileConfig(std::move(tileConfig))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(crmRowH / 2);
    m_retry = new VDPrimaryTextButton(Tr::constantRetry(), viewport());
    m_retry->setOnPressed([onRetry = std::move(onRetry)] {
        if (onRetry)
            onRetry();
    });
    m_retry->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { emit scrolled(value, verticalScrollBar()->maximum()); });
}

void CrmCustomerRowsView::setLeads(const QList<CrmLeadRemoteModel> *leads)
{
    m_leads = leads;
    leadsChanged();
}

void CrmCustomerRowsView::leadsChanged()
{
    updateRange();
    relayout();
    viewport()->update();
}

void CrmCustomerRowsView::setTrailer(Trailer trailer, int placeholderRows)
{
    m_trailer = trailer;
    m_placeholderRows = placeholderRows;
    leadsChanged();
}

void CrmCustomerRowsView::setPlaceholdersOnly(int rows)
{
    m_placeholdersOnly = rows;
    leadsChanged();
}

void CrmCustomerRowsView::setColumns(const CrmCustomerListColumns &columns)
{
    if (m_tileConfig.columns.wide == columns.wide)
        return;
    m_tileConfig.columns = columns;
    qDeleteAll(m_pool);
    m_pool.clear();
    relayout();
    viewport()->update();
}

int CrmCustomerRowsView::totalRows() const
{
    const int leads = m_leads ? int(m_leads->size()) : 0;
    if (m_placeholdersOnly > 0 && leads == 0)
        return m_placeholdersOnly;
    return leads + (m_trailer == Trailer::loading ? m_placeholderRows : m_trailer == Trailer::retry ? 1 : 0);
}

QList<CrmCustomerListTileWidget *> CrmCustomerRowsView::visibleTiles() const
{
    QList<CrmCustomerListTileWidget *> out;
    for (CrmCustomerListTileWidget *tile : m_pool)
        if (tile->isVisible())
            out.append(tile);
    std::sort(out.begin(), out.end(), [](auto *a, auto *b) { return a->index() < b->index(); });
    return out;
}

void CrmCustomerRowsView::updateRange()
{
    const int content = totalRows() * crmRowH;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, content - viewport()->height()));
}

void CrmCustomerRowsView::relayout()
{
    const int leads = m_leads ? int(m_leads->size()) : 0;
    const int offset = verticalScrollBar()->value();
    const int first = offset / crmRowH;
    const int shown = viewport()->height() / crmRowH + 2;
    while (m_pool.size() < shown) {
        auto *tile = new CrmCustomerListTileWidget(m_tileConfig, viewport());
        tile->hide();
        m_pool.append(tile);
    }
    // A tile keeps its lead while it stays in sight, so an open menu stays with its row.
    QHash<int, CrmCustomerListTileWidget *> kept;
    QList<CrmCustomerListTileWidget *> free;
    for (CrmCustomerListTileWidget *tile : m_pool) {
        const int i = tile->index();
        if (tile->isVisible() && i >= first && i < first + shown && i < leads && !kept.contains(i))
            kept.insert(i, tile);
        else
            free.append(tile);
    }
    for (int i = first; i < first + shown && i < leads; ++i) {
        CrmCustomerListTileWidget *tile = kept.value(i);
        if (!tile) {
            if (free.isEmpty())
                break;
            tile = free.takeFirst();
            tile->bind(i, m_leads->at(i));
        } else if (!(tile->lead() == m_leads->at(i))) {
            tile->bind(i, m_leads->at(i));
        }
        tile->setGeometry(0, i * crmRowH - offset, viewport()->width(), crmRowH);
        tile->show();
    }
    for (CrmCustomerListTileWidget *tile : free)
        tile->hide();
    const bool retry = m_trailer == Trailer::retry && leads > 0;
    m_retry->setVisible(retry);
    if (retry) {
        m_retry->adjustSize();
        m_retry->move((viewport()->width() - m_retry->width()) / 2,
                      leads * crmRowH - offset + (crmRowH - m_retry->height()) / 2);
    }
}

void CrmCustomerRowsView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRange();
    relayout();
}

void CrmCustomerRowsView::scrollContentsBy(int, int)
{
    relayout();
    viewport()->update();
}

void CrmCustomerRowsView::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const int leads = m_leads ? int(m_leads->size()) : 0;
    const int offset = verticalScrollBar()->value();
    const int total = totalRows();
    const int first = offset / crmRowH;
    const int last = qMin(total, first + viewport()->height() / crmRowH + 2);
    const bool placeholders = (m_placeholdersOnly > 0 && leads == 0) || m_trailer == Trailer::loading;
    const int width = viewport()->width() - 2 * CrmCustomerListColumns::sidePadding;
    const QList<CrmCustomerListColumns::Cell> cells = m_tileConfig.columns.cells(width);
    for (int i = first; i < last; ++i) {
        const int y = i * crmRowH - offset;
        p.setPen(QPen(colors.themeDividerColor, 0.5));
        p.drawLine(0, y + crmRowH - 1, viewport()->width(), y + crmRowH - 1);
        if (i < leads || !placeholders)
            continue;
        p.setPen(Qt::NoPen);
        p.setBrush(colors.loaderBaseColor);
        for (const CrmCustomerListColumns::Cell &cell : cells) {
            if (cell.kind == CrmCustomerListColumns::Kind::lock || cell.width <= 8)
                continue;
            QRectF r(CrmCustomerListColumns::sidePadding + cell.x + 2, y + (crmRowH - 26) / 2.0, cell.width - 8, 26);
            if (cell.kind == CrmCustomerListColumns::Kind::country)
                r.setWidth(qMin(r.width(), 36.0));
            if (layoutDirection() == Qt::RightToLeft)
                r.moveLeft(viewport()->width() - r.right());
            p.drawRoundedRect(r, 13, 13);
        }
    }
}
