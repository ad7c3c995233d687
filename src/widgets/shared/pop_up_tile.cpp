#include "pop_up_tile.h"

#include "presentations/root/shell_styles.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

using namespace ShellStyles;

PopUpTile::PopUpTile(std::function<void(const QVariant &)> onTap, Options options, QWidget *parent)
    : QAbstractButton(parent), m_onTap(std::move(onTap)), m_options(std::move(options))
{
    Q_ASSERT(m_onTap);
    setObjectName(QStringLiteral("PopUpTile"));
    setCursor(Qt::PointingHandCursor);
    setText(caption());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap(m_options.value);
    });
}

QString PopUpTile::caption() const
{
    if (m_options.title)
        return *m_options.title;
    if (!m_options.richTitle.isEmpty()) {
        QTextDocument doc;
        doc.setHtml(m_options.richTitle);
        return doc.toPlainText();
    }
    return {};
}

QSize PopUpTile::sizeHint() const
{
    QFont f = font();
    f.setPixelSize(m_options.fontSize);
    const QFontMetrics fm(f);
    int width = 24 + fm.horizontalAdvance(text()) + 4;
    if (!m_options.iconGlyph.isEmpty())
        width += m_options.iconSize + 6;
    if (!m_options.trailing.isEmpty())
        width += 26 + fm.horizontalAdvance(m_options.trailing);
    return {width, std::max(fm.height(), m_options.iconSize) + 16};
}

QColor PopUpTile::fillColor() const
{
    if (!m_options.isSelected)
        return Qt::transparent;
    return m_options.selectedColor.value_or(selectedColor());
}

QColor PopUpTile::washColor(bool pressed, bool hovered) const
{
    if (pressed)
        return m_options.overlayColor.value_or(withOpacity(textColor(), 0.075));
    if (hovered)
        return m_options.overlayColor.value_or(withOpacity(textColor(), 0.05));
    return Qt::transparent;
}

QColor PopUpTile::captionColor(bool hovered) const
{
    const QColor standard = withOpacity(textColor(), 0.8);
    return hovered ? m_options.hoverColor.value_or(standard) : m_options.textColor.value_or(standard);
}

QColor PopUpTile::iconColorFor(bool hovered) const
{
    const QColor standard = withOpacity(textColor(), 0.8);
    return hovered ? m_options.hoverColor.value_or(standard) : m_options.iconColor.value_or(standard);
}

void PopUpTile::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PopUpTile::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PopUpTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 9, 9);
    const bool hovered = m_hovered || hasFocus();
    painter.fillPath(shape, fillColor());
    painter.fillPath(shape, washColor(isDown(), hovered));

    int x = 12;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto place = [&](int w) {
        const QRect r(rtl ? width() - x - w : x, 0, w, height());
        x += w;
        return r;
    };
    if (!m_options.iconGlyph.isEmpty()) {
        painter.setPen(iconColorFor(m_hovered));
        painter.setFont(iconFont(m_options.iconSize));
        painter.drawText(place(m_options.iconSize), Qt::AlignCenter, m_options.iconGlyph);
        x += 6;
    }
    QFont f = font();
    f.setPixelSize(m_options.fontSize);
    f.setWeight(QFont::Medium);
    painter.setFont(f);
    painter.setPen(captionColor(m_hovered));
    const int trailingWidth =
        m_options.trailing.isEmpty() ? 0 : 26 + QFontMetrics(f).horizontalAdvance(m_options.trailing);
    const int captionWidth = std::max(0, width() - x - 12 - 4 - trailingWidth);
    painter.drawText(place(captionWidth), Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), text());
    if (!m_options.trailing.isEmpty()) {
        x += 4 + 26;
        painter.drawText(place(trailingWidth - 26), Qt::AlignVCenter | Qt::AlignLeading, m_options.trailing);
    }
}
