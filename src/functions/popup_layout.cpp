#include "functions/popup_layout.h"

#include <QRegularExpression>

BoxPosition getBoxPosition(QSizeF popup, QSizeF screen, QPointF target, QSizeF targetSize)
{
    BoxPosition p;
    if (popup.height() <= screen.height() - target.y())
        p.top = target.y();
    else if (target.y() >= popup.height())
        p.bottom = screen.height() - (target.y() + targetSize.height());
    else
        p.top = 0;
    if (popup.width() <= screen.width() - target.x())
        p.left = target.x();
    else if (target.x() >= popup.width())
        p.right = screen.width() - (target.x() + targetSize.width());
    else
        p.right = 0;
    return p;
}

QString removeEmailChip(const QString &text, int wordIndex)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    auto it = word.globalMatch(text);
    int index = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (index++ != wordIndex)
            continue;
        // Only this word goes, never a match of its text inside another address.
        qsizetype end = m.capturedEnd();
        while (end < text.size() && text.at(end) == QLatin1Char(' '))
            ++end;
        const QString rest = (text.left(m.capturedStart()) + text.mid(end)).trimmed();
        return rest.isEmpty() ? QString() : rest + QLatin1Char(' ');
    }
    return text;
}
