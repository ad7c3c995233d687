/*
 * Draws a clickable arrow and caption that take a pressed, hovered or focused look, and runs a
 * callback on click. Measuring and painting share one set of unscaled distances: the size hint
 * multiplies them by the scale, while painting scales the painter, so a change to one must be
 * matched in the other.
 */
#include "app_bar_back_button.h"

#include "constants/app_type_scale.h"
#include "l10n/app_localizations.h"
#include "widgets/base/shared/shell_styles.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QPainter>

using namespace ShellStyles;

AppBarBackButton::AppBarBackButton(const QString &title, std::function<void()> onPressed, double scale, QWidget *parent)
    : QAbstractButton(parent), m_scale(scale)
{
    setObjectName(QStringLiteral("AppBarBackButton"));
    setText(title);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

bool AppBarBackButton::arrowTurned()
{
    return AppLocalizations::textDirectionFor(AppLocalizations::currentLanguageCode()) == Qt::RightToLeft;
}

QSize AppBarBackButton::sizeHint() const
{
    QFont f = font();
    f.setPixelSize(AppTypeScale::sectionTitle);
    // Margin, arrow, gap, caption, margin: a caption 60 wide gives 111, and at scale 1.5 the hint
    // is 167 by 60.
    const int w = 12 + 21 + 6 + QFontMetrics(f).horizontalAdvance(text()) + 12;
    return QSize(qRound(w * m_scale), qRound(40 * m_scale));
}

void AppBarBackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_scale, m_scale);
    // Dividing by the scale gives the widget's size in the painter's units, so the box still fills
    // the whole widget.
    const QRectF box(0, 0, width() / m_scale, height() / m_scale);
    const bool active = m_hover->isOn() || hasFocus();
    QColor wash = Qt::transparent;
    if (isDown())
        wash = withOpacity(accentColor(), 0.05);
    else if (active)
        wash = withOpacity(mutedTextColor(), 0.1);
    VDKitPainters::fillRoundedRect(painter, box, 8, wash);
    const QColor ink = active ? accentColor() : textColor();
    painter.setPen(ink);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF arrow(rtl ? box.width() - 12 - 21 : 12, 0, 21, box.height());
    // The saved state keeps the icon font and the half turn from reaching the caption; the pen,
    // set earlier, serves both.
    painter.save();
    painter.setFont(iconFont(21));
    if (arrowTurned()) {
        painter.translate(arrow.center());
        painter.rotate(180);
        painter.translate(-arrow.center());
    }
    painter.drawText(arrow, Qt::AlignCenter, Icons::back());
    painter.restore();
    QFont f = font();
    f.setPixelSize(AppTypeScale::sectionTitle);
    painter.setFont(f);
    // At width 111, left to right, the caption starts at 39 and gets 60, as the size hint
    // reserved.
    const QRectF caption = rtl ? QRectF(12, 0, arrow.left() - 6 - 12, box.height() - 3)
                               : QRectF(arrow.right() + 6, 0, box.width() - arrow.right() - 6 - 12, box.height() - 3);
    painter.drawText(caption, Qt::AlignVCenter | Qt::AlignLeading, text());
}
