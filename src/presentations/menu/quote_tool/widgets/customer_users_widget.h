#pragma once

#include "data/models/remote/country_remote_model.h"
#include "data/models/remote/customer/customer_user_remote_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CustomerFormDetails;
class QLabel;
class VDPrimaryTextButton;
class VDTableWidget;
class WidgetGlow;
namespace textfields {
class VDTextField;
}

// The customer form's contact persons: a search, "Add User" and a table with one row per person
// (number, name, e-mail, WhatsApp, mobile, designation, the active switch and the actions menu
// with Copy, Edit and Delete). It edits the form's own record; only deleting a saved person and
// saving the person made active in its place reach the server at once.
class CustomerUsersWidget final : public QWidget {
    Q_OBJECT
public:
    enum class Highlight { none, addUser, activeUser };

    struct Params {
        CustomerFormDetails *details = nullptr;
        std::optional<QString> customerId;
        // The form's fields at the moment a contact dialog opens.
        std::function<QString()> primaryEmail;
        std::function<QString()> secondaryEmails;
        std::function<QString()> telephone;
        std::function<std::optional<CountryRemoteModel>()> selectedCountry;
        QList<QString> phoneCodes;
        // A saved person the server has deleted.
        std::function<void(const QString &id)> onDeletedOnServer;
        // A press on the glowing control ends the highlight.
        std::function<void()> onHighlightTapped;
    };

    explicit CustomerUsersWidget(Params params, QWidget *parent = nullptr);
    ~CustomerUsersWidget() override;

    void setHighlight(Highlight highlight);
    void setSearch(const QString &text);

    // The rows shown for the search (trimmed): name, e-mail, designation and the number after the
    // phone code of WhatsApp and mobile.
    [[nodiscard]] static QList<CustomerUserRemoteModel> filtered(const QList<CustomerUserRemoteModel> &users,
                                                                 const QString &search);
    // Turns the person's switch: on makes it the only active one, off leaves none.
    [[nodiscard]] static QList<CustomerUserRemoteModel> withActive(QList<CustomerUserRemoteModel> users,
                                                                   const CustomerUserRemoteModel &person, bool on);
    // The first non-empty of the primary e-mail and the valid secondary ones.
    [[nodiscard]] static std::optional<QString> customerEmail(const QString &primary, const QString &secondary);
    [[nodiscard]] static QString nameText(const CustomerUserRemoteModel &user);

    [[nodiscard]] textfields::VDTextField *searchField() const { return m_search; }
    [[nodiscard]] VDPrimaryTextButton *addButton() const { return m_add; }
    [[nodiscard]] VDTableWidget *table() const { return m_table; }
    [[nodiscard]] const QList<CustomerUserRemoteModel> &shownUsers() const { return m_filtered; }
    [[nodiscard]] QWidget *switchOf(int row) const;

    // The row actions, as the menu runs them.
    QCoro::Task<void> openPersonDialog(std::optional<CustomerUserRemoteModel> person);
    // After the confirmation.
    QCoro::Task<void> deletePerson(CustomerUserRemoteModel person);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void confirmDelete(const CustomerUserRemoteModel &person);
    QCoro::Task<void> saveNewlyActive(CustomerUserRemoteModel person);
    QWidget *actionsCell(const CustomerUserRemoteModel &user);

    Params m_params;
    QString m_searchText;
    Highlight m_highlight = Highlight::none;
    QList<CustomerUserRemoteModel> m_filtered;
    QList<QPointer<QWidget>> m_switches;
    QList<QPointer<WidgetGlow>> m_switchGlows;
    textfields::VDTextField *m_search = nullptr;
    VDPrimaryTextButton *m_add = nullptr;
    WidgetGlow *m_addGlow = nullptr;
    VDTableWidget *m_table = nullptr;
};
