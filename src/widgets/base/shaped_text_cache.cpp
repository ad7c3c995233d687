#include "shaped_text_cache.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A text as one font lays it out on one resolution, in one direction.
struct ShapedTextKey {
    QString text;
    QFont font;
    int dpi = 0;
    int direction = 0;
    qreal width = 0;
    QList<ShapedTextCache::Mark> marks;
    friend bool operator==(const ShapedTextKey &, const ShapedTextKey &) = default;
};

size_t qHash(const ShapedTextKey &key, size_t seed = 0)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, key.text);
    seed = combine(seed, key.font);
    seed = combine(seed, key.dpi);
    seed = combine(seed, key.direction);
    seed = combine(seed, key.width);
    for (const ShapedTextCache::Mark &mark : key.marks) {
        seed = combine(seed, mark.start);
        seed = combine(seed, mark.length);
        seed = combine(seed, quint64(mark.background.rgba64()));
    }
    return seed;
}

// A line as the painter's drawText lays it out: at its whole length, placed at the origin.
struct PainterLine {
    std::shared_ptr<QTextLayout> layout;
    qreal width = 0;   // the line's natural width
    qreal height = 0;  // ascent and descent
    qreal advance = 0; // the line's advance
};

struct ShapedTexts {
    QHash<ShapedTextKey, PainterLine> painterLines;
    QHash<ShapedTextKey, std::shared_ptr<QTextLayout>> markedLines;
    QHash<ShapedTextKey, QString> elided;
    QHash<ShapedTextKey, qreal> advances;

    [[nodiscard]] qsizetype size() const
    {
        return painterLines.size() + markedLines.size() + elided.size() + advances.size();
    }
    void trim()
    {
        if (size() < ShapedTextCache::maxEntries)
            return;
        clear();
    }
    void clear()
    {
        painterLines.clear();
        markedLines.clear();
        elided.clear();
        advances.clear();
    }
};

ShapedTexts &shapedTexts()
{
    static ShapedTexts texts;
    return texts;
}

constexpr int wrapFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere;

// What the painter's drawText would lay out as it stands: one line (or a wrap that it may leave
// whole), no tab, no mnemonic, no line of decorations, the same line the painter lays out and draws.
bool drawnAsOneLine(int flags, const QString &text, const QFont &font)
{
    constexpr int alignments = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute | Qt::AlignTop
                               | Qt::AlignBottom | Qt::AlignVCenter;
    if ((flags & ~(alignments | wrapFlags)) != 0 || text.isEmpty())
        return false;
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x9c || u == QChar::LineSeparator
            || u == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

PainterLine painterLine(const QString &text, const QFont &font, int dpi, Qt::LayoutDirection direction)
{
    ShapedTexts &texts = shapedTexts();
    ShapedTextKey key{text, font, dpi, int(direction), 0, {}};
    if (const auto found = texts.painterLines.constFind(key); found != texts.painterLines.cend())
        return *found;
    texts.trim();
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    PainterLine out;
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        out.height = line.ascent() + line.descent();
        out.width = line.naturalTextWidth();
        out.advance = line.horizontalAdvance();
    }
    layout->endLayout();
    out.layout = std::move(layout);
    return *texts.painterLines.insert(std::move(key), std::move(out));
}

} // namespace

void ShapedTextCache::drawText(QPainter *painter, const QRectF &rect, int flags, const QString &text)
{
    const QFont font = painter->font();
    if (!drawnAsOneLine(flags, text, font)) {
        painter->drawText(rect, flags, text);
        return;
    }
    if (painter->pen().style() == Qt::NoPen)
        return;
    const Qt::LayoutDirection direction = painter->layoutDirection();
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    const PainterLine line = painterLine(text, font, dpi, direction);
    if (line.layout->lineCount() == 0)
        return;
    // A wrap leaves a line whole that is narrower than the box: a pixel short of it, clear of where
    // the wrap would break it. A wider one is the painter's to break.
    if ((flags & wrapFlags) != 0 && !(line.width < rect.width() - 1)) {
        painter->drawText(rect, flags, text);
        return;
    }
    const Qt::Alignment align = QStyle::visualAlignment(direction, Qt::Alignment(flags));
    qreal yoff = 0;
    if (align & Qt::AlignBottom)
        yoff = rect.height() - line.height;
    else if (align & Qt::AlignVCenter)
        yoff = (rect.height() - line.height) / 2;
    qreal xoff = 0;
    if (align & Qt::AlignRight)
        xoff = rect.width() - line.width;
    else if (align & Qt::AlignHCenter)
        xoff = (rect.width() - line.width) / 2;
    const QRectF bounds(rect.x() + xoff, rect.y() + yoff, line.width, line.height);
    // Cut to the box when it runs over, as the painter cuts it.
    const bool clip = !rect.contains(bounds);
    if (clip) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    xoff = 0;
    if (align & Qt::AlignRight)
        xoff = rect.width() - line.advance;
    else if (align & Qt::AlignHCenter)
        xoff = (rect.width() - line.advance) / 2;
    line.layout->lineAt(0).draw(painter, QPointF(rect.x() + xoff, rect.y() + yoff));
    if (clip)
        painter->restore();
}

QString ShapedTextCache::elided(const QFont &font, const QString &text, qreal width)
{
    ShapedTexts &texts = shapedTexts();
    ShapedTextKey key{text, font, 0, 0, width, {}};
    if (const auto found = texts.elided.constFind(key); found != texts.elided.cend())
        return *found;
    // The metrics give a text back whole when its advance is within the width, which they take in
    // 64ths of a pixel: a width of whole 64ths compares as they compare it. A variant separator
    // makes them measure the variants apart.
    const qreal sixtyFourths = width * 64;
    if (sixtyFourths == std::floor(sixtyFourths) && !text.contains(QChar(0x9c))) {
        ShapedTextKey measured{text, font, 0, 0, 0, {}};
        if (const auto found = texts.advances.constFind(measured); found != texts.advances.cend() && *found <= width)
            return text;
    }
    texts.trim();
    return *texts.elided.insert(std::move(key), QFontMetricsF(font).elidedText(text, Qt::ElideRight, width));
}

qreal ShapedTextCache::advance(const QFont &font, const QString &text)
{
    ShapedTexts &texts = shapedTexts();
    ShapedTextKey key{text, font, 0, 0, 0, {}};
    if (const auto found = texts.advances.constFind(key); found != texts.advances.cend())
        return *found;
    texts.trim();
    return *texts.advances.insert(std::move(key), QFontMetricsF(font).horizontalAdvance(text));
}

std::shared_ptr<QTextLayout> ShapedTextCache::markedLine(const QString &text, const QFont &font,
                                                         const QPaintDevice *device, Qt::LayoutDirection direction,
                                                         const QList<Mark> &marks, qreal minWidth)
{
    ShapedTexts &texts = shapedTexts();
    ShapedTextKey key{text, font, device ? device->logicalDpiY() : 0, int(direction), minWidth, marks};
    if (const auto found = texts.markedLines.constFind(key); found != texts.markedLines.cend())
        return *found;
    texts.trim();
    auto layout = std::make_shared<QTextLayout>(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    for (const Mark &mark : marks) {
        QTextLayout::FormatRange range;
        range.start = mark.start;
        range.length = mark.length;
        range.format.setBackground(mark.background);
        formats.append(range);
    }
    layout->setFormats(formats);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(std::max(minWidth, QFontMetricsF(font).horizontalAdvance(text)));
        line.setPosition(QPointF());
    }
    layout->endLayout();
    return *texts.markedLines.insert(std::move(key), std::move(layout));
}

void ShapedTextCache::clear()
{
    shapedTexts().clear();
}

qsizetype ShapedTextCache::size()
{
    return shapedTexts().size();
}
