#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CustomerRemoteModel;
class QFrame;
class QLabel;
class QToolButton;
class VDTableWidget;
struct LoginProfileLocalModel;

// The account card a customer form shows when the entered e-mail or company already belongs to
// an account: the form's message, the account's details (selectable) and, for a user who may
// edit that account, an edit button in the card's top corner (top-left right to left).
class CustomerValidationCard final : public QWidget {
    Q_OBJECT
public:
    using Rows = QList<QPair<QString, QString>>;

    CustomerValidationCard(const CustomerRemoteModel &customer, const std::optional<QString> &message, bool rightToLeft,
                           std::function<void()> onEdit, const LoginProfileLocalModel *profile,
                           QWidget *parent = nullptr);

    // The card, or an empty widget that shows nothing when there is no customer.
    [[nodiscard]] static QWidget *buildCustomerValidationTooltip(const std::optional<CustomerRemoteModel> &customer,
                                                                 const std::optional<QString> &message,
                                                                 bool rightToLeft, std::function<void()> onEdit,
                                                                 const LoginProfileLocalModel *profile,
                                                                 QWidget *parent = nullptr);

    // Company name, e-mail (the second one only when the first is absent), contact person, account
    // manager, WhatsApp and country; "–" where there is nothing to show.
    [[nodiscard]] static Rows accountRows(const CustomerRemoteModel &customer);
    // An account with an id that the signed-in user may edit.
    [[nodiscard]] static bool showsEditButton(const CustomerRemoteModel &customer,
                                              const LoginProfileLocalModel *profile);

    [[nodiscard]] QFrame *card() const { return m_card; }
    [[nodiscard]] QLabel *messageLabel() const { return m_message; }
    [[nodiscard]] VDTableWidget *table() const { return m_table; }
    [[nodiscard]] QToolButton *editButton() const { return m_edit; }

private:
    QFrame *m_card = nullptr;
    QLabel *m_message = nullptr;
    VDTableWidget *m_table = nullptr;
    QToolButton *m_edit = nullptr;
};
