/*
 * Paints a clickable menu row by hand from an Options value. caption() reduces the title or rich
 * title to the button's plain text, which sizeHint measures and paintEvent draws. While painting,
 * a running offset hands out the icon, caption and trailing slots and mirrors them for
 * right-to-left layouts, and the colour methods are asked for the current state. The widths added
 * up in sizeHint must match the steps taken in paintEvent, or captions lose room.
 */
#include "pop_up_tile.h"

#include "functions/build_highlighted_text.h"
#include "widgets/base/shared/shell_styles.h"
#include "widgets/base/shared/vd_value.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

using namespace ShellStyles;

namespace {
constexpr int kSidePadding = 12;
constexpr int kPopUpIconGap = 6;
constexpr int kLabelGap = 4;
constexpr int kPopUpTrailingGap = 26;
} // namespace

PopUpTile::PopUpTile(std::function<void(const QVariant &)> onTap, Options options, QWidget *parent)
    : QAbstractButton(parent), m_onTap(std::move(onTap)), m_options(std::move(options))
{
    m_hover = new VDHoverFlag(this, [this](bool on) { emit hoverChanged(on); });
    Q_ASSERT(m_onTap);
    setObjectName(QStringLiteral("PopUpTile"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setText(caption());
    // The assertion above vanishes in release builds, so the callback is tested again here. The
    // value is read at click time, so a click after setOptions sends the new one.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap(m_options.value);
    });
}

// A title that is set wins even when it is empty. A rich title goes through a QTextDocument so
// that its markup is neither measured nor shown: "<b>Ann</b>" gives "Ann".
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
    // Measured in the weight the caption is drawn in: a lighter one left long captions clipped.
    QFont f = font();
    f.setPixelSize(m_options.fontSize);
    f.setWeight(QFont::Medium);
    const QFontMetrics fm(f);
    // A caption 100 wide needs 24 + 100 + 4 = 128. A 20 wide icon slot brings that to 154, and a
    // trailing text 40 wide to 220.
    int width = 2 * kSidePadding + fm.horizontalAdvance(text()) + kLabelGap;
    if (hasIcon())
        width += iconSlot() + kPopUpIconGap;
    if (!m_options.trailing.isEmpty())
        width += kPopUpTrailingGap + fm.horizontalAdvance(m_options.trailing);
    return {width, std::max(fm.height(), m_options.iconSize) + 16};
}

void PopUpTile::setOptions(const Options &options)
{
    m_options = options;
    // The button text is a derived copy of the caption, so it has to be refreshed before the new
    // size hint and the repaint, which both read text().
    setText(caption());
    updateGeometry();
    update();
}

void PopUpTile::setHighlighted(bool highlighted)
{
    // The helper stores the new value as well as reporting whether it differed, so setting the
    // same state twice causes no second repaint.
    if (!VDValue::replaced(m_highlighted, highlighted))
        return;
    update();
}

QColor PopUpTile::fillColor() const
{
    if (!m_options.isSelected)
        return Qt::transparent;
    return m_options.selectedColor.value_or(selectedColor());
}

// Pressed is tested before hovered, as a pressed tile is usually hovered too. An overlayColor
// replaces both washes, so the two states then look the same.
QColor PopUpTile::washColor(bool pressed, bool hovered) const
{
    if (pressed)
        return m_options.overlayColor.value_or(withOpacity(textColor(), 0.075));
    if (hovered)
        return m_options.overlayColor.value_or(withOpacity(textColor(), 0.05));
    return Qt::transparent;
}

QColor PopUpTile::foregroundFor(bool hovered, const std::optional<QColor> &resting) const
{
    if (!isEnabled())
        return withOpacity(mutedTextColor(), 0.4);
    const QColor standard = withOpacity(textColor(), 0.8);
    if (hovered && m_options.hoverColor)
        return *m_options.hoverColor;
    return resting.value_or(standard);
}

QColor PopUpTile::captionColor(bool hovered) const
{
    return foregroundFor(hovered, m_options.textColor);
}

QColor PopUpTile::iconColorFor(bool hovered) const
{
    return foregroundFor(hovered, m_options.iconColor);
}

void PopUpTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setLayoutDirection(layoutDirection());
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 9, 9);
    // Pointer, list highlight and keyboard focus share one look, and a disabled tile shows none of
    // them.
    const bool hovered = isEnabled() && (m_hover->isOn() || m_highlighted || hasFocus());
    // The wash goes over the selection fill, so a selected tile can still show hover and press.
    painter.fillPath(shape, fillColor());
    painter.fillPath(shape, washColor(isDown(), hovered));

    int x = kSidePadding;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Hands out the next full-height slot and moves the offset past it. In a tile 220 wide, a slot
    // of 20 at offset 12 starts at 12, or at 220 - 12 - 20 = 188 in right-to-left.
    auto place = [&](int w) {
        const QRect r(rtl ? width() - x - w : x, 0, w, height());
        x += w;
        return r;
    };
    if (hasIcon()) {
        const QRect slot = place(iconSlot());
        const QColor iconColor = iconColorFor(hovered);
        if (m_options.paintIcon) {
            const int s = m_options.iconSize;
            // The icon sits at the leading edge of a wider slot, leaving the spare room towards
            // the caption. QRect::right() is the last pixel inside the rectangle, hence the + 1.
            const QRectF iconRect(rtl ? slot.right() + 1 - s : slot.left(), slot.top() + (slot.height() - s) / 2.0, s,
                                  s);
            m_options.paintIcon(painter, iconRect, iconColor);
        } else {
            painter.setPen(iconColor);
            painter.setFont(iconFont(m_options.iconSize));
            painter.drawText(slot, Qt::AlignCenter, m_options.iconGlyph);
        }
        x += kPopUpIconGap;
    }
    QFont f = font();
    f.setPixelSize(m_options.fontSize);
    f.setWeight(QFont::Medium);
    painter.setFont(f);
    const QColor caption = captionColor(hovered);
    painter.setPen(caption);
    const int trailingWidth =
        m_options.trailing.isEmpty() ? 0 : kPopUpTrailingGap + QFontMetrics(f).horizontalAdvance(m_options.trailing);
    // What the other parts leave over: in the 220 wide tile measured in sizeHint, 220 - 38 - 12 -
    // 4 - 66 gives back the caption's 100. The clamp keeps the width from going negative in a
    // narrow tile.
    const int captionWidth = std::max(0, width() - x - kSidePadding - kLabelGap - trailingWidth);
    const QRect captionRect = place(captionWidth);
    // A query that is not blank takes precedence and marks the plain text(), so a rich title loses
    // its own markup while a search is shown.
    if (!m_options.highlightQuery.trimmed().isEmpty() || (!m_options.title && !m_options.richTitle.isEmpty())) {
        // Rich title: the marked spans of the query, or the given rich text.
        QTextDocument doc;
        doc.setDefaultFont(f);
        // QTextDocument has a margin by default, which would shift this caption against those
        // drawn by drawText.
        doc.setDocumentMargin(0);
        doc.setHtml(m_options.highlightQuery.trimmed().isEmpty()
                        ? m_options.richTitle
                        : highlightedTextHtml(buildHighlightedText(text(), m_options.highlightQuery)));
        QTextOption option = doc.defaultTextOption();
        option.setTextDirection(layoutDirection());
        option.setAlignment(Qt::AlignLeading);
        doc.setDefaultTextOption(option);
        // The width must be set before size() is read below, since wrapping decides the height
        // used for centring.
        doc.setTextWidth(captionRect.width());
        painter.save();
        painter.translate(captionRect.left(), captionRect.top() + (captionRect.height() - doc.size().height()) / 2);
        QAbstractTextDocumentLayout::PaintContext context;
        // The document layout takes its default text colour from this palette, not from the
        // painter's pen. The clip is in the document's own coordinates, as the painter has already
        // been translated.
        context.palette.setColor(QPalette::Text, caption);
        context.clip = QRectF(0, 0, captionRect.width(), captionRect.height());
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
    } else {
        // The side is already chosen from rtl; AlignAbsolute stops the right-to-left painter from
        // swapping it again.
        painter.drawText(captionRect, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                         text());
    }
    if (!m_options.trailing.isEmpty()) {
        x += kLabelGap + kPopUpTrailingGap;
        // A shortcut caption ("Ctrl+,") reads left to right in either language; its box is as wide
        // as the text, so it starts the box.
        painter.drawText(place(trailingWidth - kPopUpTrailingGap),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute | Qt::TextForceLeftToRight,
                         m_options.trailing);
    }
}

QStringList PopUpTile::titlesOf(const QList<PopUpTile *> &entries)
{
    QStringList titles;
    for (PopUpTile *tile : entries)
        titles.append(tile->options().title.value_or(QString()));
    return titles;
}

// An entry without a title never matches, not even an empty search text, because an empty optional
// differs from every string. The entries must not be null.
PopUpTile *PopUpTile::withTitle(const QList<PopUpTile *> &entries, const QString &title)
{
    for (PopUpTile *tile : entries)
        if (tile->options().title == title)
            return tile;
    return nullptr;
}
