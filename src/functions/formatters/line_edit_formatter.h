#pragma once

#include "functions/formatters/text_input_formatter.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QLineEdit;

// Runs a formatter on every edit the user makes in a line edit (the edit is a child of the field).
class LineEditFormatter final : public QObject {
public:
    LineEditFormatter(QLineEdit *field, std::unique_ptr<TextInputFormatter> formatter);
    // Attaches the formatter to the field and returns the attachment (owned by the field).
    static LineEditFormatter *attach(QLineEdit *field, std::unique_ptr<TextInputFormatter> formatter);

private:
    void onTextEdited(const QString &text);
    [[nodiscard]] TextEditingValue currentValue() const;

    QPointer<QLineEdit> m_field;
    std::unique_ptr<TextInputFormatter> m_formatter;
    TextEditingValue m_value;
    bool m_applying = false;
};
