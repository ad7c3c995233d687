/*
 * Gets one text through VTX_L10N from the current localizations, a key and English words.
 */
#include "functions/utils_texts.h"

QString validNameText()
{
    return VTX_L10N(AppLocalizations::current(), constantPleaseProvideTheValidName, "Please provide the valid name");
}
