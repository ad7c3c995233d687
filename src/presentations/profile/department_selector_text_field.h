#pragma once

#include "data/models/entities/profile/profile_name_value_entity.h"

#include <QWidget>

#include <functional>
#include <optional>

class VDSuggestionTextField;
class VDTextController;

// The department field: the eight departments offered as suggestions. Choosing one puts its name
// in the field and reports it; leaving the field without a choice puts back the last chosen
// name, so a department can be changed but not cleared.
class DepartmentSelectorTextField final : public QWidget {
    Q_OBJECT
public:
    DepartmentSelectorTextField(VDTextController *controller, std::optional<ProfileNameValueEntity> initial,
                                std::function<void(const std::optional<ProfileNameValueEntity> &)> onChanged,
                                QWidget *parent = nullptr);
    ~DepartmentSelectorTextField() override;

    void setEnabledField(bool enabled);
    [[nodiscard]] VDSuggestionTextField *suggestions() const { return m_field; }
    [[nodiscard]] std::optional<ProfileNameValueEntity> confirmed() const { return m_confirmed; }
    // What a choice in the list does.
    void choose(const ProfileNameValueEntity &entry);

private:
    void restore();

    VDSuggestionTextField *m_field = nullptr;
    VDTextController *m_controller = nullptr;
    std::optional<ProfileNameValueEntity> m_confirmed;
    std::function<void(const std::optional<ProfileNameValueEntity> &)> m_onChanged;
};
