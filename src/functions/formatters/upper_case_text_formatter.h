#pragma once

#include "functions/formatters/text_input_formatter.h"

// Code fields: the text in upper case, the selection kept.
class UpperCaseTextFormatter final : public TextInputFormatter {
public:
    [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                                    const TextEditingValue &newValue) override
    {
        return {newValue.text.toUpper(), newValue.selectionBase, newValue.selectionExtent};
    }
};
