#pragma once

#include <QObject>
#include <QProperty>
#include <QString>
#include <QStringList>

class PhonecodeTextfield;
class VDTextController;

// One phone number of a profile form: the dialling-code picker and the number, sent as the code,
// a space and the number.
class ProfilePhoneField final : public QObject {
    Q_OBJECT
public:
    ProfilePhoneField(const QString &label, QWidget *parent);
    ~ProfilePhoneField() override;

    [[nodiscard]] PhonecodeTextfield *widget() const { return m_widget; }
    // The value as it is sent ("" when the number is empty).
    [[nodiscard]] QString value() const;
    // Shows a stored value: its code split off by the countries' codes, the number in the field.
    void showStored(const QString &stored, const QStringList &phoneCodes);
    void setEditable(bool editable);

private:
    QProperty<QString> m_code;
    VDTextController *m_number = nullptr;
    PhonecodeTextfield *m_widget = nullptr;
};
