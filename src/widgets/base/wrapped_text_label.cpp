#include "wrapped_text_label.h"

#include "widgets/base/shared/vd_value.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

namespace {

// The widest line a paragraph is shaped on: wide enough for any text, small enough for QFixed.
constexpr qreal kWrappedUnbrokenLineWidth = 1e6;

} // namespace

WrappedTextLabel::WrappedTextLabel(const QString &text, QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setText(text);
}

void WrappedTextLabel::setText(const QString &text)
{
    if (!VDValue::replaced(m_text, text))
        return;
    setAccessibleName(text);
    forgetMeasures();
}

void WrappedTextLabel::setAlignment(Qt::Alignment alignment)
{
    if (!VDValue::replaced(m_alignment, alignment))
        return;
    update();
}

void WrappedTextLabel::forgetMeasures()
{
    m_paragraphs.clear();
    m_measured = false;
    updateGeometry();
    update();
}

const QList<WrappedTextLabel::Paragraph> &WrappedTextLabel::paragraphs() const
{
    if (m_measured)
        return m_paragraphs;
    m_measured = true;
    for (const QString &text : m_text.split(QLatin1Char('\n'))) {
        Paragraph paragraph{text, {}};
        // The paragraph shaped once, on one line; each word's edges read off it.
        QTextLayout layout(text, font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setLineWidth(kWrappedUnbrokenLineWidth);
        layout.endLayout();
        for (int at = 0; line.isValid() && at < text.size();) {
            if (text.at(at).isSpace()) {
                ++at;
                continue;
            }
            int end = at;
            while (end < text.size() && !text.at(end).isSpace())
                ++end;
            paragraph.words.append({at, end - at, line.cursorToX(at), line.cursorToX(end)});
            at = end;
        }
        m_paragraphs.append(paragraph);
    }
    return m_paragraphs;
}

template<class OnLine>
void WrappedTextLabel::forEachLine(int width, OnLine onLine) const
{
    for (const Paragraph &paragraph : paragraphs()) {
        if (paragraph.words.isEmpty()) {
            onLine(paragraph, nullptr, nullptr);
            continue;
        }
        const QList<Word> &words = paragraph.words;
        for (qsizetype first = 0; first < words.size();) {
            // As many words as fit from `first` on; `first` alone when even it is wider.
            qsizetype last = first;
            while (last + 1 < words.size() && qAbs(words[last + 1].right - words[first].left) <= width)
                ++last;
            onLine(paragraph, &words[first], &words[last]);
            first = last + 1;
        }
    }
}

QStringList WrappedTextLabel::linesAt(int width) const
{
    QStringList lines;
    forEachLine(width, [&](const Paragraph &paragraph, const Word *from, const Word *to) {
        lines.append(from ? paragraph.text.mid(from->from, to->from + to->length - from->from) : QString());
    });
    return lines;
}

int WrappedTextLabel::lineCount(int width) const
{
    int lines = 0;
    forEachLine(width, [&lines](const Paragraph &, const Word *, const Word *) { ++lines; });
    return lines;
}

int WrappedTextLabel::textHeight(int lines) const
{
    // As a word-wrapped label stacks its lines: each as high as the font, rounded up to whole
    // pixels, with the font's leading between them.
    const QFontMetricsF metrics(font());
    return qCeil(lines * qCeil(metrics.height()) + qMax(0, lines - 1) * metrics.leading());
}

int WrappedTextLabel::contentsWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return qMax(0, width - margins.left() - margins.right());
}

int WrappedTextLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return textHeight(lineCount(contentsWidth(width))) + margins.top() + margins.bottom();
}

QSize WrappedTextLabel::sizeHint() const
{
    // The text on as few lines as 80 average characters allow, as a word-wrapped label prefers.
    qreal natural = 0;
    for (const Paragraph &paragraph : paragraphs()) {
        if (!paragraph.words.isEmpty())
            natural = qMax(natural, qAbs(paragraph.words.last().right - paragraph.words.first().left));
    }
    const int width = qMin(qCeil(natural), 80 * QFontMetrics(font()).averageCharWidth());
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), textHeight(lineCount(width)) + margins.top() + margins.bottom()};
}

QSize WrappedTextLabel::minimumSizeHint() const
{
    // The widest word on one line.
    qreal widest = 0;
    for (const Paragraph &paragraph : paragraphs()) {
        for (const Word &word : paragraph.words)
            widest = qMax(widest, qAbs(word.right - word.left));
    }
    const QMargins margins = contentsMargins();
    return {qCeil(widest) + margins.left() + margins.right(), textHeight(1) + margins.top() + margins.bottom()};
}

void WrappedTextLabel::paintEvent(QPaintEvent *)
{
    // Drawn as a word-wrapped label draws: the text wrapped at the contents' width, where it
    // breaks into the lines measured above.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), m_alignment);
    painter.drawText(contentsRect(), int(aligned) | Qt::TextWordWrap, m_text);
}

void WrappedTextLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        forgetMeasures();
    else if (event->type() == QEvent::LayoutDirectionChange)
        update();
    QWidget::changeEvent(event);
}
