#pragma once

#include <QList>
#include <QString>

class QKeySequence;

// A key combination as pages list it in their shortcut tables: the logical keys, modifiers
// included (Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta).
struct AppKeySet final {
    QList<int> keys;

    // The combination as Qt binds it (modifiers + the first key that is no modifier).
    [[nodiscard]] QKeySequence sequence() const;

    bool operator==(const AppKeySet &other) const = default;
};

// The words and builders of shortcut captions ("Ctrl+Shift+P").
class AppShortcuts final {
public:
    AppShortcuts() = default;

    const QString ctrlText = QStringLiteral("Ctrl");
    const QString altText = QStringLiteral("Alt");
    const QString shiftText = QStringLiteral("Shift");

    // Ctrl, Shift and Alt as flagged, in that order, each followed by "+", then the key in upper case.
    [[nodiscard]] QString generateShortcut(const QString &key, bool alt = false, bool mc = false, bool s = false) const;
    // The key with, as flagged, Alt, Shift and Ctrl.
    [[nodiscard]] AppKeySet getLogicalKeySet(int key, bool alt = false, bool mc = false, bool s = false) const;
    // The caption of a combination; with Ctrl held, Meta keys are left out of it.
    [[nodiscard]] QString generateShortcutKeySet(const AppKeySet &set) const;

    // The display label of one logical key ("P", ",", "Esc").
    [[nodiscard]] static QString keyLabel(int key);
};
