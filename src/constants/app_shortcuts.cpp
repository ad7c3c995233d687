/*
 * Turns sets of logical keys into Qt key sequences or captions, and builds such sets from flags.
 * Captions of a set end in generateShortcut, so both ways to a caption share one modifier order.
 * Modifiers may stand anywhere in a set, since the readers sort them out themselves.
 */
#include "constants/app_shortcuts.h"

#include <QKeySequence>

QKeySequence AppKeySet::sequence() const
{
    Qt::KeyboardModifiers modifiers;
    int main = 0;
    for (int key : keys) {
        switch (key) {
        case Qt::Key_Control: modifiers |= Qt::ControlModifier; break;
        case Qt::Key_Shift: modifiers |= Qt::ShiftModifier; break;
        case Qt::Key_Alt: modifiers |= Qt::AltModifier; break;
        case Qt::Key_Meta: modifiers |= Qt::MetaModifier; break;
        default:
            // Further plain keys are ignored: {Control, P, S} binds Ctrl+P.
            if (main == 0)
                main = key;
        }
    }
    // Modifiers alone give an empty sequence.
    if (main == 0)
        return {};
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(main)));
}

QString AppShortcuts::generateShortcut(const QString &key, bool alt, bool mc, bool s) const
{
    QString caption;
    const QString plus = QStringLiteral("+");
    if (mc)
        caption += ctrlText + plus;
    if (s)
        caption += shiftText + plus;
    if (alt)
        caption += altText + plus;
    return caption + key.toUpper();
}

AppKeySet AppShortcuts::getLogicalKeySet(int key, bool alt, bool mc, bool s) const
{
    AppKeySet set{{key}};
    if (alt)
        set.keys.append(Qt::Key_Alt);
    if (s)
        set.keys.append(Qt::Key_Shift);
    if (mc)
        set.keys.append(Qt::Key_Control);
    return set;
}

QString AppShortcuts::generateShortcutKeySet(const AppKeySet &set) const
{
    QList<int> keys = set.keys;
    const bool ctrl = keys.contains(Qt::Key_Control);
    // {Control, Meta, P} reads "Ctrl+P"; without Control, a Meta key stays in the list like a
    // plain key.
    if (ctrl)
        keys.removeIf([](int k) { return k == Qt::Key_Control || k == Qt::Key_Meta; });
    const bool shift = keys.removeAll(Qt::Key_Shift) > 0;
    const bool alt = keys.removeAll(Qt::Key_Alt) > 0;
    // With modifiers only, the caption ends in a plus: {Control, Shift} gives "Ctrl+Shift+".
    if (keys.isEmpty())
        return generateShortcut(QString(), alt, ctrl, shift);
    return generateShortcut(keyLabel(keys.first()), alt, ctrl, shift);
}

QString AppShortcuts::keyLabel(int key)
{
    if (key == Qt::Key_Meta)
        return QStringLiteral("Meta");
    return QKeySequence(key).toString(QKeySequence::PortableText);
}
