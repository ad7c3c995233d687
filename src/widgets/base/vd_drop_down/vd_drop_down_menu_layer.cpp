/*
 * Shows a menu inside the window: a layer covers the window and holds the root box, and sub menus
 * are further boxes on the same layer. Each box turns its entries into rows; hover and focus on a
 * row go to setFocusedIndex, which opens or closes the sub menu beside it. Keys pressed on a row
 * are routed to its box. VDDropDownPlacement computes the positions, which placeBox applies.
 * Escape, a shortcut, a tapped row with an action and a left click beside the boxes all end in
 * closeMenu, which runs the callback given to the layer.
 */
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"

#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "constants/app_styles.h"
#include "widgets/base/vd_shadow_style.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace VDKitPalette;

namespace {

constexpr int kPadding = 6;
constexpr int kRowGap = 2;
constexpr qreal kRadius = 10;

// The divider drawn for a separator entry: 5 high, a 1-wide line across.
class SeparatorRow final : public QWidget {
public:
    explicit SeparatorRow(QWidget *parent) : QWidget(parent) { setFixedHeight(5); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // With a height of 5 the line lies at y = 2, the middle pixel row.
        p.fillRect(QRect(0, height() / 2, width(), 1), AppColors::withOpacity(styles().colors().textColor, 0.2));
    }
};

} // namespace

// ---- box

VDDropDownMenuBox::VDDropDownMenuBox(VDDropDownMenuLayer *layer, const VDDropDownEntries &entries,
                                     VDDropDownMenuBox *parentBox, bool opensLeft)
    : QFrame(layer), m_layer(layer), m_entries(entries), m_parentBox(parentBox), m_opensLeft(opensLeft)
{
    // The box can hold the focus itself, so keys still work while no row is focused.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The layer is the parent and closes the menu on a left press; without this, a press on the
    // card's padding would travel up to it.
    setAttribute(Qt::WA_NoMousePropagation);
    VDShadowStyle{16, 4, 0.25}.apply(this);
    buildRows();
    // The root gathers the shortcuts of nested entries too, so sub boxes keep none.
    if (!m_parentBox)
        collectShortcuts(m_entries);
    setVisible(hasEntries());
}

VDDropDownMenuBox::~VDDropDownMenuBox()
{
    // The sub menu is a child of the layer, not of this box, so Qt would not delete it along with
    // the box.
    if (m_subMenu)
        delete m_subMenu.data();
}

// Gives null for an index out of range and for entries without a tile, such as separators; callers
// have to check.
VDDropDownTile *VDDropDownMenuBox::tile(int index) const
{
    return index >= 0 && index < m_tiles.size() ? m_tiles.at(index).data() : nullptr;
}

bool VDDropDownMenuBox::isRtl() const
{
    return layoutDirection() == Qt::RightToLeft;
}

void VDDropDownMenuBox::buildRows()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setMouseTracking(true);
    outer->addWidget(m_scroll);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    content->setMouseTracking(true);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kRowGap);
    // Holds the content at its minimum size at least, so a low box scrolls its rows instead of
    // squeezing them.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    for (int i = 0; i < m_entries.size(); ++i) {
        const VDDropDownTileEntity &entry = m_entries.at(i);
        // Each entry gets a slot, null unless it becomes a tile, so that a tile's index equals its
        // entry's index.
        m_tiles << nullptr;
        switch (entry.kind()) {
        case VDDropDownTileEntity::Kind::Separator: column->addWidget(new SeparatorRow(content)); break;
        case VDDropDownTileEntity::Kind::CustomWidget: {
            if (!entry.widgetFactory())
                break;
            // The factory may return null; the entry then adds nothing to the column.
            QWidget *w = entry.widgetFactory()(content);
            if (w) {
                // Takes the custom widget out of the focus chain, leaving the keys to the box and
                // its tiles.
                w->setFocusPolicy(Qt::NoFocus);
                column->addWidget(w, 0, Qt::AlignLeading);
            }
            break;
        }
        case VDDropDownTileEntity::Kind::Data: {
            const VDDropDownTileDataEntity &data = *entry.data();
            const bool hasItems = !data.items.isEmpty();
            std::optional<VDDropDownTap> wrapped;
            if (data.onTap) {
                // The whole menu closes before the entry's action runs.
                wrapped = [layer = m_layer, tap = data.onTap](const QVariant &value) {
                    if (layer)
                        layer->closeMenu();
                    tap(value);
                };
            }
            auto *row = new VDDropDownTile(wrapped ? data.copyWith(wrapped) : data, content);
            // Lets the box see a row's key presses and mouse moves before the row does.
            row->installEventFilter(this);
            // Just entering a row counts. Leaving it changes nothing, so an open sub menu stays
            // while the pointer travels over to it.
            connect(row, &VDButtonBase::hoverChanged, this, [this, i, hasItems](bool hovered) {
                if (hovered)
                    setFocusedIndex(std::make_pair(hasItems, i));
            });
            connect(row, &VDButtonBase::focusChanged, this, [this, i, hasItems, row](bool focused) {
                if (!focused)
                    return;
                // Remembered so that setFocusChildIndex can return the focus here when a sub menu
                // is left.
                m_lastFocused = row;
                setFocusedIndex(std::make_pair(hasItems, i));
            });
            m_tiles.last() = row;
            column->addWidget(row);
            break;
        }
        case VDDropDownTileEntity::Kind::Base: break;
        }
    }
    m_scroll->setWidget(content);
    // Repeated after setWidget, because that call switches the content's background fill on.
    content->setAutoFillBackground(false); // the card paints the rounded fill
    // Measured once with all rows in place; placeAt and placementSize compare against this full
    // size.
    m_naturalSize = content->sizeHint();
    resize(m_naturalSize);
}

void VDDropDownMenuBox::placeAt(const QRect &geometry)
{
    // The bar shows exactly when rows are cut off: at a natural height of 400, a box 300 high gets
    // it and one 400 high does not.
    m_scroll->setVerticalScrollBarPolicy(geometry.height() < m_naturalSize.height() ? Qt::ScrollBarAlwaysOn
                                                                                    : Qt::ScrollBarAlwaysOff);
    setGeometry(geometry);
    if (hasEntries())
        show();
    // Puts the box placed last on top, so a sub menu lies over its parent.
    raise();
}

QSize VDDropDownMenuBox::placementSize(int windowHeight) const
{
    if (m_naturalSize.height() <= windowHeight)
        return m_naturalSize;
    // Taller than the window, the menu needs room for the scroll bar beside its rows: 200 by 900
    // with a bar of 12 gives 212 by 900. The height stays uncut here; the placement decides the
    // final one.
    return {m_naturalSize.width() + m_scroll->verticalScrollBar()->sizeHint().width(), m_naturalSize.height()};
}

void VDDropDownMenuBox::collectShortcuts(const VDDropDownEntries &entries)
{
    for (const VDDropDownTileEntity &entry : entries) {
        const VDDropDownTileDataEntity *data = entry.data();
        if (!data)
            continue;
        // An entry with a sub menu gives just its children's shortcuts; keys set on the entry
        // itself are not registered.
        if (!data->items.isEmpty()) {
            collectShortcuts(data->items);
            continue;
        }
        if (data->shortcut && data->onTap) {
            // A later entry with the same keys replaces an earlier one.
            m_shortcuts.insert(*data->shortcut, [layer = m_layer, tap = data->onTap, value = data->value] {
                if (layer)
                    layer->closeMenu();
                tap(value);
            });
        }
    }
}

// The value pairs "has a sub menu" with the row's index. Hover and keyboard focus both arrive
// here, so the sub menu follows whichever came last.
void VDDropDownMenuBox::setFocusedIndex(FocusedIndex value)
{
    m_focused = value;
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (VDDropDownTile *t = tile(i); t && t->showsSubMenuArrow())
            t->setActive(m_focused && m_focused->second == i);
    }
    // A row without a sub menu, or no row at all, closes the one that is open.
    if (!m_focused || !m_focused->first) {
        closeSubMenu();
        return;
    }
    if (m_subMenu && m_subMenuRow != m_focused->second)
        closeSubMenu();
    // Opens without taking the focus, so passing over a row does not move the keyboard into its
    // sub menu. If that row's menu is already open, nothing happens.
    openSubMenu(m_focused->second, false);
}

// A value moves the keyboard into that row's sub menu; no value closes the sub menu and brings the
// keyboard back to this box.
void VDDropDownMenuBox::setFocusChildIndex(std::optional<int> value)
{
    m_focusChild = value;
    if (!value) {
        closeSubMenu();
        // Focus comes back to the most recently focused row.
        if (m_lastFocused)
            m_lastFocused->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
        return;
    }
    // Acts just if the focused row is the one asked for and has a sub menu.
    if (m_focused && m_focused->first && m_focused->second == *value)
        openSubMenu(*value, true);
}

void VDDropDownMenuBox::openSubMenu(int index, bool takeFocus)
{
    VDDropDownTile *row = tile(index);
    if (!row || row->entity().items.isEmpty() || !m_layer)
        return;
    // The sub menu for this row is kept rather than rebuilt; at most it receives the focus.
    if (m_subMenu && m_subMenuRow == index) {
        if (takeFocus)
            m_subMenu->focusFirstRow();
        return;
    }
    closeSubMenu();
    // Made a child of the layer so that it can extend beyond this box without being clipped.
    auto *sub = new VDDropDownMenuBox(m_layer, row->entity().items, this, m_opensLeft);
    m_subMenu = sub;
    m_subMenuRow = index;
    // The row's rectangle is mapped to the layer, whose coordinates the placement and the new box
    // use.
    const QRect rowRect(row->mapTo(m_layer.data(), QPoint(0, 0)), row->size());
    m_layer->placeBox(sub, VDDropDownPlacement::subMenu(m_layer->size(), sub->placementSize(m_layer->height()), rowRect,
                                                        m_opensLeft));
    // The focus moves once control is back in the event loop. With `sub` as context, the call is
    // dropped if the box is deleted before then.
    if (takeFocus)
        QTimer::singleShot(0, sub, [sub] { sub->focusFirstRow(); });
}

void VDDropDownMenuBox::closeSubMenu()
{
    if (m_subMenu) {
        VDDropDownMenuBox *sub = m_subMenu;
        // Cleared before the delete, so code that runs during the deletion finds no open sub menu.
        m_subMenu = nullptr;
        // Has to be read before the delete; afterwards the focus has already left the sub menu.
        const bool hadFocus = sub->isAncestorOf(QApplication::focusWidget()) || sub->hasFocus();
        delete sub;
        if (hadFocus)
            setFocus(Qt::OtherFocusReason);
    }
    m_subMenuRow = -1;
}

void VDDropDownMenuBox::focusFirstRow()
{
    // The box takes the focus first, so a menu with no tappable row still receives keys.
    setFocus(Qt::OtherFocusReason);
    for (const auto &t : std::as_const(m_tiles)) {
        if (t && t->isTappable()) {
            t->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Steps through the tappable tiles alone, skipping separators, custom widgets and tiles that
// cannot be tapped.
void VDDropDownMenuBox::moveFocus(int step)
{
    QList<VDDropDownTile *> stops;
    for (const auto &t : std::as_const(m_tiles))
        if (t && t->isTappable())
            stops << t;
    if (stops.isEmpty())
        return;
    const auto current = std::find_if(stops.begin(), stops.end(), [](VDDropDownTile *t) { return t->hasFocus(); });
    int next;
    // With no row focused, a step down starts at the first row and a step up at the last.
    if (current == stops.end())
        next = step > 0 ? 0 : int(stops.size()) - 1;
    else
        next = (int(current - stops.begin()) + step + int(stops.size())) % int(stops.size());
    stops.at(next)->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The margin equals the padding, so reaching the first or last row also scrolls the card's
    // edge into view.
    m_scroll->ensureWidgetVisible(stops.at(next), 0, kPadding);
}

void VDDropDownMenuBox::enterSubMenu()
{
    if (m_focused && m_focused->first)
        setFocusChildIndex(m_focused->second);
}

void VDDropDownMenuBox::backToParent()
{
    // The parent deletes its open sub menu in this call, which can be this very box, so no member
    // may be used after it.
    if (m_parentBox)
        m_parentBox->setFocusChildIndex(std::nullopt);
}

void VDDropDownMenuBox::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys on the keypad carry this modifier, and on macOS the ordinary arrows do too; left
    // in, they would not count as plain.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool plain = mods == Qt::NoModifier;
    const bool rtl = isRtl();
    if (key == Qt::Key_Escape) {
        if (m_layer)
            m_layer->closeMenu();
        return;
    }
    if (plain) {
        // While the keyboard is in a sub menu, this box does not move its own rows.
        if (!m_focusChild && key == Qt::Key_Down) {
            moveFocus(1);
            return;
        }
        if (!m_focusChild && key == Qt::Key_Up) {
            moveFocus(-1);
            return;
        }
        // In a sub box one arrow goes deeper and the other goes back, swapped for right-to-left
        // layouts.
        if (m_parentBox) {
            if (key == Qt::Key_Right) {
                rtl ? backToParent() : enterSubMenu();
                return;
            }
            if (key == Qt::Key_Left) {
                rtl ? enterSubMenu() : backToParent();
                return;
            }
        } else if (!m_focusChild && (key == Qt::Key_Right || key == Qt::Key_Left)) {
            // The root has nothing to go back to: Right enters in left-to-right, Left in
            // right-to-left, and the opposite arrow is swallowed.
            if ((key == Qt::Key_Right) != rtl)
                enterSubMenu();
            return;
        }
    }
    if (!m_parentBox) {
        const auto it = m_shortcuts.constFind(QKeyCombination(mods, Qt::Key(key)));
        if (it != m_shortcuts.constEnd()) {
            // Copied out of the map because the action closes the menu first, which can destroy
            // this box and its map while the action is still running.
            const auto action = it.value();
            action();
            return;
        }
    }
    QFrame::keyPressEvent(event);
}

void VDDropDownMenuBox::dropRowFocus()
{
    // Pointer movement takes keyboard focus off the rows; the box keeps it for the keys.
    if (m_lastFocused && m_lastFocused->hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void VDDropDownMenuBox::mouseMoveEvent(QMouseEvent *event)
{
    dropRowFocus();
    QFrame::mouseMoveEvent(event);
}

bool VDDropDownMenuBox::eventFilter(QObject *watched, QEvent *event)
{
    // Moves over a row go to the row and not to this box's mouseMoveEvent, so they are caught
    // here.
    if (event->type() == QEvent::MouseMove)
        dropRowFocus();
    if (event->type() == QEvent::KeyPress) {
        // Rows keep only their activation keys; every other key is the box's (the scroll
        // area between them would otherwise take the arrows).
        auto *ke = static_cast<QKeyEvent *>(event);
        // Enter on the keypad still activates, as its modifier is masked. Ctrl+Return does not,
        // and goes to the box, where it can match a shortcut.
        const bool activation =
            (ke->key() == Qt::Key_Space || ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!activation) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool VDDropDownMenuBox::focusNextPrevChild(bool next)
{
    moveFocus(next ? 1 : -1);
    // Returning true in every case keeps Tab and Shift+Tab from moving the focus out of the menu.
    return true;
}

void VDDropDownMenuBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(path, styles().colors().backgroundColor);
}

// ---- layer

VDDropDownMenuLayer::VDDropDownMenuLayer(QWidget *window, const VDDropDownEntries &entries, QWidget *anchor,
                                         std::optional<QPoint> click, std::function<void()> close)
    : QWidget(window), m_anchor(anchor), m_click(click), m_close(std::move(close))
{
    setAttribute(Qt::WA_NoSystemBackground);
    // The layer starts at the window's origin and has its size, so positions mapped to the window
    // can be used in the layer as they are.
    setGeometry(window->rect());
    const bool rtl =
        anchor ? anchor->layoutDirection() == Qt::RightToLeft : window->layoutDirection() == Qt::RightToLeft;
    // Set before the box is built, so that boxes and rows inherit the direction and place() can
    // read it back.
    setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    m_box = new VDDropDownMenuBox(this, entries, nullptr, rtl);
    place();
    raise();
    show();
    // A box without entries stays hidden and cannot hold the focus, so the layer takes it.
    if (m_box->hasEntries())
        m_box->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

void VDDropDownMenuLayer::place()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRect anchorRect;
    // Without an anchor the rectangle stays empty, and the placement has just the click, if given,
    // to go by.
    if (m_anchor)
        anchorRect = QRect(m_anchor->mapTo(parentWidget(), QPoint(0, 0)), m_anchor->size());
    std::optional<QPoint> click;
    // The click comes in global coordinates and is turned into window ones like the anchor's.
    if (m_click)
        click = parentWidget()->mapFromGlobal(*m_click);
    m_placement =
        VDDropDownPlacement::menu(size(), m_box->placementSize(height()), click, anchorRect, rtl, m_anchoring);
    placeBox(m_box, m_placement);
}

void VDDropDownMenuLayer::setAnchoring(VDMenuAnchoring anchoring)
{
    m_anchoring = anchoring;
    // The constructor has already placed the box with the initial anchoring, so it is placed anew.
    // A sub menu that is open does not move.
    place();
}

void VDDropDownMenuLayer::placeBox(VDDropDownMenuBox *box, const VDMenuPlacement &placement)
{
    // The width includes room for a scroll bar if the menu is taller than the layer; the height
    // comes from the placement and can be smaller than the rows need.
    box->placeAt(QRect(placement.left, placement.top, box->placementSize(height()).width(), placement.height));
}

void VDDropDownMenuLayer::closeMenu()
{
    if (m_close) {
        // Called through a copy, because the callback can destroy the layer and m_close with it.
        // Nothing after the call may use a member.
        const auto close = m_close;
        close();
    }
}

void VDDropDownMenuLayer::mousePressEvent(QMouseEvent *event)
{
    // Accepted for every button, so no press travels on to the window; just the left one closes
    // the menu.
    event->accept();
    if (event->button() == Qt::LeftButton)
        closeMenu();
}
