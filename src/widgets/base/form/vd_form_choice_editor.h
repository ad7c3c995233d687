/*
 * Declares the form editor that ties one text controller to a choice field.
 */
#pragma once

#include "widgets/base/form/vd_form_editor.h"

class VDFormChoiceField;
class VDTextController;

// One of the options, as suggestions.
class VDFormChoiceEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormChoiceEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;

protected:
    void paint() override;

private:
    // Owned by this editor, while the choice field that writes to it is a child of the parent
    // widget.
    VDTextController *m_text = nullptr;
    VDFormChoiceField *m_choice = nullptr;
};
