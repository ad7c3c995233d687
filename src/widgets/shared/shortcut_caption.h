#pragma once

class QString;

// A control's caption followed by its keyboard shortcut in parentheses, "Refresh (Ctrl+R)": the
// key with Ctrl and, as flagged, Shift and Alt, as every tooltip that names a shortcut writes it.
namespace ShortcutCaption {

[[nodiscard]] QString of(const QString &text, const QString &key, bool alt = false, bool shift = false);
// The parenthesised shortcut alone, with its leading space: " (Ctrl+R)".
[[nodiscard]] QString suffix(const QString &key, bool alt = false, bool shift = false);

} // namespace ShortcutCaption
