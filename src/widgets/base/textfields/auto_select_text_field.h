#pragma once

#include <QObject>

class QLineEdit;

// Selects a field's whole text whenever the field gains the keyboard focus.
class AutoSelectTextField final : public QObject {
    Q_OBJECT
public:
    // Gives the field back, now selecting all of its text on every focus gain (an empty field
    // selects nothing). The helper belongs to the field.
    static QLineEdit *withAutoSelect(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AutoSelectTextField(QLineEdit *field);
    QLineEdit *m_field;
};
