#pragma once

#include <QWidget>

class MultiEmailsTextFieldController;
class PartnerFormController;
class PartnerFormPhoneField;
class PartnerFormTickBox;
namespace custom {
class VDTextField;
}

// The third section of the partner application: the contact person, e-mail addresses, mobile,
// WhatsApp and landline numbers with their dial codes, and the applicant's confirmation.
class ContactDetailsFormPage final : public QWidget {
    Q_OBJECT
public:
    explicit ContactDetailsFormPage(QWidget *parent = nullptr);

    [[nodiscard]] custom::VDTextField *nameField() const { return m_name; }
    [[nodiscard]] custom::VDTextField *primaryEmailField() const { return m_primaryEmail; }
    [[nodiscard]] custom::VDTextField *secondaryEmailsField() const { return m_secondaryEmails; }
    [[nodiscard]] MultiEmailsTextFieldController *secondaryEmailsController() const { return m_secondaryEmailsController; }
    [[nodiscard]] PartnerFormPhoneField *mobileField() const { return m_mobile; }
    [[nodiscard]] PartnerFormPhoneField *whatsappField() const { return m_whatsapp; }
    [[nodiscard]] PartnerFormPhoneField *landlineField() const { return m_landline; }
    [[nodiscard]] PartnerFormTickBox *termsBox() const { return m_terms; }

private:
    PartnerFormController *m_form;
    custom::VDTextField *m_name = nullptr;
    custom::VDTextField *m_primaryEmail = nullptr;
    custom::VDTextField *m_secondaryEmails = nullptr;
    MultiEmailsTextFieldController *m_secondaryEmailsController = nullptr;
    PartnerFormPhoneField *m_mobile = nullptr;
    PartnerFormPhoneField *m_whatsapp = nullptr;
    PartnerFormPhoneField *m_landline = nullptr;
    PartnerFormTickBox *m_terms = nullptr;
};
