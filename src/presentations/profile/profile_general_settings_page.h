#pragma once

#include "presentations/profile/profile_form_page.h"

#include "data/models/remote/params/profile_params_models.h"

class VDCountryStateCitySelectorWidget;

// General Settings: the company's details from the sign-in record, shown as stored. Only
// administrators and partners get the Edit/Save button.
class ProfileGeneralSettingsPage final : public ProfileRecordFormPage<ProfileUpdateGeneralSettingsParamsModel> {
    Q_OBJECT
public:
    explicit ProfileGeneralSettingsPage(QWidget *parent = nullptr);
    ~ProfileGeneralSettingsPage() override;

    [[nodiscard]] VDCountryStateCitySelectorWidget *addressSelector() const;
    [[nodiscard]] ProfileUpdateGeneralSettingsParamsModel currentRecord() const override;

protected:
    [[nodiscard]] QVariantMap storedPhones() const override;
    [[nodiscard]] RecordWriter recordWriter() const override;

private:
    [[nodiscard]] VDFormFieldSet fieldSet();
};
