/*
 * An editor whose value is a list of option values, changed by toggling chips in one row.
 */
#pragma once

#include "widgets/base/form/vd_form_editor.h"

class VDChipWidget;

// Any of the options, as a row of chips.
class VDFormMultiChoiceEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormMultiChoiceEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override { return m_row; }
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;

protected:
    void paint() override;

private:
    void toggle(const QString &value);

    QWidget *m_row = nullptr;
    // One per option, at the option's index, which paint() uses to match them.
    QList<VDChipWidget *> m_chips;
};
