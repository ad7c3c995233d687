#pragma once

#include "data/models/remote/crm/crm_import_remote_models.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class NoResultFoundWidget;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class VDPrimaryTextButton;

// One like duplicate: company, country, e-mail, AM (the search text marked in each) and remark,
// with "Add" (takes the lead into the CRM) and "Remove" (deletes it, after a confirmation naming
// the company).
class CrmLikeDuplicateCustomerTileWidget final : public QWidget {
    Q_OBJECT
public:
    // `search`: the list's search text, marked in the company, country, e-mail and AM cells.
    CrmLikeDuplicateCustomerTileWidget(int index, CrmLikeDuplicateLeadRemoteModel lead,
                                       std::function<void(QString id)> onRemoved, std::function<void(bool)> onLoading,
                                       const QString &search = {}, QWidget *parent = nullptr);
    [[nodiscard]] const CrmLikeDuplicateLeadRemoteModel &lead() const { return m_lead; }
    [[nodiscard]] QWidget *addButton() const { return m_add; }
    [[nodiscard]] QWidget *removeButton() const { return m_remove; }
    // Sends the lead's action; Remove asks first.
    QCoro::Task<void> act(bool add);

private:
    CrmLikeDuplicateLeadRemoteModel m_lead;
    std::function<void(QString)> m_onRemoved;
    std::function<void(bool)> m_onLoading;
    QWidget *m_add = nullptr;
    QWidget *m_remove = nullptr;
    QWidget *m_busy = nullptr;
};

// The "Like Duplicates" tab: the like duplicates in pages of 200 with the CRM search text; a new
// list for every refresh of the lists or the like duplicates and every change of the search.
class CrmLikeDuplicateListViewWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CrmLikeDuplicateListViewWidget(std::function<void(double total)> onTotal, QWidget *parent = nullptr);

    [[nodiscard]] const QList<CrmLikeDuplicateLeadRemoteModel> &leads() const { return m_leads; }
    [[nodiscard]] int skip() const { return m_skip; }
    [[nodiscard]] std::optional<double> total() const { return m_total; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool hasError() const { return m_hasError; }
    [[nodiscard]] QList<CrmLikeDuplicateCustomerTileWidget *> tiles() const;
    void rebuild();
    void loadLeads();

signals:
    void pageLoaded();

private:
    QCoro::Task<void> loadPage(bool afterFailure, int generation);
    void onRemoved(const QString &id);
    void showState();

    std::function<void(double)> m_onTotal;
    QList<CrmLikeDuplicateLeadRemoteModel> m_leads;
    std::optional<QString> m_search;
    int m_skip = 0;
    int m_removedCount = 0;
    int m_busyRows = 0;
    std::optional<double> m_total;
    bool m_isLoading = true;
    bool m_hasError = false;
    int m_generation = 0;
    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_trailer = nullptr;
    QWidget *m_error = nullptr;
    NoResultFoundWidget *m_errorMessage = nullptr;
    QWidget *m_empty = nullptr;
};
