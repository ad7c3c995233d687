#pragma once

#include "widgets/base/form/vd_form_editor.h"

#include <QProperty>
#include <QStringList>

#include <optional>

class PhonecodeTextfield;
class VDTextController;

// Dialling code and number; the number stays empty until the codes are known.
class VDFormPhoneEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormPhoneEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    ~VDFormPhoneEditor() override;
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;
    void setPhoneCodes(const QStringList &codes) override;
    // Shows that code and number as they are, and reports the value they make.
    void setParts(const QString &code, const QString &number);
    [[nodiscard]] QString code() const { return m_code.value(); }
    [[nodiscard]] QString number() const;

protected:
    void paint() override;

private:
    [[nodiscard]] QString composed() const;

    QProperty<QString> m_code;
    QPropertyNotifier m_codeNotifier;
    VDTextController *m_number = nullptr;
    PhonecodeTextfield *m_widget = nullptr;
    std::optional<QStringList> m_codes;
};
