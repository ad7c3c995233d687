#pragma once

#include "widgets/base/form/vd_form_editor.h"

#include <optional>

namespace textfields {
class VDTextField;
}

// An editor drawn as the kit's text field (text, addresses, a day): the field, named by the
// field's key and hinted by it, is its widget and the keyboard's one stop.
class VDFormTextFieldEditor : public VDFormEditor {
    Q_OBJECT
public:
    [[nodiscard]] QWidget *widget() const final;
    [[nodiscard]] QList<QWidget *> focusWidgets() const final;

protected:
    // A field of that many lines (none: it grows with its text).
    VDFormTextFieldEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent,
                          std::optional<int> lines);

    [[nodiscard]] textfields::VDTextField *textField() const { return m_field; }

private:
    textfields::VDTextField *m_field = nullptr;
};
