/*
 * Lays out a fixed-width column with a painted picture box on top and two centred labels below it.
 * The constructor moves the tap callback into the picture box, whose base class is the click area,
 * so the tile itself handles no mouse events. At each paint the picture box draws either the image
 * loaded from its path or a gradient with the glyph over it, and both branches share one rounded
 * outline.
 */
#include "welcome_page_row_tile.h"

#include "presentations/root/root_shell_style.h"
#include "widgets/base/drawing_stamp.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shaped_text_cache.h"
#include "widgets/base/shared/shell_styles.h"
#include "widgets/base/vd_click_area.h"
#include "widgets/base/wrapped_text_label.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace ShellStyles;

namespace {

// The picture box, fitted to the height, corners of 14.
class TilePicture final : public VDClickArea {
public:
    TilePicture(const QString &imagePath, const QString &glyph, std::function<void()> onTap, QWidget *parent)
        : VDClickArea(std::move(onTap), parent), m_image(imagePath), m_glyph(glyph)
    {
        setFixedSize(RootShellStyle::defaults().tilePicture);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A path from which no picture loads leaves a null pixmap, and painting then falls through
        // to the gradient and the glyph.
        if (!m_image.isNull()) {
            painter.setClipPath(roundedBox(QRectF(rect())));
            // The height sets the scale, so the width can differ from the box. A 400 by 200
            // picture in a box 160 wide and 100 high becomes 200 by 100 and is drawn at x = (160 -
            // 200) / 2 = -20; the clip then cuts 20 off each side. A narrower picture gets a
            // positive x and stays centred.
            const QPixmap fitted = m_image.scaledToHeight(height(), Qt::SmoothTransformation);
            painter.drawPixmap((width() - fitted.width()) / 2, 0, fitted);
            return;
        }
        // The rounded fill kept from one paint to the next (the window drawn ahead of its showing
        // draws it first), and the glyph in the middle, clear of the corners, from a kept line.
        const QColor from = withOpacity(accentColor(), 0.16);
        const QColor to = withOpacity(darkBlueColor(), 0.22);
        m_fill.paint(&painter, QRectF(rect()), QVariantList{from, to}, [&](QPainter *p, const QRectF &box) {
            const QPainterPath clip = roundedBox(box);
            p->setClipPath(clip);
            // The gradient ends are taken from the box handed in, so the fill runs from corner to
            // corner whatever size the style sets.
            QLinearGradient fill(box.topLeft(), box.bottomRight());
            fill.setColorAt(0, from);
            fill.setColorAt(1, to);
            p->fillPath(clip, fill);
        });
        painter.setPen(darkBlueColor());
        painter.setFont(iconFont(Looks::tileGlyphSize));
        ShapedTextCache::drawText(&painter, QRectF(rect()), Qt::AlignCenter, m_glyph);
    }

private:
    static QPainterPath roundedBox(const QRectF &box)
    {
        QPainterPath path;
        path.addRoundedRect(box, 14, 14);
        return path;
    }

    QPixmap m_image;
    QString m_glyph;
    DrawingStamp m_fill;
};

} // namespace

WelcomePageRowTile::WelcomePageRowTile(const QString &title, const QString &subtitle, const QString &imagePath,
                                       const QString &glyph, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomePageRowTile"));
    const RootShellStyle &sizes = RootShellStyle::defaults();
    setFixedWidth(sizes.tileWidth);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    // The callback is moved away here, so onTap must not be used further down. The tile is the
    // parent and deletes the picture box with itself.
    m_picture = new TilePicture(imagePath, glyph, std::move(onTap), this);
    m_picture->setObjectName(QStringLiteral("tilePicture"));
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addSpacing(sizes.tilePictureGap);
    auto *heading = PlainLabel::make(title, this);
    heading->setObjectName(QStringLiteral("tileTitle"));
    heading->setAlignment(Qt::AlignCenter);
    // Colour and font go into one sheet because a second setStyleSheet call would replace the
    // first.
    heading->setStyleSheet(QStringLiteral("color: %1; %2").arg(css(textColor()), fontCss(Looks::tileTitle)));
    column->addWidget(heading);
    auto *description = new WrappedTextLabel(subtitle, this);
    description->setAlignment(Qt::AlignCenter);
    description->setStyleSheet(
        QStringLiteral("color: %1; %2").arg(css(mutedTextColor()), fontCss(Looks::tileDescription)));
    column->addWidget(description);
}
