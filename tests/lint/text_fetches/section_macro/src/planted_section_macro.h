/*
 * Defines a macro that writes inline text functions, and uses it once to make
 * PlantedTexts::login().
 */
#pragma once

#include "l10n/app_localizations.h"

namespace PlantedTexts {

// `key` is pasted in as a method name, so a misspelt one fails to compile. `english` must be a
// string literal, since QStringLiteral takes nothing else. The localizations are looked up on each
// call.
#define VTX_PLANTED_TEXT(fn, key, english)                                                                             \
    inline QString fn()                                                                                                \
    {                                                                                                                  \
        const AppLocalizations *l10n = AppLocalizations::current();                                                    \
        if (!l10n)                                                                                                     \
            return QStringLiteral(english);                                                                            \
        return l10n->key();                                                                                            \
    }

// Becomes login(), which returns l10n->sidebarTileLogin(), or "Login" without localizations.
VTX_PLANTED_TEXT(login, sidebarTileLogin, "Login")

} // namespace PlantedTexts
