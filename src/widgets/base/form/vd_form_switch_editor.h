#pragma once

#include "widgets/base/form/vd_form_editor.h"

class CustomSwitchWidget;
struct VDFormStyle;

// On or off.
class VDFormSwitchEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormSwitchEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent, const VDFormStyle &style);
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;

protected:
    void paint() override;

private:
    CustomSwitchWidget *m_switch = nullptr;
    // The switch, with its label beside it when the label is the field's own.
    QWidget *m_widget = nullptr;
};
