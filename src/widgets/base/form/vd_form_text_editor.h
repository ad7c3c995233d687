#pragma once

#include "widgets/base/form/vd_form_editor.h"

namespace textfields {
class VDTextField;
}

// Text and multi-line text: the kit's text field, read-only outside editing.
class VDFormTextEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormTextEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;

protected:
    void paint() override;

private:
    textfields::VDTextField *m_field = nullptr;
};
