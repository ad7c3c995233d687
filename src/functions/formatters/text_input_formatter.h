#pragma once

#include <QString>

// A field's text with its selection (base and extent; equal for a caret).
struct TextEditingValue final {
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;

    [[nodiscard]] static TextEditingValue collapsed(const QString &text, int caret) { return {text, caret, caret}; }
    bool operator==(const TextEditingValue &other) const = default;
};

// Called on every edit with the value before and after it; gives the value the field takes.
class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    [[nodiscard]] virtual TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                                            const TextEditingValue &newValue) = 0;
};
