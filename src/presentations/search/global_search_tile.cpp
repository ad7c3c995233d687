/*
 * Turns hover, press and release into a tint and a pick for one result row. The hover flag and
 * m_pressed drive paintEvent, and a release inside the row leads through press() to the stored
 * callback. Subclasses hook in through entered() and elide().
 */
#include "global_search_tile.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/vd_hover_flag.h"
#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "functions/build_highlighted_text.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// Leaving the tile drops the press, so dragging off and back before releasing picks nothing on a
// tile that tracks presses.
GlobalSearchTile::GlobalSearchTile(bool tracksPress, QWidget *parent)
    : QWidget(parent), m_tracksPress(tracksPress), m_hover(new VDHoverFlag(this, [this](bool on) {
          if (on)
              entered();
          else
              m_pressed = false;
      }))
{
    setCursor(Qt::PointingHandCursor);
}

QLabel *GlobalSearchTile::textLine(QWidget *parent, int size, int weight, const QColor &color, Qt::TextFormat format)
{
    auto *label = PlainLabel::make(parent);
    label->setTextFormat(format);
    label->setFont(AppFonts::uiPixelFont(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(color)));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A hidden line may not have its final width yet, so it gets no cut; a subclass can cut it later
// from elide(), which runs on resize.
void GlobalSearchTile::showMarked(QLabel *line, const QString &text, const QString &query)
{
    const int room = line->isVisible() ? std::max(line->width(), AppSpacing::controlPadding) : QWIDGETSIZE_MAX;
    const QString cut = QFontMetrics(line->font()).elidedText(text, Qt::ElideRight, room);
    line->setText(highlightedTextHtml(buildHighlightedText(cut, query)));
}

void GlobalSearchTile::press()
{
    if (m_onPressed)
        m_onPressed();
}

void GlobalSearchTile::paintEvent(QPaintEvent *)
{
    if (!m_hover->isOn() && !m_pressed)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().accentColor, m_pressed ? 0.16 : 0.08));
}

void GlobalSearchTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elide();
}

void GlobalSearchTile::mousePressEvent(QMouseEvent *event)
{
    if (m_tracksPress && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

// The pick is decided before m_pressed is cleared. The callback runs last, after the tile's own
// state is settled.
void GlobalSearchTile::mouseReleaseEvent(QMouseEvent *event)
{
    const bool picked = (m_pressed || !m_tracksPress) && event->button() == Qt::LeftButton
                        && rect().contains(event->position().toPoint());
    if (m_tracksPress) {
        m_pressed = false;
        update();
    }
    if (picked)
        press();
}
