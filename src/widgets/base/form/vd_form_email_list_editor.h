#pragma once

#include "widgets/base/form/vd_form_editor.h"

namespace textfields {
class VDTextField;
}

// Addresses typed apart by spaces, each whole one marked as a chip.
class VDFormEmailListEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormEmailListEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;

protected:
    void paint() override;

private:
    textfields::VDTextField *m_field = nullptr;
};
