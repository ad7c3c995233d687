#pragma once

#include "widgets/base/form/vd_form_editor.h"

#include <functional>

// The editor of one partner application field: a control of the application's own, built by
// its section, that tells the form each value the applicant gives.
class PartnerFormFieldEditor final : public VDFormEditor {
    Q_OBJECT
public:
    using Build = std::function<QWidget *(PartnerFormFieldEditor &editor, QWidget *parent)>;

    PartnerFormFieldEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent, const Build &build);

    [[nodiscard]] QWidget *widget() const override { return m_widget; }
    [[nodiscard]] QList<QWidget *> focusWidgets() const override { return {m_widget}; }
    // The applicant's value, told to the form.
    void take(const QVariant &value) { edited(value); }

    // A field declared with this editor, built by `build`.
    [[nodiscard]] static VDFormField declare(const QString &key, VDFormFieldKind kind, const Build &build);

protected:
    // The control shows its value itself: it starts from the form's value and is the only writer.
    void paint() override {}

private:
    QWidget *m_widget = nullptr;
};
