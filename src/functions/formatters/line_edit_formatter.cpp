/*
 * Passes each user edit of a line edit through a formatter and writes the result back. textEdited,
 * which setText does not trigger, starts the formatting, while textChanged keeps m_value, the
 * value before the next edit, in step with text set by the program. m_applying is up while the
 * result is written, so that textChanged does not record the new text before its caret is placed.
 */
#include "functions/formatters/line_edit_formatter.h"

#include <QLineEdit>

LineEditFormatter::LineEditFormatter(QLineEdit *field, std::unique_ptr<TextInputFormatter> formatter)
    : QObject(field), m_field(field), m_formatter(std::move(formatter)), m_value(currentValue())
{
    connect(field, &QLineEdit::textEdited, this, [this](const QString &text) { onTextEdited(text); });
    connect(field, &QLineEdit::textChanged, this, [this] {
        if (!m_applying)
            m_value = currentValue();
    });
}

LineEditFormatter *LineEditFormatter::attach(QLineEdit *field, std::unique_ptr<TextInputFormatter> formatter)
{
    return new LineEditFormatter(field, std::move(formatter));
}

TextEditingValue LineEditFormatter::currentValue() const
{
    if (!m_field)
        return {};
    const int caret = m_field->cursorPosition();
    if (!m_field->hasSelectedText())
        return TextEditingValue::collapsed(m_field->text(), caret);
    const int start = m_field->selectionStart();
    const int end = start + static_cast<int>(m_field->selectedText().size());
    // Base is the end away from the caret: 2 to 5 selected with the caret at 2 gives base 5 and
    // extent 2, which onTextEdited restores with length -3.
    return {m_field->text(), caret == start ? end : start, caret};
}

void LineEditFormatter::onTextEdited(const QString &)
{
    if (!m_field || m_applying)
        return;
    const TextEditingValue edited = currentValue();
    const TextEditingValue result = m_formatter->formatEditUpdate(m_value, edited);
    m_applying = true;
    if (result.text != m_field->text())
        m_field->setText(result.text);
    if (result.selectionBase == result.selectionExtent)
        m_field->setCursorPosition(result.selectionExtent);
    else
        m_field->setSelection(result.selectionBase, result.selectionExtent - result.selectionBase);
    m_applying = false;
    m_value = result;
}
