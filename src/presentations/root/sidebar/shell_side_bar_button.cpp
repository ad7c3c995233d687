#include "shell_side_bar_button.h"

#include "presentations/root/root_shell_style.h"
#include "widgets/base/shaped_text_cache.h"
#include "widgets/base/shared/shell_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/shared/vd_value.h"

#include <QPainter>
#include <QPainterPath>

using namespace ShellStyles;

namespace {
constexpr int kMaxLabelLines = 2;

// Whether a label of these bounds, set in that font, shows whole in the button's label room.
bool sideBarLabelFits(const QRect &bounds, const QFont &font)
{
    return bounds.width()
               <= RootShellStyle::defaults().sideBarButtonWidth - 2 * RootShellStyle::defaults().sideBarLabelInset
           && bounds.height() <= QFontMetrics(font).lineSpacing() * kMaxLabelLines;
}
} // namespace

ShellSideBarButton::ShellSideBarButton(const QString &glyph, const QString &label, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShellSideBarButton::setSelected(bool selected)
{
    if (!VDValue::replaced(m_selected, selected))
        return;
    update();
}

ShellSideBarButton::LabelLook ShellSideBarButton::measureLabelLook() const
{
    // 12 px wrapped at words; smaller for a long word that would not fit the width; at last a
    // word broken where the line ends (bestellingsmatriks). Measured in the selected weight, the
    // wider of the two looks.
    auto fits = [this](const QFont &measured, int flags) {
        return sideBarLabelFits(labelBounds(measured, flags), measured);
    };
    LabelLook look{font(), int(Qt::TextWordWrap)};
    look.font.setWeight(QFont::Weight(Looks::sideBarLabel.weight));
    for (const int size : {Looks::sideBarLabel.pixelSize, 11, 10}) {
        look.font.setPixelSize(size);
        if (fits(look.font, look.flags))
            break;
    }
    if (!fits(look.font, look.flags)) {
        look.font.setPixelSize(AppTypeScale::badge);
        look.flags = Qt::TextWrapAnywhere;
    }
    return look;
}

const ShellSideBarButton::LabelFit &ShellSideBarButton::labelFit() const
{
    // Measured once for each text and font: the layout and every paint ask for it.
    if (!m_labelFit || m_labelFit->text != text() || m_labelFit->font != font()) {
        LabelFit fit{text(), font(), measureLabelLook(), {}, false};
        fit.bounds = labelBounds(fit.look.font, fit.look.flags);
        fit.complete = sideBarLabelFits(fit.bounds, fit.look.font);
        m_labelFit = std::move(fit);
    }
    return *m_labelFit;
}

QRect ShellSideBarButton::labelBounds(const QFont &font, int flags) const
{
    // A label of up to two lines.
    const QFontMetrics metrics(font);
    const QRect room(0, 0,
                     RootShellStyle::defaults().sideBarButtonWidth - 2 * RootShellStyle::defaults().sideBarLabelInset,
                     metrics.lineSpacing() * kMaxLabelLines);
    return metrics.boundingRect(room, Qt::AlignHCenter | flags, text());
}

bool ShellSideBarButton::isLabelComplete() const
{
    return labelFit().complete;
}

QSize ShellSideBarButton::sizeHint() const
{
    const LabelFit &fit = labelFit();
    const int spacing = qMax(1, QFontMetrics(fit.look.font).lineSpacing());
    const int lines = qBound(1, fit.bounds.height() / spacing, kMaxLabelLines);
    const RootShellStyle &sizes = RootShellStyle::defaults();
    return {sizes.sideBarButtonWidth,
            qMax(sizes.sideBarButtonMinHeight, sizes.sideBarLabelTop() + lines * spacing + sizes.sideBarBottomPadding)};
}

void ShellSideBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Qt::transparent;
    if (m_selected)
        fill = withOpacity(accentColor(), 0.12);
    else if (isDown())
        fill = withOpacity(textColor(), 0.075);
    else if (m_hover->isOn())
        fill = withOpacity(textColor(), 0.05);
    if (fill.alpha() > 0) {
        // Kept from one paint to the next: the first paint copies the fill that the window drawn
        // ahead of its showing drew, where its many antialiased spans went to the painting threads
        // and the paint waited for them.
        m_fill.paint(&painter, QRectF(rect()), fill, [fill](QPainter *p, const QRectF &area) {
            QPainterPath path;
            const qreal radius = RootShellStyle::defaults().sideBarButtonRadius;
            path.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
            p->fillPath(path, fill);
        });
    }
    const QColor ink = m_selected ? accentColor() : textColor();
    painter.setPen(ink);
    painter.setFont(iconFont(Looks::sideBarGlyphSize));
    const RootShellStyle &sizes = RootShellStyle::defaults();
    // Drawn from lines shaped once: the window drawn ahead of its showing shaped them already.
    ShapedTextCache::drawText(&painter, QRectF(0, sizes.sideBarGlyphTop, width(), sizes.sideBarGlyphHeight),
                              Qt::AlignCenter, m_glyph);
    const LabelLook &look = labelFit().look;
    QFont label = look.font;
    label.setWeight(m_selected ? QFont::Weight(Looks::sideBarLabel.weight) : QFont::Normal);
    painter.setFont(label);
    const QRect room(sizes.sideBarLabelInset, sizes.sideBarLabelTop(), width() - 2 * sizes.sideBarLabelInset,
                     height() - sizes.sideBarLabelTop() - sizes.sideBarBottomPadding / 2);
    if (isLabelComplete()) {
        ShapedTextCache::drawText(&painter, room, Qt::AlignHCenter | Qt::AlignTop | look.flags, text());
    } else {
        // Longer than two lines: one line, cut with an ellipsis.
        const QString elided = QFontMetrics(label).elidedText(text(), Qt::ElideRight, room.width());
        painter.drawText(room, Qt::AlignHCenter | Qt::AlignTop, elided);
    }
}
