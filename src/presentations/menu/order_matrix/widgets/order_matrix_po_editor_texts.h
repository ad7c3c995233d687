#pragma once

#include "l10n/text_accessors.h"

#include <QString>

// The PO editor's text helpers.
namespace OrderMatrixPOEditorTexts {

// "Close" of "Close (Esc)".
[[nodiscard]] inline QString closeTooltip()
{
    const QString words = Tr::buttonTooltipCloseWithEsc().trimmed();
    const QString first = words.section(QLatin1Char(' '), 0, 0);
    return first.isEmpty() ? QStringLiteral("Close") : first;
}

// The whole text lower-cased with a capital first letter: "Discard order?".
[[nodiscard]] inline QString sentenceCase(const QString &text)
{
    QString lower = text.toLower();
    if (!lower.isEmpty())
        lower[0] = lower[0].toUpper();
    return lower;
}

} // namespace OrderMatrixPOEditorTexts
