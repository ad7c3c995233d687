#pragma once

#include "data/models/remote/customer_analysis/customer_contact_details_model.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>

// The "Contact" card of a customer panel: primary and secondary e-mails and the account
// managers with their e-mail, mobile and WhatsApp numbers, each copied with the button that
// shows while the pointer is over it.
class CustomerContactCardWidget final : public QFrame {
    Q_OBJECT
public:
    CustomerContactCardWidget(const CustomerContactDetailsModel &contact, bool canEdit, std::function<void()> onEdit,
                              std::function<void()> onClose, QWidget *parent);
    ~CustomerContactCardWidget() override;

    // The secondary addresses of an "email2" text: "," read as ";", pieces trimmed, empty ones dropped.
    [[nodiscard]] static QStringList secondaryEmails(const std::optional<QString> &email2);
    // The texts of the rows with a copy button, top to bottom.
    [[nodiscard]] QStringList copyableTexts() const;
    [[nodiscard]] bool hasEditButton() const { return m_hasEdit; }
    // Puts the text on the clipboard and confirms with "Copied".
    static void copy(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onClose;
    QStringList m_copyable;
    bool m_hasEdit = false;
};

// Builds the contact card under the host's contact button.
class CustomerAnalysisSharedGlobalModel final {
public:
    // None when the anchor is not on screen. The card's left edge meets the button's on the quote
    // tool page and its right edge elsewhere; mirrored in a right-to-left language. The edit
    // button shows only to administrators.
    static CustomerContactCardWidget *
    buildOverlayWidget(std::function<void()> onClose, QWidget *anchor, const std::optional<QString> &customerId,
                       const CustomerContactDetailsModel &contactDetails,
                       std::function<void(const QString &customerId)> onEditCustomer = {});
    // The card's Edit where the host gives none: the customer form for that customer alone,
    // over the anchor's window. Set by the screen that provides the form; unset, Edit does nothing.
    using CustomerFormOpener = std::function<void(QWidget *anchor, const QString &customerId)>;
    static void setCustomerFormOpener(CustomerFormOpener opener);
    // The card's rectangle in the window for an anchor rectangle there.
    [[nodiscard]] static QRect placement(const QRect &anchor, int windowWidth, int cardHeight, bool quoteTool,
                                         bool rtl);
};
