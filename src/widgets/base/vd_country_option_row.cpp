/*
 * Paints one option row by hand: a hover or press tint, then the flag, then the name cut to the
 * width left over. The constructor loads the flag once, so painting only reads the pixmap.
 * Positions are worked out left to right and then mirrored for right-to-left layouts.
 */
#include "vd_country_option_row.h"

#include "constants/app_styles.h"
#include "shared/vd_kit_palette.h"
#include "vd_country_flag_viewer_widget.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int flagWidth = 27;
constexpr int flagHeight = 20;
constexpr int rowHeight = 36;
constexpr qreal fontSize = 15;
} // namespace

VDCountryOptionRow::VDCountryOptionRow(const QString &name, std::optional<QString> flagCode, QWidget *parent)
    : QAbstractButton(parent), m_hasFlag(flagCode.has_value())
{
    setText(name);
    // Taking the focus on a press would make the selector's field lose it and hide the panel
    // before the release could count as a click.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    if (flagCode) {
        if (const auto path = VDCountryFlagViewerWidget::flagAssetPath(*flagCode))
            m_flag = QPixmap(*path);
    }
}

QSize VDCountryOptionRow::sizeHint() const
{
    return {200, rowHeight};
}

void VDCountryOptionRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setLayoutDirection(layoutDirection());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (isDown() || m_hover->isOn()) {
        VDKitPainters::fillRoundedRect(painter, box, 9,
                                       AppColors::withOpacity(styles().colors().textColor, isDown() ? 0.075 : 0.05));
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    qreal start = 8;
    if (m_hasFlag) {
        QRectF flag(start, (box.height() - flagHeight) / 2.0, flagWidth, flagHeight);
        // At width 200 a flag from 8 to 35 moves to 165, so it ends 8 short of the right edge.
        if (rtl)
            flag.moveLeft(box.width() - flag.right());
        QPainterPath clip;
        // A code was given but no picture came of it: the block keeps the flag's place, so names
        // stay aligned.
        if (m_flag.isNull()) {
            VDKitPainters::fillRoundedRect(painter, flag, 6, styles().colors().mutedTextColor);
        } else {
            // Without the restore the name would be clipped to the flag's box.
            painter.save();
            clip.addRoundedRect(flag, 4, 4);
            painter.setClipPath(clip);
            painter.drawPixmap(flag, m_flag, QRectF(m_flag.rect()));
            painter.restore();
        }
        start += flagWidth + 10;
    }
    QRectF label(start, 0, box.width() - start - 8, box.height());
    if (rtl)
        label.moveLeft(box.width() - label.right());
    painter.setPen(styles().colors().textColor);
    painter.setFont(VDKitPalette::font(fontSize, 500));
    const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, static_cast<int>(label.width()));
    // AlignAbsolute keeps left and right literal; the painter's right-to-left direction would
    // otherwise swap them again.
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);
}
