#pragma once

#include "widgets/base/form/vd_form_editor.h"

#include <QPointer>

class VDSingleDatePickerWidget;
namespace textfields {
class VDTextField;
}

// A day, shown as "MMM dd, yyyy" and picked from a calendar beside the field.
class VDFormDateEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormDateEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;
    [[nodiscard]] VDSingleDatePickerWidget *picker() const { return m_picker; }
    // Opens the calendar, as a tap on the field does while editing.
    void openPicker();

protected:
    void paint() override;

private:
    textfields::VDTextField *m_field = nullptr;
    QPointer<VDSingleDatePickerWidget> m_picker;
};
