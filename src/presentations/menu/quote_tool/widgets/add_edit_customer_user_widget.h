#pragma once

#include "data/models/remote/country_remote_model.h"
#include "data/models/remote/customer/customer_user_remote_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class PhonecodeTextfield;
class VDTextController;
namespace textfields {
class VDTextField;
}

// The dialog in which one contact person of a customer is added or edited. It never reaches the
// server: a save hands the new record to the caller, who writes it into the list it edits
// (applyToList) and sends it when it sees fit.
class AddEditCustomerUserWidget final : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<CountryRemoteModel> country;   // its phone code leads both numbers
        std::optional<QString> email;                // the customer's e-mail, proposed
        std::optional<QString> office;               // the customer's telephone
        std::optional<CustomerUserRemoteModel> user; // none: a new person
        QList<QString> phoneCodes;                   // the countries' codes, to split stored numbers
    };

    explicit AddEditCustomerUserWidget(Params params, QWidget *parent = nullptr);
    ~AddEditCustomerUserWidget() override;

    // Opens the dialog over the window of `context`; the saved person, or none when closed
    // without saving.
    static QCoro::Task<std::optional<CustomerUserRemoteModel>> open(QWidget *context, Params params);
    // The quote tool's form: for the working quote's customer (its country, e-mail and telephone),
    // the saved person written into the quote's customer details; whether it was saved.
    static QCoro::Task<bool> openForWorkingQuote(QPointer<QWidget> context,
                                                 std::optional<CustomerUserRemoteModel> person);

    // The telephone without the leading country code: the pieces after the first occurrence of
    // the code joined, or the telephone whole when it holds the code at most at its start.
    [[nodiscard]] static std::optional<QString> numberFromTelephone(const std::optional<QString> &phoneCode,
                                                                    const std::optional<QString> &office);
    // "Mary Ann Smith" -> ("Mary Ann", "Smith"); one word is the first name alone.
    [[nodiscard]] static std::pair<QString, std::optional<QString>> splitName(const QString &name);
    // A new person goes first and alone active; an edited one replaces its own entry (by server
    // id, else by temporary id).
    static void applyToList(QList<CustomerUserRemoteModel> &list, const CustomerUserRemoteModel &saved, bool isEdit);

    [[nodiscard]] bool isEdit() const { return m_params.user.has_value(); }
    [[nodiscard]] textfields::VDTextField *nameField() const { return m_name; }
    [[nodiscard]] textfields::VDTextField *emailField() const { return m_email; }
    [[nodiscard]] textfields::VDTextField *designationField() const { return m_designation; }
    [[nodiscard]] PhonecodeTextfield *whatsappField() const { return m_whatsapp; }
    [[nodiscard]] PhonecodeTextfield *mobileField() const { return m_mobile; }
    // Checks and builds the record; none (after the error notification) when a field fails.
    [[nodiscard]] std::optional<CustomerUserRemoteModel> save();

signals:
    void finished(std::optional<CustomerUserRemoteModel> saved);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildPhoneFields();
    void fillFromUser();
    [[nodiscard]] QHBoxLayout *buttonsRow(const QString &title);
    [[nodiscard]] std::optional<QString> numberWithCode(PhonecodeTextfield *field, const QString &code) const;

    Params m_params;
    QProperty<QString> m_whatsappCode;
    QProperty<QString> m_mobileCode;
    VDTextController *m_whatsappNumber = nullptr;
    VDTextController *m_mobileNumber = nullptr;
    textfields::VDTextField *m_name = nullptr;
    textfields::VDTextField *m_email = nullptr;
    textfields::VDTextField *m_designation = nullptr;
    PhonecodeTextfield *m_whatsapp = nullptr;
    PhonecodeTextfield *m_mobile = nullptr;
};
