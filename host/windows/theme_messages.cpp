/*
 * Tells by message number, then by setting name, whether the title bar needs its look again.
 */
#include "theme_messages.h"

#include <string_view>

namespace ThemeMessages {

bool changesTitleBarTheme(unsigned message, const char16_t *setting)
{
    if (message == kColorizationColorChanged)
        return true;
    // The null test must precede the string view, which reads through the pointer.
    if (message != kSettingChange || setting == nullptr)
        return false;
    return std::u16string_view(setting) == u"ImmersiveColorSet";
}

} // namespace ThemeMessages
