#pragma once

#include "presentations/profile/profile_form_page.h"

#include "data/models/remote/params/profile_params_models.h"

// My Profile: the signed-in person's own details from the sign-in record, read-only until Edit;
// Save sends what changed and writes it back into the record. What a person may change follows
// the company role.
class ProfileMyProfilePage final : public ProfileFormPage {
    Q_OBJECT
public:
    explicit ProfileMyProfilePage(QWidget *parent = nullptr);
    ~ProfileMyProfilePage() override;

    // The request the fields give now.
    [[nodiscard]] ProfileUpdateProfileSettingsParamsModel currentRecord() const;

protected:
    [[nodiscard]] std::optional<QString> refusal(const std::optional<LoginLocalModel> &record) const override;
    [[nodiscard]] QVariant request() const override;
    [[nodiscard]] QVariantMap storedPhones() const override;
    QCoro::Task<void> send(QVariant request, QString token) override;
    [[nodiscard]] RecordWriter recordWriter() const override;

private:
    [[nodiscard]] VDFormFieldSet fieldSet() const;
    [[nodiscard]] QVariantMap storedValues() const;

    bool m_isAdmin = false;
    bool m_isUser = false;
};
