/*
 * Wraps a general choice field for departments, translating between the profile's name and value
 * pairs and the field's options in both directions. The inner field holds the choice, so nothing
 * is stored twice.
 */
#include "department_selector_text_field.h"

#include "presentations/profile/profile_departments.h"
#include "widgets/base/form/vd_form_choice_field.h"

#include <QVBoxLayout>

DepartmentSelectorTextField::DepartmentSelectorTextField(
    VDTextController *controller, std::optional<ProfileNameValueEntity> initial,
    std::function<void(const std::optional<ProfileNameValueEntity> &)> onChanged, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DepartmentSelectorTextField"));
    std::optional<VDFormOption> first;
    // The member order differs: an option takes the value first and then the text, an entity the
    // name first and then the value. Swapping them would still look plausible, so each conversion
    // here names its members.
    if (initial)
        first = VDFormOption{initial->value, initial->name};
    m_choice = new VDFormChoiceField(
        controller, ProfileDepartments::options(), first,
        [onChanged = std::move(onChanged)](const VDFormOption &option) {
            // An empty callback is allowed and skipped.
            if (onChanged)
                onChanged(ProfileNameValueEntity{option.text, option.value});
        },
        this);
    m_choice->setHintText(ProfileDepartments::hint());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_choice);
}

DepartmentSelectorTextField::~DepartmentSelectorTextField() = default;

void DepartmentSelectorTextField::setEnabledField(bool enabled)
{
    m_choice->setEnabledField(enabled);
}

VDSuggestionTextField *DepartmentSelectorTextField::suggestions() const
{
    return m_choice->suggestions();
}

std::optional<ProfileNameValueEntity> DepartmentSelectorTextField::confirmed() const
{
    const std::optional<VDFormOption> option = m_choice->confirmed();
    // No confirmed option means no department, not an entity with empty texts.
    if (!option)
        return std::nullopt;
    return ProfileNameValueEntity{option->text, option->value};
}

void DepartmentSelectorTextField::choose(const ProfileNameValueEntity &entry)
{
    m_choice->choose(VDFormOption{entry.value, entry.name});
}
