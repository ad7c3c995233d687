#pragma once

#include "data/models/remote/customer/customer_user_remote_model.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QuoteToolController;
class QuoteToolSuggestionList;
class VDTextController;
namespace textfields {
class VDTextField;
}

// The quote tool's contact-person field: lists the contact persons of the quote's end customer
// from its loaded details (filtered once the user types) and makes the chosen one the active
// contact person, at once in the details and then on the server.
class UserSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    UserSelectorWidget(VDTextController *controller, bool isHorizontalLayout, QWidget *parent = nullptr);
    ~UserSelectorWidget() override;

    void setHorizontalLayout(bool horizontal);
    // Makes the person the only active one of the quote's customer details and saves it in the
    // signed-in user's name. A person the list no longer holds by id is placed by its temporary
    // id and not saved.
    static void onSuggestedUserSelected(const CustomerUserRemoteModel &user);
    // The persons the list offers: all of them, or, once typed, those whose name or designation
    // has a word starting with the query.
    [[nodiscard]] static QList<CustomerUserRemoteModel> filteredUsers(const QList<CustomerUserRemoteModel> &users,
                                                                      const QString &query, bool typed);

    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    [[nodiscard]] QuoteToolSuggestionList *list() const { return m_list; }
    [[nodiscard]] QLabel *designationLine() const { return m_designation; }

private:
    void showActiveUser();
    void refreshField();
    [[nodiscard]] QList<QWidget *> buildRows();

    QPointer<VDTextController> m_controller;
    QPointer<QuoteToolController> m_quote;
    textfields::VDTextField *m_field = nullptr;
    QuoteToolSuggestionList *m_list = nullptr;
    QLabel *m_designation = nullptr;
    QList<CustomerUserRemoteModel> m_rows;
    bool m_typed = false;
    bool m_settingText = false;
};
