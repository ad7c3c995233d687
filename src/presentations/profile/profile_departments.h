#pragma once

#include "widgets/base/form/vd_form_field.h"

// The departments as a form's choice: the options, and the hint of an empty department field.
namespace ProfileDepartments {

[[nodiscard]] QList<VDFormOption> options();
[[nodiscard]] QString hint();

} // namespace ProfileDepartments
