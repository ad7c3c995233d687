/*
 * Joins a caption and its shortcut; the shortcut's wording comes from the app's shortcut settings,
 * and the fixed true argument asks for Ctrl.
 */
#include "widgets/shared/shortcut_caption.h"

#include "constants/app_shortcuts.h"
#include "constants/app_styles.h"

#include <QString>

namespace ShortcutCaption {

QString of(const QString &text, const QString &key, bool alt, bool shift)
{
    return text + suffix(key, alt, shift);
}

QString suffix(const QString &key, bool alt, bool shift)
{
    return QStringLiteral(" (") + styles().shortcuts().generateShortcut(key, alt, true, shift) + QLatin1Char(')');
}

} // namespace ShortcutCaption
