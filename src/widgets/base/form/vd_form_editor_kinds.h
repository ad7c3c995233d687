#pragma once

#include "widgets/base/form/vd_form_editor.h"

#include <QPointer>
#include <QProperty>
#include <QStringList>

#include <optional>

class CustomSwitchWidget;
class PhonecodeTextfield;
class VDChipWidget;
class VDCountryStateCitySelectorWidget;
class VDFormChoiceField;
class VDSingleDatePickerWidget;
class VDTextController;
namespace textfields {
class VDTextField;
}

// The editors of the field kinds, one small class each; the form view makes them through
// makeFormEditor and knows them only as VDFormEditor.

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

// One of the options, as suggestions.
class VDFormChoiceEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormChoiceEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;

protected:
    void paint() override;

private:
    VDTextController *m_text = nullptr;
    VDFormChoiceField *m_choice = nullptr;
};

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
    QList<VDChipWidget *> m_chips;
};

// Dialling code and number; the number stays empty until the codes are known.
class VDFormPhoneEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormPhoneEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    ~VDFormPhoneEditor() override;
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;
    void setPhoneCodes(const QStringList &codes) override;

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

    QList<VDTextController *> m_texts;
    VDCountryStateCitySelectorWidget *m_selector = nullptr;
};

// On or off.
class VDFormSwitchEditor final : public VDFormEditor {
    Q_OBJECT
public:
    VDFormSwitchEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent);
    [[nodiscard]] QWidget *widget() const override;
    [[nodiscard]] QList<QWidget *> focusWidgets() const override;

protected:
    void paint() override;

private:
    CustomSwitchWidget *m_switch = nullptr;
};
