#pragma once

#include "widgets/base/form/vd_form_editor.h"

#include <QPointer>

// A widget of the screen's own (a picker, a table, a control of a page's own look), placed in
// the form as the field's `make` gives it. The widget shows its value itself; what it tells
// through take() becomes the form's value under its key. The one way a screen puts a control of
// its own into a form.
class VDFormWidgetEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormWidgetEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override;
    // The widget is one stop of the form's keyboard order; it orders its own inputs.
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;
    // A value the user gave in the widget, told to the form.
    void take(const QVariant &value) { edited(value); }

protected:
    void paint() override {}

private:
    QPointer<QWidget> m_widget;
};
