#pragma once

#include "controllers/recent_customer_entry.h"
#include "data/models/remote/customer/customer_remote_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QScrollArea;
class QTimer;
class QuoteToolController;
class QuoteToolSuggestionList;
class VDTextController;
namespace textfields {
class VDTextField;
}

// The quote tool's customer field: a search field whose list (recently quoted customers first)
// asks the back-end for matching customers and partners as the user types; choosing one makes
// it the working quote's customer and, for an end customer, fills the contact-person field with
// the active contact person. Under the field a strip shows the chosen customer's type, expiry,
// country, account manager and CRM lock.
class CustomerSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    // The wait after the last key before a search goes out.
    static constexpr int searchDelayMs = 300;

    CustomerSelectorWidget(VDTextController *customerController, VDTextController *userController,
                           std::function<void()> setHostState, bool isHorizontalLayout, QWidget *parent = nullptr);
    ~CustomerSelectorWidget() override;

    void setHorizontalLayout(bool horizontal);

    // The reply's customers keyed by (id, type), entries without either dropped, duplicates
    // kept at the first place with the last record; the recent ones among them first, the
    // least recently quoted of those first.
    [[nodiscard]] static QList<CustomerRemoteModel> orderedSuggestions(const QList<CustomerRemoteModel> &reply,
                                                                       const QList<RecentCustomerEntry> &recent);
    // Makes the customer the working quote's customer; for an end customer the contact-person
    // field gets the active contact person once the details have loaded.
    static void onSuggestedCustomerSelected(VDTextController *userController, const CustomerRemoteModel &customer,
                                            const std::function<void()> &setHostState);

    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    [[nodiscard]] QuoteToolSuggestionList *list() const { return m_list; }
    [[nodiscard]] const QList<CustomerRemoteModel> &shownSuggestions() const { return m_suggestions; }
    // Searches sent since the selector was made (each replaces the kept search).
    [[nodiscard]] int searchesSent() const { return m_searchesSent; }

private:
    void startSearch();
    QCoro::Task<void> awaitSearch(int request);
    [[nodiscard]] QList<QWidget *> buildRows();
    [[nodiscard]] QWidget *buildRow(const CustomerRemoteModel &customer, const QString &query) const;
    void choose(int index);
    void updateCustomer(const std::optional<CustomerRemoteModel> &customer);
    void rebuildDecorations();
    void rebuildStrip();

    QPointer<VDTextController> m_customerController;
    QPointer<VDTextController> m_userController;
    std::function<void()> m_setHostState;
    bool m_horizontal = false;
    QPointer<QuoteToolController> m_quote;
    textfields::VDTextField *m_field = nullptr;
    QuoteToolSuggestionList *m_list = nullptr;
    QScrollArea *m_stripArea = nullptr;
    QTimer *m_searchDelay = nullptr;
    std::optional<CustomerRemoteModel> m_shown;
    QList<CustomerRemoteModel> m_suggestions;
    int m_request = 0;
    int m_searchesSent = 0;
    enum class SearchState { pending, failed, done } m_state = SearchState::pending;
    std::exception_ptr m_searchFailure; // of the failed search shown
};
