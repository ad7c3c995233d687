#pragma once

#include "widgets/base/form/vd_form_text_field_editor.h"

#include <QPointer>

class VDSingleDatePickerWidget;

// A day, shown as "MMM dd, yyyy" and picked from a calendar beside the field.
class VDFormDateEditor final : public VDFormTextFieldEditor {
    Q_OBJECT
public:
    VDFormDateEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] VDSingleDatePickerWidget *picker() const { return m_picker; }
    // Opens the calendar, as a tap on the field does while editing.
    void openPicker();

protected:
    void paint() override;

private:
    QPointer<VDSingleDatePickerWidget> m_picker;
};
