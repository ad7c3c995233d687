/*
 * Declares the form editor that keeps three text controllers and one selector widget in step with
 * a three-part value.
 */
#pragma once

#include "widgets/base/form/vd_form_editor.h"

class VDCountryStateCitySelectorWidget;
class VDTextController;

// Country, state and city from the shared countries list.
class VDFormAddressEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormAddressEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;

protected:
    void paint() override;

private:
    void takeTexts();

    // In the order country, state, city, which is also the order of the parts in the value.
    QList<VDTextController *> m_texts;
    VDCountryStateCitySelectorWidget *m_selector = nullptr;
};
