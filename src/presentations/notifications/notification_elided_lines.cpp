/*
 * Breaks text into lines by measuring it with the font's metrics, and folds what is left over into
 * an elided last line.
 */
#include "notification_elided_lines.h"

#include <QFontMetrics>
#include <QStringList>

QString notificationElidedLines(const QString &text, const QFont &font, int width, int lines)
{
    const QFontMetrics metrics(font);
    QStringList out;
    QString rest = text;
    while (!rest.isEmpty() && out.size() < lines) {
        int fit = rest.size();
        // At least one character is kept, however narrow the width, so the loop moves on.
        while (fit > 1 && metrics.horizontalAdvance(rest.left(fit)) > width)
            --fit;
        const qsizetype newline = rest.left(fit).indexOf(QLatin1Char('\n'));
        if (newline >= 0)
            fit = int(newline);
        else if (fit < rest.size()) {
            // With room for four characters, "ab cd" first fits "ab c", then goes back to "ab" and
            // leaves "cd".
            const qsizetype space = rest.left(fit).lastIndexOf(QLatin1Char(' '));
            if (space > 0)
                fit = int(space);
        }
        out << rest.left(fit);
        rest = rest.mid(fit).trimmed();
    }
    if (!rest.isEmpty())
        out.last() = metrics.elidedText(out.last() + QStringLiteral(" ") + rest.simplified(), Qt::ElideRight, width);
    return out.join(QLatin1Char('\n'));
}
