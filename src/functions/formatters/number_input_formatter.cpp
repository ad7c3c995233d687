/*
 * Filters and regroups an edited text through the subclass, then works out where the caret
 * belongs.
 */
#include "functions/formatters/number_input_formatter.h"

TextEditingValue NumberInputFormatter::formatEditUpdate(const TextEditingValue &oldValue,
                                                        const TextEditingValue &newValue)
{
    if (m_lastNewValue && newValue.text == m_lastNewValue->text)
        return newValue;
    m_lastNewValue = newValue;
    const TextEditingValue filtered = formatValue(oldValue, newValue);
    int caret = filtered.selectionExtent;
    const QString formatted = formatPattern(filtered.text);
    int input = 0;
    int inserted = 0;
    // Separators passed before `caret` typed characters are seen push the caret on: "1234" with
    // the caret at 4 becomes "1,234", one separator is counted, and the caret goes to 5.
    for (qsizetype i = 0; i < formatted.size() && input < caret; ++i) {
        if (isUserInput(formatted.at(i)))
            ++input;
        else
            ++inserted;
    }
    caret = qMin<int>(caret + inserted, formatted.size());
    if (caret > 0 && !isUserInput(formatted.at(caret - 1)))
        --caret;
    return TextEditingValue::collapsed(formatted, caret);
}
