#pragma once

#include "data/models/remote/params/profile_params_models.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class ProfilePhoneField;
class VDCountryStateCitySelectorWidget;
class VDPrimaryTextButton;
class VDTextController;
namespace textfields {
class VDTextField;
}

// General Settings: the company's details from the sign-in record, shown as stored. Only
// administrators and partners get the Edit/Save button; Save stays off until the phone numbers
// have arrived and while a save runs, and sends only what changed.
class ProfileGeneralSettingsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileGeneralSettingsPage(QWidget *parent = nullptr);
    ~ProfileGeneralSettingsPage() override;

    [[nodiscard]] bool isEditing() const { return m_isEditing; }
    [[nodiscard]] bool isReady() const { return m_prevData.has_value(); }
    [[nodiscard]] VDPrimaryTextButton *editButton() const { return m_button; }
    [[nodiscard]] textfields::VDTextField *field(const QString &name) const;
    [[nodiscard]] VDTextController *countryText() const { return m_country; }
    [[nodiscard]] VDCountryStateCitySelectorWidget *addressSelector() const { return m_selector; }
    [[nodiscard]] ProfileUpdateGeneralSettingsParamsModel currentRecord() const;
    void onPressed();
    QCoro::Task<void> save();

Q_SIGNALS:
    void saveFinished();

private:
    QCoro::Task<void> splitPhones();
    void setEditing(bool editing);
    void fill(const ProfileUpdateGeneralSettingsParamsModel &record);
    void updateButton();

    bool m_canEdit = false;
    bool m_isEditing = false;
    bool m_saving = false;
    QStringList m_phoneCodes;
    std::optional<ProfileUpdateGeneralSettingsParamsModel> m_prevData;
    VDPrimaryTextButton *m_button = nullptr;
    QList<textfields::VDTextField *> m_fields;
    textfields::VDTextField *m_companyName = nullptr;
    textfields::VDTextField *m_email = nullptr;
    textfields::VDTextField *m_website = nullptr;
    textfields::VDTextField *m_about = nullptr;
    VDTextController *m_country = nullptr;
    VDTextController *m_state = nullptr;
    VDTextController *m_city = nullptr;
    textfields::VDTextField *m_address = nullptr;
    VDCountryStateCitySelectorWidget *m_selector = nullptr;
    ProfilePhoneField *m_whatsApp = nullptr;
    ProfilePhoneField *m_mobile = nullptr;
    ProfilePhoneField *m_telephone = nullptr;
};
