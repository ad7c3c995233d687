#pragma once

#include "widgets/base/form/vd_form_text_field_editor.h"

// Addresses typed apart by spaces, each whole one marked as a chip.
class VDFormEmailListEditor final : public VDFormTextFieldEditor {
    Q_OBJECT
public:
    VDFormEmailListEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);

protected:
    void paint() override;
};
