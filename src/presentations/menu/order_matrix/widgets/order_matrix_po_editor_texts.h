#pragma once

#include "functions/text_case.h"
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

using TextCase::sentenceCase;

} // namespace OrderMatrixPOEditorTexts
