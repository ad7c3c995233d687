#pragma once

#include "functions/failure_reason.h"
#include "functions/text_case.h"
#include "l10n/text_accessors.h"

#include <QString>

#include <exception>

// The quote matrix's text helpers.
namespace QuoteMatrixTexts {

using TextCase::sentenceCase;

// The tip under a list's title after a lost connection.
inline QString connectionTip()
{
    return Tr::constantTip() + QStringLiteral(": ")
           + sentenceCase(Tr::constantPleaseCheckYourInternetConnectionIsStable()) + QLatin1Char('.');
}

// The failure message of a list: its title and the connection tip, on two lines.
inline QString failureMessage(const QString &title)
{
    return sentenceCase(title) + QStringLiteral(".\n") + connectionTip();
}

// The failure message of a list after `error`: the connection tip only for a failed connection;
// under the title a refusal's own message, and "Something went wrong" for a reply of the wrong
// shape or any other unexpected failure.
inline QString failureMessage(const QString &title, const std::exception_ptr &error)
{
    return sentenceCase(title) + QStringLiteral(".\n") + FailureReason::textFor(error, connectionTip());
}

} // namespace QuoteMatrixTexts
