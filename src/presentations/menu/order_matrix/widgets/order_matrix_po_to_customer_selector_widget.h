#pragma once

#include "data/models/remote/customer/customer_remote_model.h"

#include <QProperty>
#include <QWidget>

#include <optional>
#include <exception>

class QTimer;
class QuoteToolSuggestionList;
class VDTextController;
namespace textfields {
class VDTextField;
}

// The PO's customer field: the partners and customers the back-end lets the user order for,
// recently ordered ones first. Typing three characters or more searches the server 300 ms after
// the last change of the text (moving the caret sends nothing); the list shows the newest load.
class OrderMatrixPOToCustomerSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int searchDelayMs = 300;

    OrderMatrixPOToCustomerSelectorWidget(QProperty<std::optional<CustomerRemoteModel>> *customer,
                                          QWidget *parent = nullptr);
    ~OrderMatrixPOToCustomerSelectorWidget() override;

    // The failed load's text: the connection sentence only for a lost connection.
    [[nodiscard]] static QString failureText(const std::exception_ptr &error);
    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    [[nodiscard]] QuoteToolSuggestionList *list() const { return m_list; }
    [[nodiscard]] const QList<CustomerRemoteModel> &shownEntries() const { return m_rows; }
    [[nodiscard]] int searchesSent() const { return m_searchesSent; }

private:
    QList<QWidget *> buildRows();
    // Shows the load just started, and the list again once it is done.
    void showLoad(const QString &why);
    void followCustomer();
    void startSearch();

    QProperty<std::optional<CustomerRemoteModel>> *m_customer;
    VDTextController *m_controller;
    textfields::VDTextField *m_field = nullptr;
    QuoteToolSuggestionList *m_list = nullptr;
    QTimer *m_searchDelay;
    QList<CustomerRemoteModel> m_rows;
    bool m_typedSinceOpen = false;
    int m_searchesSent = 0;
};
