#pragma once

#include <QProperty>
#include <QWidget>

#include <array>

class MultiEmailsTextFieldController;
class PartnerFormController;
class PhonecodeTextfield;
class VDTextController;
class PartnerFormTickBox;
class QVBoxLayout;
namespace custom {
class VDTextField;
}

// The third section of the partner application: the contact person, e-mail addresses, mobile,
// WhatsApp and landline numbers with their dial codes, and the applicant's confirmation.
class ContactDetailsFormPage final : public QWidget {
    Q_OBJECT
public:
    explicit ContactDetailsFormPage(QWidget *parent = nullptr);
    // The phone fields go first: they read the dial-code properties of this section.
    ~ContactDetailsFormPage() override;

    [[nodiscard]] custom::VDTextField *nameField() const { return m_name; }
    [[nodiscard]] custom::VDTextField *primaryEmailField() const { return m_primaryEmail; }
    [[nodiscard]] custom::VDTextField *secondaryEmailsField() const { return m_secondaryEmails; }
    [[nodiscard]] MultiEmailsTextFieldController *secondaryEmailsController() const
    {
        return m_secondaryEmailsController;
    }
    [[nodiscard]] PhonecodeTextfield *mobileField() const { return m_mobile; }
    [[nodiscard]] PhonecodeTextfield *whatsappField() const { return m_whatsapp; }
    [[nodiscard]] PhonecodeTextfield *landlineField() const { return m_landline; }

private:
    // The section's rows: name, e-mails; the three phones, whose dial codes follow the company's
    // country; the terms' tick box.
    void addPeople(QVBoxLayout *layout);
    void addPhones(QVBoxLayout *layout);
    void addTerms(QVBoxLayout *layout);

    PartnerFormController *m_form;
    custom::VDTextField *m_name = nullptr;
    custom::VDTextField *m_primaryEmail = nullptr;
    custom::VDTextField *m_secondaryEmails = nullptr;
    MultiEmailsTextFieldController *m_secondaryEmailsController = nullptr;
    PhonecodeTextfield *m_mobile = nullptr;
    PhonecodeTextfield *m_whatsapp = nullptr;
    PhonecodeTextfield *m_landline = nullptr;
    QProperty<QString> m_mobileCode;
    QProperty<QString> m_whatsappCode;
    QProperty<QString> m_landlineCode;
    VDTextController *m_mobileNumber = nullptr;
    VDTextController *m_whatsappNumber = nullptr;
    VDTextController *m_landlineNumber = nullptr;
    std::array<QPropertyNotifier, 3> m_codeNotifiers;
    PartnerFormTickBox *m_terms = nullptr;
};
