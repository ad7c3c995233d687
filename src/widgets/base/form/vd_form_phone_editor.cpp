/*
 * Edits one phone value as two parts, a dialling code and a number. A change of either part is
 * composed into one string and passed to edited(); the other way, paint() splits the value into
 * the parts with the help of the codes. Until setPhoneCodes() or setParts() has run there is no
 * list of codes, and neither direction does anything.
 */
#include "vd_form_phone_editor.h"

#include "functions/phone_code_and_number_separator.h"
#include "functions/profile_form_rules.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

VDFormPhoneEditor::VDFormPhoneEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_number = new VDTextController(QString(), this);
    PhonecodeTextfieldParams params;
    params.phoneCode = &m_code;
    params.controller = m_number;
    params.hintText = hintOf(field);
    if (field.style.labelInside && field.label)
        params.labelText = field.label();
    params.validator = textValidator(field.rule);
    m_widget = new PhonecodeTextfield(std::move(params), parent);
    m_widget->setObjectName(field.key);
    connect(m_number, &VDTextController::textChanged, this, [this] {
        if (m_codes)
            edited(composed());
    });
    // The notifier lasts as long as this member holds it; without it a change of code would go
    // unreported.
    m_codeNotifier = m_code.addNotifier([this] {
        if (m_codes)
            edited(composed());
    });
    repaint();
}

VDFormPhoneEditor::~VDFormPhoneEditor() = default;

QWidget *VDFormPhoneEditor::widget() const
{
    return m_widget;
}

QList<QWidget *> VDFormPhoneEditor::focusWidgets() const
{
    return {m_widget->field()->input()};
}

void VDFormPhoneEditor::setPhoneCodes(const QStringList &codes)
{
    m_codes = codes;
    repaint();
    // The value as the split number gives it back.
    const QString normal = composed();
    if (normal != value().toString())
        edited(normal);
}

void VDFormPhoneEditor::setParts(const QString &code, const QString &number)
{
    // An empty list is enough to open the checks on m_codes, so later typing is reported even
    // before the codes arrive.
    if (!m_codes)
        m_codes = QStringList();
    m_code = code;
    m_number->setText(number);
    edited(composed());
}

QString VDFormPhoneEditor::number() const
{
    return m_number->text();
}

QString VDFormPhoneEditor::composed() const
{
    const QString code = m_code.value();
    return ProfileFormRules::phoneValue(code.isEmpty() ? std::nullopt : std::optional<QString>(code), m_number->text());
}

void VDFormPhoneEditor::paint()
{
    m_widget->field()->setFieldEnabled(mayEdit());
    // Parts that already make the value are left alone, so what was typed or set by setParts() is
    // not split afresh.
    if (!m_codes || composed() == value().toString())
        return;
    const QString trimmed = value().toString().trimmed();
    const PhoneCodeAndNumber split = phoneCodeAndNumberSeparator(trimmed, *m_codes);
    m_code = split.phoneCode.value_or(QString());
    // When the split finds no number, the whole trimmed text is shown as the number.
    m_number->setText(split.number.value_or(trimmed).trimmed());
}
