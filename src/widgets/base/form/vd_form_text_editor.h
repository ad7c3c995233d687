#pragma once

#include "widgets/base/form/vd_form_text_field_editor.h"

// Text and multi-line text: the kit's text field, read-only outside editing.
class VDFormTextEditor final : public VDFormTextFieldEditor {
    Q_OBJECT
public:
    VDFormTextEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);

protected:
    void paint() override;
};
