#pragma once

#include "data/models/entities/profile/profile_name_value_entity.h"
#include "data/models/remote/params/profile_params_models.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class DepartmentSelectorTextField;
class ProfilePhoneField;
class VDPrimaryTextButton;
class VDTextController;
namespace textfields {
class VDTextField;
}

// My Profile: the signed-in person's own details from the sign-in record, read-only until Edit;
// Save sends what changed and writes it back into the record. Save stays off until the phone
// numbers have been split by the countries' codes, and while a save runs.
class ProfileMyProfilePage final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileMyProfilePage(QWidget *parent = nullptr);
    ~ProfileMyProfilePage() override;

    [[nodiscard]] bool isEditing() const { return m_isEditing; }
    [[nodiscard]] bool isReady() const { return m_prevData.has_value(); }
    [[nodiscard]] VDPrimaryTextButton *editButton() const { return m_button; }
    [[nodiscard]] textfields::VDTextField *field(const QString &name) const;
    [[nodiscard]] ProfilePhoneField *whatsApp() const { return m_whatsApp; }
    [[nodiscard]] DepartmentSelectorTextField *department() const { return m_department; }
    // The request the fields give now.
    [[nodiscard]] ProfileUpdateProfileSettingsParamsModel currentRecord() const;
    // The Edit/Save button.
    void onPressed();
    // Sends the fields when they differ from the last saved state.
    QCoro::Task<void> save();

Q_SIGNALS:
    void saveFinished();

private:
    QCoro::Task<void> splitPhones();
    void setEditing(bool editing);
    void fill(const ProfileUpdateProfileSettingsParamsModel &record);
    void updateButton();

    bool m_isAdmin = false;
    bool m_isUser = false;
    bool m_isEditing = false;
    bool m_saving = false;
    QStringList m_phoneCodes;
    std::optional<ProfileUpdateProfileSettingsParamsModel> m_prevData;
    std::optional<ProfileNameValueEntity> m_selectedDepartment;
    VDPrimaryTextButton *m_button = nullptr;
    textfields::VDTextField *m_name = nullptr;
    textfields::VDTextField *m_email = nullptr;
    textfields::VDTextField *m_designation = nullptr;
    textfields::VDTextField *m_role = nullptr;
    textfields::VDTextField *m_brief = nullptr;
    textfields::VDTextField *m_facebook = nullptr;
    textfields::VDTextField *m_twitter = nullptr;
    textfields::VDTextField *m_linkedin = nullptr;
    textfields::VDTextField *m_skype = nullptr;
    VDTextController *m_departmentText = nullptr;
    DepartmentSelectorTextField *m_department = nullptr;
    ProfilePhoneField *m_whatsApp = nullptr;
    ProfilePhoneField *m_mobile = nullptr;
    ProfilePhoneField *m_telephone = nullptr;
};
