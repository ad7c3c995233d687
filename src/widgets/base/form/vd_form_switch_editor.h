#pragma once

#include "widgets/base/form/vd_form_editor.h"

class CustomSwitchWidget;

// On or off.
class VDFormSwitchEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormSwitchEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;

protected:
    void paint() override;

private:
    CustomSwitchWidget *m_switch = nullptr;
};
