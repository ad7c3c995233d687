/*
 * Measures, lays out and paints a button made of a label, an optional icon and an optional
 * trailing widget. Setters store a value, then ask for a new layout and a repaint. The size hint
 * is built from contentSize, effectivePadding and minimumButtonSize, and then adds the trailing
 * widget. buttonRect and placeChildren divide the real width by the same trailing measure, and
 * paintContent uses the same content measure, so the sizes must change together. Subclasses supply
 * letter spacing and default density, and may replace the padding and minimum size.
 */
#include "widgets/base/buttons/vd_text_button.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/shaped_text_cache.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace {
// Minimum size before density is applied.
constexpr int kBaseMinWidth = 64;
constexpr int kBaseMinHeight = 40;
constexpr int kDefaultIconSize = 18;
constexpr int kIconGap = 8;
} // namespace

VDTextButton::VDTextButton(const QString &text, QWidget *parent) : VDButtonBase(parent)
{
    setText(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Subclass overrides of changeEvent do not run for this call, because the object is still a
    // VDTextButton at this point.
    setEnabled(false); // enabled exactly while an action is set
}

// When both are set, the icon is painted and the glyph is not. As in the setters below,
// updateGeometry makes the layout ask for the size again, and update repaints even if the size
// stays the same.
void VDTextButton::setIcon(const QIcon &icon)
{
    m_icon = icon;
    updateGeometry();
    update();
}
void VDTextButton::setIconGlyph(const QString &glyph)
{
    m_iconGlyph = glyph;
    updateGeometry();
    update();
}
void VDTextButton::setIconSize(std::optional<qreal> size)
{
    m_iconSize = size;
    updateGeometry();
    update();
}
void VDTextButton::setIconButtonSize(const VDIconButtonSize &size)
{
    setIconSize(size.icon);
    // A fixed size limits the widget whatever its size hint says, so padding and density no longer
    // decide its outer size.
    setFixedSize(size.button, size.button);
}
void VDTextButton::setFontSize(qreal size)
{
    m_fontSize = size;
    updateGeometry();
    update();
}
void VDTextButton::setFontWeight(std::optional<int> weight)
{
    m_fontWeight = weight;
    updateGeometry();
    update();
}
void VDTextButton::setPadding(std::optional<QMargins> padding)
{
    m_padding = padding;
    updateGeometry();
    update();
}
void VDTextButton::setVisualDensity(std::optional<VDVisualDensity> d)
{
    m_density = d;
    updateGeometry();
    update();
}
// Overrides the height in sizeHint, including that of a taller trailing widget; an empty value
// returns to the computed height.
void VDTextButton::setFixedButtonHeight(std::optional<int> h)
{
    m_fixedHeight = h;
    updateGeometry();
    update();
}

void VDTextButton::setTrailing(QWidget *trailing, qreal gap)
{
    // The button owns its trailing widget, so a replaced one is deleted, but only later, in case
    // it is still handling an event. Passing the same widget again keeps it, and null removes it.
    if (m_trailing && m_trailing != trailing)
        m_trailing->deleteLater();
    m_trailing = trailing;
    m_trailingGap = gap;
    if (trailing) {
        trailing->setParent(this);
        // setParent hides a widget, so it must be shown again.
        trailing->show();
    }
    updateGeometry();
    placeChildren();
    update();
}

void VDTextButton::setTrailingShown(bool shown)
{
    // isVisibleTo tells whether the widget would show if this button did, so the test also works
    // before the window is opened.
    if (!m_trailing || m_trailing->isVisibleTo(this) == shown)
        return;
    m_trailing->setVisible(shown);
    updateGeometry();
    placeChildren();
    // Called after the visibility has changed, because overrides read shownTrailing().
    trailingShownChanged();
    update();
}

QWidget *VDTextButton::shownTrailing() const
{
    return m_trailing && m_trailing->isVisibleTo(this) ? m_trailing.data() : nullptr;
}

void VDTextButton::setTooltipText(const QString &tooltip)
{
    m_tooltip = tooltip;
}

QFont VDTextButton::labelFont() const
{
    return VDKitPalette::font(m_fontSize, m_fontWeight.value_or(400), letterSpacing());
}

VDVisualDensity VDTextButton::effectiveDensity() const
{
    // A density that was set replaces the default in both directions; the two are not added.
    return m_density.value_or(defaultDensity());
}

QMargins VDTextButton::basePadding() const
{
    return m_padding.value_or(QMargins(12, 8, 12, 8));
}

QMargins VDTextButton::effectivePadding() const
{
    const QMargins base = basePadding();
    const VDVisualDensity d = effectiveDensity();
    // Horizontal density can only widen the padding, while vertical density can also shrink it.
    // With the default padding, density (1, -1) gives 16 at the sides and 4 above and below; (-4,
    // -1) leaves the sides at 12.
    const int dx = std::max(0, static_cast<int>(std::lround(d.horizontal * 4)));
    const int dy = static_cast<int>(std::lround(d.vertical * 4));
    return QMargins(std::max(0, base.left() + dx), std::max(0, base.top() + dy), std::max(0, base.right() + dx),
                    std::max(0, base.bottom() + dy));
}

// The extra space below lifts the centred text slightly. contentSize adds these insets and
// paintContent takes them off again, so the label keeps its measured width.
QMargins VDTextButton::labelInsets() const
{
    return QMargins(0, 0, 0, qFuzzyCompare(m_fontSize, 13.0) ? 2 : 1);
}

QSize VDTextButton::minimumButtonSize() const
{
    const VDVisualDensity d = effectiveDensity();
    return QSize(std::max(0, static_cast<int>(std::lround(kBaseMinWidth + d.horizontal * 4))),
                 std::max(0, static_cast<int>(std::lround(kBaseMinHeight + d.vertical * 4))));
}

QSize VDTextButton::contentSize() const
{
    const QFont font = labelFont();
    const QFontMetricsF fm(font);
    const bool hasIcon = !m_icon.isNull() || !m_iconGlyph.isEmpty();
    const qreal iconSide = m_iconSize.value_or(kDefaultIconSize);
    const QMargins inset = labelInsets();
    // The label's advance as its metrics give it, kept for the next layouts and paints of every
    // button with the same label.
    qreal w = text().isEmpty() ? 0 : ShapedTextCache::advance(font, text()) + inset.left() + inset.right();
    qreal h = text().isEmpty() ? 0 : fm.height() + inset.top() + inset.bottom();
    if (hasIcon) {
        // The gap counts only between an icon and a text. A label of 50.3 with an 18 icon gives
        // 76.3, rounded up to 77 so that the text is not cut; the icon alone gives 18.
        w += iconSide + (text().isEmpty() ? 0 : kIconGap);
        h = std::max(h, iconSide);
    }
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
}

QSize VDTextButton::buttonSizeHint() const
{
    const QMargins pad = effectivePadding();
    const QSize content = contentSize();
    const QSize min = minimumButtonSize();
    // The minimum covers the whole button including padding: content of 77 with 16 at each side
    // gives 109, while an icon of 18 gives 50 and is raised to a minimum of 68.
    return QSize(std::max(min.width(), pad.left() + content.width() + pad.right()),
                 std::max(min.height(), pad.top() + content.height() + pad.bottom()));
}

QSize VDTextButton::sizeHint() const
{
    QSize size = buttonSizeHint();
    if (QWidget *shown = shownTrailing()) {
        const QSize t = shown->sizeHint();
        // The gap is rounded up here just as in buttonRect, so a button of 109 with a trailing
        // widget of 18 asks for 128 and gets its 109 back.
        size.setWidth(size.width() + static_cast<int>(std::ceil(m_trailingGap)) + t.width());
        size.setHeight(std::max(size.height(), t.height()));
    }
    if (m_fixedHeight)
        size.setHeight(*m_fixedHeight);
    return size;
}

QRect VDTextButton::buttonRect() const
{
    if (!shownTrailing())
        return rect();
    const int trailingWidth = m_trailing->sizeHint().width() + static_cast<int>(std::ceil(m_trailingGap));
    // Spare or missing width falls on the button part, since the trailing widget keeps its hinted
    // width; the clamp avoids a negative width in a very narrow widget.
    const int w = std::max(0, width() - trailingWidth);
    if (layoutDirection() == Qt::RightToLeft)
        return QRect(width() - w, 0, w, height());
    return QRect(0, 0, w, height());
}

void VDTextButton::placeChildren()
{
    if (!m_trailing)
        return;
    const int tw = m_trailing->sizeHint().width();
    // Flush with the end edge, which is the left one in right-to-left layouts; the gap is what
    // remains beside it.
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : width() - tw;
    m_trailing->setGeometry(x, 0, tw, height());
}

bool VDTextButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // Only over the button itself; an empty tooltip never shows.
        if (!m_tooltip.isEmpty())
            PlainLabel::showToolTip(mapToGlobal(buttonRect().bottomLeft()), m_tooltip, this);
        else
            QToolTip::hideText();
        // Handled even without a text, so the event does not go on to a parent that might show its
        // own tooltip.
        return true;
    }
    return VDButtonBase::event(event);
}

void VDTextButton::paintContent(QPainter &p, const QRect &rect, const VDButtonLook &look)
{
    const QMargins pad = effectivePadding();
    const QRect inner = rect.marginsRemoved(pad);
    const QSize content = contentSize();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Content wider than the space starts at the inner left edge instead of running out over the
    // padding.
    int x = inner.left() + std::max(0, (inner.width() - content.width()) / 2);
    const bool hasIcon = !m_icon.isNull() || !m_iconGlyph.isEmpty();
    const int iconSide = static_cast<int>(m_iconSize.value_or(kDefaultIconSize));
    QRect iconRect, textRect;
    const int textWidth = content.width() - (hasIcon ? iconSide + (text().isEmpty() ? 0 : kIconGap) : 0);
    if (hasIcon) {
        // With x at 16, content of 77 and an 18 icon, left to right puts the icon at 16 and the
        // text at 42. Right to left puts the text at 16 and the icon at 75, with the same gap of
        // 8.
        const int iconX = rtl ? x + content.width() - iconSide : x;
        // The + 1 makes up for center() rounding down on even heights: in a square of 36 without
        // padding, a glyph of 28 gets 17 - 14 + 1 = 4, leaving 4 on both sides.
        iconRect = QRect(iconX, inner.center().y() - iconSide / 2 + 1, iconSide, iconSide);
        if (!rtl)
            x += iconSide + kIconGap;
    }
    textRect = QRect(x, inner.top(), textWidth, inner.height()).marginsRemoved(labelInsets());
    if (!m_icon.isNull())
        m_icon.paint(&p, iconRect);
    else if (!m_iconGlyph.isEmpty()) {
        p.setFont(VDKitPalette::iconFont(iconSide));
        // A glyph without an icon colour of its own (the flat button's default) takes the text's:
        // drawn in the transparent default, an icon-only button would show nothing at all.
        p.setPen(look.icon.alpha() > 0 ? look.icon : look.foreground);
        p.drawText(iconRect, Qt::AlignCenter, m_iconGlyph);
    }
    if (!text().isEmpty()) {
        QFont f = labelFont();
        f.setUnderline(false);
        p.setFont(f);
        p.setPen(look.foreground);
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextSingleLine, text());
        if (look.underline) {
            // The underline is drawn by hand because the look gives it its own colour and width,
            // which the font's underline cannot take. It spans the measured text, centred like the
            // text itself.
            const QFontMetricsF fm(f);
            const qreal w = fm.horizontalAdvance(text());
            const qreal y = textRect.center().y() + fm.ascent() / 2.0 + 2;
            const qreal left = textRect.center().x() - w / 2.0;
            p.setPen(QPen(look.underlineColor, look.underlineWidth));
            p.drawLine(QPointF(left, y), QPointF(left + w, y));
        }
    }
}
