#pragma once

#include "presentations/profile/profile_form_page.h"

#include "data/models/remote/params/profile_params_models.h"

class VDCountryStateCitySelectorWidget;

// General Settings: the company's details from the sign-in record, shown as stored. Only
// administrators and partners get the Edit/Save button.
class ProfileGeneralSettingsPage final : public ProfileFormPage {
    Q_OBJECT
public:
    explicit ProfileGeneralSettingsPage(QWidget *parent = nullptr);
    ~ProfileGeneralSettingsPage() override;

    [[nodiscard]] VDCountryStateCitySelectorWidget *addressSelector() const;
    [[nodiscard]] ProfileUpdateGeneralSettingsParamsModel currentRecord() const;

protected:
    [[nodiscard]] std::optional<QString> refusal(const std::optional<LoginLocalModel> &record) const override;
    [[nodiscard]] QVariant request() const override;
    [[nodiscard]] QVariantMap storedPhones() const override;
    QCoro::Task<void> send(QVariant request, QString token) override;
    [[nodiscard]] RecordWriter recordWriter() const override;

private:
    [[nodiscard]] VDFormFieldSet fieldSet();
};
