/*
 * Joins a dialling-code picker and a number field into one stored phone text and splits such a
 * text again. The code property and the number controller are shared with the widget, so value
 * reads what the person typed and showStored updates what is seen.
 */
#include "profile_phone_field.h"

#include "functions/phone_code_and_number_separator.h"
#include "functions/profile_form_rules.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

ProfilePhoneField::ProfilePhoneField(const QString &label, QWidget *parent) : QObject(parent)
{
    m_number = new VDTextController(QString(), this);
    PhonecodeTextfieldParams params;
    // The widget works on this object's own property through the pointer, so both must stay alive
    // together.
    params.phoneCode = &m_code;
    params.controller = m_number;
    params.hintText = label;
    m_widget = new PhonecodeTextfield(std::move(params), parent);
}

ProfilePhoneField::~ProfilePhoneField() = default;

QString ProfilePhoneField::value() const
{
    const QString code = m_code.value();
    return ProfileFormRules::phoneValue(code.isEmpty() ? std::nullopt : std::optional<QString>(code), m_number->text());
}

void ProfilePhoneField::showStored(const QString &stored, const QStringList &phoneCodes)
{
    const QString trimmed = stored.trimmed();
    const PhoneCodeAndNumber split = phoneCodeAndNumberSeparator(trimmed, phoneCodes);
    m_code = split.phoneCode.value_or(QString());
    // When no number can be split off, the whole trimmed text goes into the number field, so
    // nothing stored is lost from view.
    m_number->setText(split.number.value_or(trimmed).trimmed());
}

void ProfilePhoneField::setEditable(bool editable)
{
    m_widget->field()->setFieldEnabled(editable);
}
