#pragma once

#include "l10n/text_accessors.h"

#include <QString>

// The quote matrix's text helpers.
namespace QuoteMatrixTexts {

// Lower-cased, then the first character upper-cased.
inline QString sentenceCase(const QString &text)
{
    QString out = text.toLower();
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

// The failure message of a list: its title and the connection tip, on two lines.
inline QString failureMessage(const QString &title)
{
    return sentenceCase(title) + QStringLiteral(".\n") + Tr::constantTip() + QStringLiteral(": ")
           + sentenceCase(Tr::constantPleaseCheckYourInternetConnectionIsStable()) + QLatin1Char('.');
}

} // namespace QuoteMatrixTexts
