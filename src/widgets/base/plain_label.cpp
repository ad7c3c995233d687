#include "plain_label.h"

#include <QLabel>
#include <QToolTip>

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
