#include "plain_label.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QToolTip>
#include <QVariant>

#include <optional>

namespace {

// Puts a label's leading or trailing alignment on the side its layout direction gives. A plain
// text label otherwise takes that side from the script its text starts with, so a Latin name in a
// right-to-left form, or an Arabic one in a left-to-right form, sits at the wrong edge. The side
// is made absolute for the label to draw, and placed again when the direction changes; an
// absolute, centred or justified alignment that the caller sets stays as it is.
// Marks a label that has its keeper.
constexpr char edgeKeptProperty[] = "vtxLabelEdgeKept";

class LabelEdgeKeeper final : public QObject {
public:
    explicit LabelEdgeKeeper(QLabel *label) : QObject(label), m_label(label)
    {
        label->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_label)
            return false;
        switch (event->type()) {
        case QEvent::LayoutDirectionChange:
        case QEvent::Polish:
        case QEvent::Show:
        // An alignment set since the last look is seen before the label draws with it.
        case QEvent::Paint: place(); break;
        default: break;
        }
        return false;
    }

private:
    void place()
    {
        const Qt::Alignment current = m_label->alignment();
        if (current != m_placed) {
            // Set by the caller: kept unless it names the leading or the trailing edge.
            const Qt::Alignment horizontal = current & Qt::AlignHorizontal_Mask;
            if (horizontal != Qt::AlignLeading && horizontal != Qt::AlignTrailing) {
                m_placed.reset();
                return;
            }
            m_edge = horizontal;
        }
        const Qt::Alignment placed =
            (current & ~Qt::AlignHorizontal_Mask) | QStyle::visualAlignment(m_label->layoutDirection(), m_edge);
        m_placed = placed;
        if (placed != current)
            m_label->setAlignment(placed);
    }

    QLabel *m_label;
    Qt::Alignment m_edge = Qt::AlignLeading;
    // The alignment this keeper gave the label last; another one was set since.
    std::optional<Qt::Alignment> m_placed;
};

} // namespace

QLabel *PlainLabel::make(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    keepPlain(label);
    label->setText(text);
    return label;
}

QLabel *PlainLabel::make(QWidget *parent)
{
    return make(QString(), parent);
}

void PlainLabel::keepPlain(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    label->setOpenExternalLinks(false);
    if (!label->property(edgeKeptProperty).toBool()) {
        label->setProperty(edgeKeptProperty, true);
        new LabelEdgeKeeper(label);
    }
}

QString PlainLabel::toolTip(const QString &text)
{
    // A tooltip decides by itself whether its text is markup; text with a tag or an entity goes
    // as an escaped document, which shows it exactly as typed.
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('&')))
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString PlainLabel::richToolTip(const QString &html)
{
    if (html.isEmpty())
        return html;
    return QStringLiteral("<qt>") + html + QStringLiteral("</qt>");
}

void PlainLabel::showToolTip(const QPoint &globalPos, const QString &text, QWidget *widget)
{
    QToolTip::showText(globalPos, toolTip(text), widget);
}

void PlainLabel::showRichToolTip(const QPoint &globalPos, const QString &html, QWidget *widget)
{
    QToolTip::showText(globalPos, richToolTip(html), widget);
}
