#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextLayout;

// Lines of text already shaped, kept for the next paints: list rows draw the same few texts over
// and over (statuses, countries, names, dates, dashes), and a list opened again shows the same
// ones, while every drawText, elision and laid-out line shapes its text anew. Each answer is what
// the painter or the font's metrics give for the same text, font and box; the kept lines are
// dropped together once they grow past some pages' worth. For the UI thread.
class ShapedTextCache final {
public:
    // painter->drawText(rect, flags, text), drawn from a kept line; with a wrap flag, when the
    // line is narrower than the box, which the wrap then leaves whole. Flags other than the
    // alignment and the wraps, lines the wrap would break, texts the painter would break, tab or
    // trim (line breaks, tabs, spaces at an end), and underlined or struck-out fonts go to the
    // painter itself.
    static void drawText(QPainter *painter, const QRectF &rect, int flags, const QString &text);
    // QFontMetricsF(font).elidedText(text, Qt::ElideRight, width); a text whose kept advance fits
    // the width is given back whole without being shaped again.
    [[nodiscard]] static QString elided(const QFont &font, const QString &text, qreal width);
    // QFontMetricsF(font).horizontalAdvance(text).
    [[nodiscard]] static qreal advance(const QFont &font, const QString &text);
    // A marked line laid out and kept, as QTextLayout(text, font, device) lays it out in
    // `direction` with the marks as background formats over it, no wrapping, set at the larger of
    // `minWidth` and the text's advance in `font`. The same key gives the same line until the
    // cache is emptied.
    struct Mark {
        int start = 0;
        int length = 0;
        QColor background;
        friend bool operator==(const Mark &, const Mark &) = default;
    };
    [[nodiscard]] static std::shared_ptr<QTextLayout> markedLine(const QString &text, const QFont &font,
                                                                 const QPaintDevice *device,
                                                                 Qt::LayoutDirection direction,
                                                                 const QList<Mark> &marks, qreal minWidth);
    // Drops every kept line (the next paints shape their texts anew).
    static void clear();
    // How many lines and elisions are kept now.
    [[nodiscard]] static qsizetype size();

    static constexpr qsizetype maxEntries = 1024;
};
