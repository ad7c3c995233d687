#pragma once

#include <QString>

// Shortcut captions: "Ctrl", "Shift", "Alt" joined with "+" in that order, then the key in upper
// case ("Ctrl+Shift+P", "Ctrl+,").
namespace ShellShortcuts {

inline QString generateShortcut(const QString &key, bool alt = false, bool mc = false, bool s = false)
{
    QString caption;
    if (mc)
        caption += QStringLiteral("Ctrl+");
    if (s)
        caption += QStringLiteral("Shift+");
    if (alt)
        caption += QStringLiteral("Alt+");
    return caption + key.toUpper();
}

// Ctrl+Shift with the letter, the caption of a section's key.
inline QString sectionShortcut(const QString &letter)
{
    return generateShortcut(letter, false, true, true);
}

} // namespace ShellShortcuts
