#pragma once

#include "widgets/base/form/vd_form_editor.h"

#include <QPointer>

// A widget of the screen's own (a picker, a table), placed in the form as the field's `make`
// gives it; it keeps its value itself, so the form's value under its key stays the screen's.
class VDFormWidgetEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormWidgetEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;

protected:
    void paint() override {}

private:
    QPointer<QWidget> m_widget;
};
