#pragma once

#include "functions/formatters/text_input_formatter.h"

#include <optional>

// Base of the number formatters: filters the edit, formats it, and keeps the caret behind the same
// typed character when grouping separators are inserted.
class NumberInputFormatter : public TextInputFormatter {
public:
    [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                                    const TextEditingValue &newValue) override;

protected:
    [[nodiscard]] virtual TextEditingValue formatValue(const TextEditingValue &oldValue,
                                                       const TextEditingValue &newValue) = 0;
    [[nodiscard]] virtual QString formatPattern(const QString &digits) = 0;
    [[nodiscard]] virtual bool isUserInput(QChar character) const = 0;

private:
    std::optional<TextEditingValue> m_lastNewValue;
};
