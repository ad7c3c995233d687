#pragma once

#include <QString>

// Letter case of the texts the screens build from catalog words.
namespace TextCase {

// The whole text lower-cased with a capital first letter: "Discard order?".
[[nodiscard]] inline QString sentenceCase(const QString &text)
{
    QString out = text.toLower();
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

} // namespace TextCase
