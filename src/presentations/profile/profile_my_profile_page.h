#pragma once

#include "presentations/profile/profile_form_page.h"

#include "data/models/remote/params/profile_params_models.h"

// My Profile: the signed-in person's own details from the sign-in record, read-only until Edit;
// Save sends what changed and writes it back into the record. What a person may change follows
// the company role.
class ProfileMyProfilePage final : public ProfileRecordFormPage<ProfileUpdateProfileSettingsParamsModel> {
    Q_OBJECT
public:
    explicit ProfileMyProfilePage(QWidget *parent = nullptr);
    ~ProfileMyProfilePage() override;

    [[nodiscard]] ProfileUpdateProfileSettingsParamsModel currentRecord() const override;

protected:
    [[nodiscard]] QVariantMap storedPhones() const override;
    [[nodiscard]] RecordWriter recordWriter() const override;

private:
    [[nodiscard]] VDFormFieldSet fieldSet() const;
    [[nodiscard]] QVariantMap storedValues() const;

    bool m_isAdmin = false;
    bool m_isUser = false;
};
