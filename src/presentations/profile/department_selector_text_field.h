#pragma once

#include "data/models/entities/profile/profile_name_value_entity.h"

#include <QWidget>

#include <functional>
#include <optional>

class VDFormChoiceField;
class VDSuggestionTextField;
class VDTextController;

// The department field: the eight departments offered as suggestions through the kit's choice
// field. Choosing one puts its name in the field and reports it; leaving the field without a
// choice puts back the last chosen name, so a department can be changed but not cleared.
class DepartmentSelectorTextField final : public QWidget {
    Q_OBJECT
public:
    DepartmentSelectorTextField(VDTextController *controller, std::optional<ProfileNameValueEntity> initial,
                                std::function<void(const std::optional<ProfileNameValueEntity> &)> onChanged,
                                QWidget *parent = nullptr);
    ~DepartmentSelectorTextField() override;

    void setEnabledField(bool enabled);
    [[nodiscard]] VDSuggestionTextField *suggestions() const;
    [[nodiscard]] std::optional<ProfileNameValueEntity> confirmed() const;
    // What a choice in the list does.
    void choose(const ProfileNameValueEntity &entry);

private:
    VDFormChoiceField *m_choice = nullptr;
};
