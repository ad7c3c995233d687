#pragma once

#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "presentations/menu/crm/home/crm_customer_list_columns.h"
#include "presentations/menu/crm/home/crm_customer_list_tile_widget.h"

#include <QAbstractScrollArea>

#include <functional>

class VDPrimaryTextButton;

// The scrolling body of a CRM customer list: only the rows in sight exist as
// CrmCustomerListTileWidget, bound to other leads as the list scrolls, so a list of ten thousand
// loaded leads costs what its visible rows cost. After the rows: placeholder rows while a page
// is awaited, or a "Retry" row after a failed page.
class CrmCustomerRowsView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Trailer { none, loading, retry };

    CrmCustomerRowsView(CrmCustomerListTileWidget::Config tileConfig, std::function<void()> onRetry,
                        QWidget *parent = nullptr);

    void setLeads(const QList<CrmLeadRemoteModel> *leads);
    // The leads changed (appended, removed or updated).
    void leadsChanged();
    void setTrailer(Trailer trailer, int placeholderRows = 10);
    [[nodiscard]] Trailer trailer() const { return m_trailer; }
    // Rows drawn as placeholders only (the first page is awaited).
    void setPlaceholdersOnly(int rows);
    void setColumns(const CrmCustomerListColumns &columns);

    // The row widgets in existence, in list order (visible rows only).
    [[nodiscard]] QList<CrmCustomerListTileWidget *> visibleTiles() const;
    [[nodiscard]] VDPrimaryTextButton *retryButton() const { return m_retry; }
    [[nodiscard]] int totalRows() const;

signals:
    void scrolled(int offset, int maximum);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();
    void updateRange();

    CrmCustomerListTileWidget::Config m_tileConfig;
    const QList<CrmLeadRemoteModel> *m_leads = nullptr;
    QList<CrmCustomerListTileWidget *> m_pool;
    Trailer m_trailer = Trailer::none;
    int m_placeholderRows = 10;
    int m_placeholdersOnly = 0;
    VDPrimaryTextButton *m_retry = nullptr;
};
