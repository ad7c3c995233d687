/*
 * Shows a menu of actions as a card above a layer that covers the whole window. Entries are added
 * first, then one of the place methods builds the card from them, and open() shows the layer and
 * takes the keyboard focus. The layer catches presses outside the card and handles the keys, with
 * `m_highlighted` as the current entry for both mouse and keyboard. Every way out runs through
 * closeMenu(), which works once and then has the menu deleted, so a menu is not opened again.
 */
#include "row_actions_menu.h"

#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "functions/popup_layout.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/shared/pop_up_tile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The card: corners 12, raised by 10, 6 around its entries.
constexpr qreal kRowMenuRadius = 12;
constexpr int kRowMenuElevation = 10;
constexpr int kRowMenuPadding = AppSpacing::itemGap;
// Under its button the card keeps this gap; with less room than this below, it opens upwards.
constexpr int kRowMenuButtonGap = AppSpacing::itemGap;
constexpr int kRowMenuRoomBelow = 220;

} // namespace

// `windowRoom` is the padding twice, once above and once below, and makeCard() takes it off the
// window's height.
RowActionsMenu::Look RowActionsMenu::rowLook(std::optional<QColor> highlightColor)
{
    return {.barrier = AppColors::withOpacity(styles().colors().mutedTextColor, 0.075),
            .radius = kRowMenuRadius,
            .elevation = kRowMenuElevation,
            .padding = kRowMenuPadding,
            .windowRoom = 2 * kRowMenuPadding,
            .highlightColor = std::move(highlightColor)};
}

// Stays hidden until open(). The layer takes the window's size only here; the event filter closes
// the menu when that size changes.
RowActionsMenu::RowActionsMenu(QWidget *window, Look look) : QWidget(window), m_look(std::move(look))
{
    setObjectName(QStringLiteral("RowActionsMenu"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
    if (window) {
        setGeometry(window->rect());
        window->installEventFilter(this);
    }
}

// Covers a menu destroyed without closeMenu(), whose card would otherwise be left to itself.
RowActionsMenu::~RowActionsMenu()
{
    VDPopupBox::dismiss(m_card);
}

void RowActionsMenu::addEntry(Entry entry)
{
    const AppColors &colors = styles().colors();
    PopUpTile::Options options;
    options.iconSize = entry.iconSize;
    if (entry.icon)
        options.paintIcon = [icon = *entry.icon, size = entry.iconSize, rotation = entry.iconRotation](
                                QPainter &painter, const QRectF &slot, const QColor &color) {
            VDKitPainters::paintIcon(painter, icon, slot, size, color, rotation);
        };
    options.title = entry.caption;
    options.fontSize = AppTypeScale::bodyLarge;
    options.iconColor = entry.iconColor;
    options.textColor = colors.textColor;
    options.hoverColor = colors.textColor;
    options.overlayColor = m_look.highlightColor;
    // The menu closes before the action runs, so the action finds the layer hidden and the focus
    // given back. This tile and its closure outlive the call because closeMenu() only schedules
    // the deletion.
    auto *tile = new PopUpTile(
        [this, action = std::move(entry.action)](const QVariant &) {
            closeMenu();
            if (action)
                action();
        },
        options, this);
    tile->hide();
    // The entry's place in `m_entries` is also its row in the card, so highlight() can use one
    // index for both.
    const int index = int(m_entries.size());
    connect(tile, &PopUpTile::hoverChanged, this, [this, index](bool hovered) {
        if (hovered)
            highlight(index);
    });
    m_entries.append(tile);
}

// Replaces a former card. Without an anchor or a window no card is made. The entries are collected
// here, so they have to be added before.
void RowActionsMenu::makeCard(
    QWidget *anchor, std::function<QPoint(const QRect &anchor, const QSize &window, const QSize &box)> placement)
{
    VDPopupBox::dismiss(m_card);
    if (!anchor || !parentWidget())
        return;
    // With a room of 12, a window 600 high allows a card of 588; a window smaller than the room
    // gives 0.
    const int tallest = std::max(0, parentWidget()->height() - m_look.windowRoom);
    m_card = new VDPopupBox(anchor, VDPopupBox::look(m_look.radius, m_look.elevation, m_look.padding, tallest),
                            std::move(placement));
    m_card->setObjectName(QStringLiteral("RowActionsMenuCard"));
    int widest = 0;
    QList<QWidget *> rows;
    for (PopUpTile *tile : std::as_const(m_entries)) {
        widest = std::max(widest, tile->sizeHint().width());
        rows.append(tile);
    }
    // The widest entry sets the width: a hint of 140 with a padding of 6 gives 152.
    m_card->setBoxWidth(widest + 2 * m_look.padding);
    m_card->setRows(rows);
    // The anchor going away (its table rebuilt) takes the menu with it.
    connect(anchor, &QObject::destroyed, this, [this] { closeMenu(); });
}

void RowActionsMenu::placeAtPointer(QWidget *anchor, const QPoint &windowPos)
{
    const bool rtl = anchor && anchor->isRightToLeft();
    // In a window 1000 wide, a right-to-left pointer at 900 is mirrored to 100. If the card, 200
    // wide, starts there, it is mirrored back to 1000 - 100 - 200 = 700, so its right edge meets
    // the pointer.
    makeCard(anchor, [windowPos, rtl](const QRect &, const QSize &window, const QSize &box) {
        // Right to left the card opens towards the left: the same rule on the mirrored window.
        const QPointF pointer(rtl ? window.width() - windowPos.x() : windowPos.x(), windowPos.y());
        const BoxPosition edges = getBoxPosition(QSizeF(box), QSizeF(window), pointer, QSizeF(0.0001, 0.0001));
        const qreal start = edges.left ? *edges.left : window.width() - *edges.right - box.width();
        const qreal x = rtl ? window.width() - start - box.width() : start;
        const qreal y = edges.top ? *edges.top : window.height() - *edges.bottom - box.height();
        return QPoint(qRound(x), qRound(y));
    });
}

// `button` is relative to the anchor and is moved by the anchor's position in the placement, so a
// later reposition() follows the anchor.
void RowActionsMenu::placeAtButton(QWidget *anchor, const QRect &button)
{
    const bool rtl = anchor && anchor->isRightToLeft();
    makeCard(anchor, [button, rtl](const QRect &anchorRect, const QSize &window, const QSize &box) {
        const QRect at = button.translated(anchorRect.topLeft());
        const int below = at.bottom() + 1 + kRowMenuButtonGap;
        // With a gap of 6, a button from 580 to 600 in a window of 800 gives `below` = 606. As 606
        // + 220 exceeds 800, the card opens upwards: one 150 high starts at 580 - 6 - 150 = 424.
        const int y = window.height() < below + kRowMenuRoomBelow ? at.top() - kRowMenuButtonGap - box.height() : below;
        // From the button's start edge: its left one, in right-to-left layouts its right one.
        const int x = rtl ? at.right() + 1 - box.width() : at.left();
        return QPoint(std::clamp(x, 0, std::max(0, window.width() - box.width())), std::max(0, y));
    });
}

void RowActionsMenu::placeUnder(QWidget *anchor, int gap)
{
    // Scrolled out of view or hidden: the card stays out, the layer alone shows.
    if (!anchor || !anchor->isVisible() || anchor->visibleRegion().isEmpty()) {
        VDPopupBox::dismiss(m_card);
        return;
    }
    const bool rtl = anchor->isRightToLeft();
    makeCard(anchor, [gap, rtl](const QRect &at, const QSize &, const QSize &box) {
        return QPoint(rtl ? at.left() : at.right() + 1 - box.width(), at.bottom() + 1 + gap);
    });
}

void RowActionsMenu::open()
{
    // Remembered before the layer takes the focus, for closeMenu() to give it back.
    m_focusBefore = QApplication::focusWidget();
    show();
    raise();
    if (m_card)
        m_card->reposition();
    setFocus(Qt::PopupFocusReason);
}

void RowActionsMenu::closeMenu()
{
    // Several events can ask for closing, such as a press, a resize or the anchor's end; the flag
    // lets `closed` go out only once.
    if (m_closed)
        return;
    m_closed = true;
    hide();
    VDPopupBox::dismiss(m_card);
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::PopupFocusReason);
    emit closed();
    // Removed after the current event: the entry that closes the menu is still running.
    deleteLater();
}

VDPopupBox *RowActionsMenu::card() const
{
    return m_card;
}

QStringList RowActionsMenu::captions() const
{
    return PopUpTile::titlesOf(m_entries);
}

PopUpTile *RowActionsMenu::entry(const QString &caption) const
{
    return PopUpTile::withTitle(m_entries, caption);
}

// Keeps the index within the entries: with three of them, 5 becomes 2. Without entries it is -1
// and nothing is lit.
void RowActionsMenu::highlight(int index)
{
    m_highlighted = m_entries.isEmpty() ? -1 : std::clamp(index, 0, int(m_entries.size()) - 1);
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries.at(i)->setHighlighted(i == m_highlighted);
    if (m_card && m_highlighted >= 0)
        m_card->scrollRowIntoView(m_highlighted, 0);
}

bool RowActionsMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A new window size closes the menu, as the kit's drop-downs do.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        closeMenu();
    return QWidget::eventFilter(watched, event);
}

// Steps through the entries and wraps round: with three, back from 0 is (0 - 1 + 3) % 3 = 2, and
// on from 2 is 0. With none lit it starts at the first or the last one. The true result keeps Tab
// from moving the focus out of the menu.
bool RowActionsMenu::focusNextPrevChild(bool next)
{
    if (!m_entries.isEmpty())
        highlight(m_highlighted < 0
                      ? (next ? 0 : int(m_entries.size()) - 1)
                      : (m_highlighted + (next ? 1 : -1) + int(m_entries.size())) % int(m_entries.size()));
    return true;
}

void RowActionsMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_look.barrier);
}

void RowActionsMenu::mousePressEvent(QMouseEvent *event)
{
    // The card lies over this layer: a press that reaches it is one outside the card.
    event->accept();
    closeMenu();
}

void RowActionsMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape: closeMenu(); return;
    case Qt::Key_Down: focusNextPrevChild(true); return;
    case Qt::Key_Up: focusNextPrevChild(false); return;
    case Qt::Key_Home: highlight(0); return;
    case Qt::Key_End: highlight(int(m_entries.size()) - 1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Goes through the tile's own click, so keyboard and mouse run the same action. With no
        // entry lit the key does nothing.
        if (m_highlighted >= 0 && m_highlighted < m_entries.size())
            m_entries.at(m_highlighted)->click();
        return;
    default: QWidget::keyPressEvent(event);
    }
}
