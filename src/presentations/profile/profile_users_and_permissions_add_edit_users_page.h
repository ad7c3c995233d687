#pragma once

#include "data/models/entities/profile/profile_name_value_entity.h"
#include "data/models/remote/params/profile_params_models.h"
#include "data/models/remote/profile/profile_partner_user_remote_model.h"

#include <QCoroTask>
#include <QDialog>
#include <QVariantMap>

#include <optional>

class PhonecodeTextfield;
class ProfileUpdateUserPasswordTextField;
class QCheckBox;
class QLayout;
class VDFormModel;
class VDFormView;
class VDPrimaryTextButton;
struct VDFormFieldSet;
struct VDFormSection;
namespace textfields {
class VDTextField;
}
namespace custom {
class VDTextField;
}

// The team form: adds a member to the selected department (no user given) or edits one. The
// password is checked as it is sent (trimmed), with the confirmation checked again whenever
// either field changes; it goes to the configured address only and is never stored or shown.
class ProfileUsersAndPermissionsAddEditUsersPage final : public QDialog {
    Q_OBJECT
public:
    explicit ProfileUsersAndPermissionsAddEditUsersPage(std::optional<ProfilePartnerUserRemoteModel> user,
                                                        QWidget *parent = nullptr);
    ~ProfileUsersAndPermissionsAddEditUsersPage() override;

    [[nodiscard]] bool isEditMode() const { return m_user.has_value(); }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] textfields::VDTextField *field(const QString &name) const;
    [[nodiscard]] custom::VDTextField *passwordField() const { return m_password; }
    [[nodiscard]] custom::VDTextField *confirmField() const { return m_confirm; }
    [[nodiscard]] bool isPasswordValid() const { return m_passwordValid; }
    [[nodiscard]] bool isPasswordMatched() const { return m_passwordMatched; }
    [[nodiscard]] QList<QCheckBox *> branchBoxes() const { return m_branches; }
    [[nodiscard]] PhonecodeTextfield *whatsApp() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    // The request the form gives now, or the message of the first check that fails.
    [[nodiscard]] std::variant<UpdateUserProfileParamsModel, QString> request() const;
    // The add or update button.
    QCoro::Task<void> save();

Q_SIGNALS:
    void saveFinished(bool saved);

private:
    // The form's fields, section by section.
    [[nodiscard]] VDFormFieldSet fieldSet();
    [[nodiscard]] VDFormSection personalSection();
    [[nodiscard]] VDFormSection securitySection();
    [[nodiscard]] QVariantMap storedValues() const;
    QLayout *makeTitleRow();
    QLayout *makeButtons();
    QCoro::Task<void> splitPhones();

    std::optional<ProfilePartnerUserRemoteModel> m_user;
    ProfileNameValueEntity m_tabDepartment;
    QStringList m_branchLocations;
    bool m_passwordValid = false;
    bool m_passwordMatched = false;
    bool m_busy = false;
    VDFormModel *m_model = nullptr;
    VDFormView *m_view = nullptr;
    ProfileUpdateUserPasswordTextField *m_passwordInput = nullptr;
    custom::VDTextField *m_password = nullptr;
    custom::VDTextField *m_confirm = nullptr;
    QList<QCheckBox *> m_branches;
    VDPrimaryTextButton *m_submit = nullptr;
};
