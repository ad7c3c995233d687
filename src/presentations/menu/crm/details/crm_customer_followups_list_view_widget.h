#pragma once

#include "functions/crm/crm_followups_list_state.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QWidget>

#include <optional>

class QScrollArea;
class QTimer;
class QVBoxLayout;

// One customer's follow-ups as a conversation: day headings, the user's own notes on the
// trailing side, oldest at the top. Older pages load when the list is scrolled near its top;
// a follow-up just stored for this customer shows at the bottom at once. The list can be
// narrowed to one account manager. Reloads from the first page on every details refresh; a
// reply to a load that a reset superseded is dropped.
class CRMCustomerFollowupsListViewWidget final : public QWidget {
    Q_OBJECT
public:
    CRMCustomerFollowupsListViewWidget(QString customerId, QString customerName, QString customerType,
                                       bool showAddLabel, QWidget *parent = nullptr);

    [[nodiscard]] const CrmFollowupsListState &state() const { return m_state; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasError() const { return m_error; }
    [[nodiscard]] const QJsonObject &amList() const { return m_amList; }
    [[nodiscard]] std::optional<QString> selectedAmId() const { return m_selectedAmId; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }

    // The account-manager filter (none: everyone); reloads from the first page.
    void selectAm(std::optional<QString> amId);
    // Asks for the next page (the first after a reset).
    void loadFollowups(bool scrollToEnd = false);

private:
    void reset();
    QCoro::Task<void> fetch(bool scrollToEnd);
    void onScrolled();
    void scrollToEnd();
    void render();
    void renderHeader();
    [[nodiscard]] QWidget *amSelector();
    void renderPlaceholder();
    void renderList();
    void onNewFollowup(const CrmFollowupRemoteModel &followup);

    QString m_customerId;
    QString m_customerName;
    QString m_customerType;
    bool m_showAddLabel = false;
    CrmFollowupsListState m_state;
    QJsonObject m_amList;
    std::optional<QString> m_selectedAmId;
    bool m_loading = true;
    bool m_error = false;
    bool m_pendingScrollToEnd = false;
    quint64 m_generation = 0;
    QTimer *m_debounce = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_amBox = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_placeholder = nullptr;
};
