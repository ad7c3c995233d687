/*
 * Shows a side bar row whose children fold out below it. m_share, from 0 closed to 1 open, is the
 * one measure of the fold: open() and close() animate it, and applyShare() turns it into the
 * column's height, its visibility and the arrow's glyph. Presses on the header arrive through the
 * event filter and presses on the arrow through its signal, and the two behave differently.
 * setSelection() recolours through restyle() and may open the tile.
 */
#include "expandable_side_bar_tile.h"

#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The children's column with the guide line on the start side.
class GuidedColumn final : public QWidget {
public:
    using QWidget::QWidget;
    QColor lineColor;
    qreal lineWidth = 0.75;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(lineColor, lineWidth));
        // The line is centred half its width inside the edge, so the stroke is not cut: at 1.5
        // wide in a column of 200, x is 0.75, or 199.25 right to left.
        const qreal x = layoutDirection() == Qt::RightToLeft ? width() - lineWidth / 2 : lineWidth / 2;
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
};

} // namespace

ExpandableSideBarTileStyle ExpandableSideBarTileStyle::defaults()
{
    ExpandableSideBarTileStyle s;
    s.accent = styles().colors().accentColor;
    s.text = styles().colors().textColor;
    s.muted = styles().colors().mutedTextColor;
    s.pageBackground = styles().colors().backgroundColor;
    return s;
}

ExpandableSideBarTile::ExpandableSideBarTile(QString title, std::function<void()> onTap, QWidget *parent,
                                             ExpandableSideBarTileStyle style)
    : QWidget(parent), m_style(std::move(style)), m_onTap(std::move(onTap)), m_header(new QWidget(this)),
      m_arrow(new QToolButton(m_header)), m_title(PlainLabel::make(std::move(title), m_header)),
      m_trailing(PlainLabel::make(m_header)), m_childrenArea(new GuidedColumn(this)), m_children(new QVBoxLayout()),
      m_animation(new QVariantAnimation(this))
{
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));

    m_header->setObjectName(QStringLiteral("expandableTileHeader"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_header->setAttribute(Qt::WA_Hover);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->installEventFilter(this);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(AppSpacing::controlPadding, AppSpacing::itemGap, AppSpacing::cardPadding,
                            AppSpacing::itemGap);
    row->setSpacing(AppSpacing::iconGap);
    m_arrow->setFont(AppFonts::iconFont(20));
    // The app's style sheet names the text family for every widget: the glyph needs its own.
    m_arrow->setStyleSheet(QStringLiteral("font-family: \"%1\"; font-size: 20px;").arg(AppFonts::iconFamily()));
    m_arrow->setAutoRaise(true);
    m_arrow->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_arrow);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setMinimumWidth(1);
    // Ignored drops the title's text width from the layout's reckoning, so a long title is cut
    // rather than widening the side bar.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_title, 1);
    m_trailing->hide();
    row->addSpacing(AppSpacing::inlineGap);
    row->addWidget(m_trailing);
    column->addWidget(m_header);

    auto *childrenHolder = new QVBoxLayout();
    childrenHolder->setContentsMargins(m_style.indent, AppSpacing::textGap, 0, AppSpacing::textGap);
    childrenHolder->addWidget(m_childrenArea);
    auto *inner = new QVBoxLayout(m_childrenArea);
    inner->setContentsMargins(AppSpacing::itemGap, AppSpacing::textGap, 0, AppSpacing::textGap);
    inner->setSpacing(0);
    inner->addLayout(m_children);
    m_children->setAlignment(Qt::AlignTop);
    column->addLayout(childrenHolder);
    // Start side: left-to-right indents on the left, right-to-left on the right (layouts mirror).

    connect(m_arrow, &QToolButton::clicked, this, &ExpandableSideBarTile::pressArrow);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { applyShare(v.toDouble()); });
    // Brings a new tile to its closed state: the children hidden and the arrow at rest.
    applyShare(0);
    restyle();
}

void ExpandableSideBarTile::addChild(QWidget *child)
{
    m_children->addWidget(child);
}

void ExpandableSideBarTile::setTrailing(const QString &text)
{
    m_trailing->setText(text);
    m_trailing->setVisible(!text.isEmpty());
}

void ExpandableSideBarTile::setSelection(bool isSelected, bool hasSelectedChild)
{
    m_isSelected = isSelected;
    m_hasSelectedChild = hasSelectedChild;
    restyle();
    // Opens a selected branch unless it is open or already on its way, so repeated calls do not
    // restart the animation; one that is closing turns round. Losing the selection does not close
    // it.
    if ((isSelected || hasSelectedChild)
        && !(m_share == 1.0 || (m_opening && m_animation->state() == QAbstractAnimation::Running)))
        open();
}

// The header opens but does not close, and runs onTap in either state.
void ExpandableSideBarTile::pressHeader()
{
    if (isClosed())
        open();
    if (m_onTap)
        m_onTap();
}

// Opening by the arrow leaves onTap alone; closing runs it.
void ExpandableSideBarTile::pressArrow()
{
    if (isClosed()) {
        open();
        return;
    }
    close();
    if (m_onTap)
        m_onTap();
}

void ExpandableSideBarTile::open()
{
    m_opening = true;
    m_animation->stop();
    m_animation->setStartValue(m_share);
    m_animation->setEndValue(1.0);
    // The time shrinks with the distance left, which keeps the speed even when the direction
    // changes midway: if openMs is 200 and the share 0.25, the rest takes 150 ms.
    m_animation->setDuration(qRound(m_style.openMs * (1.0 - m_share)));
    m_animation->start();
}

void ExpandableSideBarTile::close()
{
    m_opening = false;
    m_animation->stop();
    m_animation->setStartValue(m_share);
    m_animation->setEndValue(0.0);
    // The mirror of open(): with closeMs at 200 and a share of 0.5 it takes 100 ms, and at least 1
    // ms from a share near 0.
    m_animation->setDuration(std::max(1, qRound(m_style.closeMs * m_share)));
    m_animation->start();
}

void ExpandableSideBarTile::applyShare(qreal share)
{
    m_share = share;
    // The children unfold from the top.
    // Open, the column takes what its rows need, also when a row inside it opens later.
    const int full = m_childrenArea->sizeHint().height();
    // A full height of 120 at a share of 0.5 is capped at 60. The hint comes from the column's
    // layout and is not lowered by this cap, so each step can measure afresh.
    m_childrenArea->setMaximumHeight(share >= 1.0 ? QWIDGETSIZE_MAX : qRound(full * share));
    m_childrenArea->setVisible(share > 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Resting: pointing to the reading end; open: turned a quarter towards the children.
    const AppIcons &icons = styles().icons();
    const QString glyph =
        share >= 0.5 ? icons.chevronDown.glyph() : (rtl ? icons.chevronLeft : icons.chevronRight).glyph();
    m_arrow->setText(glyph);
}

// Only the tile's own selection colours the header; a selected child alone changes just the guide
// line, to the accent colour at double width.
void ExpandableSideBarTile::restyle()
{
    const bool branch = m_isSelected || m_hasSelectedChild;
    const QColor fg = m_isSelected ? m_style.accent : m_style.text;
    const QColor bg = m_isSelected ? AppColors::withOpacity(m_style.accent, 0.2) : m_style.pageBackground;
    m_header->setStyleSheet(QStringLiteral("#expandableTileHeader{background:%1;border-radius:18px;}"
                                           "#expandableTileHeader:hover{background:%2;}"
                                           "QLabel,QToolButton{color:%3;border:none;background:transparent;}")
                                .arg(AppColors::toCss(bg),
                                     AppColors::toCss(m_isSelected ? bg : AppColors::withOpacity(m_style.accent, 0.1)),
                                     AppColors::toCss(fg)));
    VDKitPalette::setPixelFont(m_title, AppTypeScale::control, m_isSelected ? QFont::Medium : QFont::Normal);
    // The cast holds because the constructor creates m_childrenArea as a GuidedColumn; a change
    // there must be matched here.
    auto *column = static_cast<GuidedColumn *>(m_childrenArea);
    column->lineColor = branch ? m_style.accent : m_style.muted;
    column->lineWidth = branch ? 1.5 : 0.75;
    column->update();
}

// Acts on release, and only inside the header, so dragging off before letting go cancels the
// press. The arrow handles its own mouse events as a button, so a click on it does not run
// pressHeader() as well.
bool ExpandableSideBarTile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_header->rect().contains(mouse->position().toPoint())) {
            pressHeader();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
