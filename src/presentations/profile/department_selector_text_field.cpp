#include "department_selector_text_field.h"

#include "controllers/profile/profile_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QTimer>
#include <QVBoxLayout>

DepartmentSelectorTextField::DepartmentSelectorTextField(
    VDTextController *controller, std::optional<ProfileNameValueEntity> initial,
    std::function<void(const std::optional<ProfileNameValueEntity> &)> onChanged, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_confirmed(std::move(initial)), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("DepartmentSelectorTextField"));
    QList<VDDropDownTileDataEntity> entries;
    for (const ProfileNameValueEntity &department : ProfileController::getDepartmentSuggestions()) {
        VDDropDownTileDataEntity entry;
        entry.title = department.name;
        entry.value = department.value;
        entries.append(entry);
    }
    m_field = new VDSuggestionTextField(controller, entries, this);
    m_field->field()->setHintText(Tr::constantSelect() + QLatin1Char(' ') + Tr::constantDepartment());
    VDSuggestionTextField::Callbacks callbacks;
    callbacks.onSelected = [this](const QVariant &value) {
        for (const ProfileNameValueEntity &department : ProfileController::getDepartmentSuggestions())
            if (department.value == value.toString())
                choose(department);
    };
    callbacks.onFocusChange = [this](bool hasFocus) {
        if (!hasFocus)
            QTimer::singleShot(100, this, [this] { restore(); });
    };
    m_field->setCallbacks(std::move(callbacks));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
}

DepartmentSelectorTextField::~DepartmentSelectorTextField() = default;

void DepartmentSelectorTextField::setEnabledField(bool enabled)
{
    m_field->setEnabledField(enabled);
}

void DepartmentSelectorTextField::choose(const ProfileNameValueEntity &entry)
{
    m_confirmed = entry;
    if (m_controller)
        m_controller->setText(entry.name);
    if (m_onChanged)
        m_onChanged(entry);
}

void DepartmentSelectorTextField::restore()
{
    if (!m_controller)
        return;
    const QString shown = m_confirmed ? m_confirmed->name : QString();
    if (m_controller->text() != shown)
        m_controller->setText(shown);
}
