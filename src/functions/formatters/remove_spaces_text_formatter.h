#pragma once

#include "functions/formatters/text_input_formatter.h"

// No-space fields: every U+0020 removed, the caret at the end. Other white space stays.
class RemoveSpacesTextFormatter final : public TextInputFormatter {
public:
    [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                                    const TextEditingValue &newValue) override
    {
        QString text = newValue.text;
        text.remove(QLatin1Char(' '));
        return TextEditingValue::collapsed(text, static_cast<int>(text.size()));
    }
};
