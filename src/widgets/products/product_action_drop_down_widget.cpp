/*
 * Builds a menu card whose rows follow the switches in `entries`, places it against the anchor and
 * reports its end through one callback. The click handlers, the anchor's destruction or hiding,
 * and the base layer's close request all lead to close(), where m_closed lets the callback run at
 * most once. close() only hides the menu and notifies; deleting it is left to the opener's
 * callback, while detach() drops the callback and schedules the deletion itself. Since the menu
 * may be gone after close(), entries that act later work on copies taken beforehand.
 */
#include "product_action_drop_down_widget.h"

#include "constants/app_styles.h"
#include "functions/popup_layout.h"
#include "l10n/text_accessors.h"
#include "widgets/products/product_highlights_text.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/products/product_tile_actions.h"

#include <QCoreApplication>
#include <QTimer>

ProductActionDropDownWidget::ProductActionDropDownWidget(QWidget *anchor, std::function<void()> onClose,
                                                         const ProductLocalModelV2 &product, Entries entries,
                                                         QWidget *window)
    : MenuCardLayer(window, [this] { close(); }), m_anchor(anchor), m_onClose(std::move(onClose)), m_product(product),
      m_isFavourite(ProductTileActions::isFavorite(product.modelId))
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    setFocusPolicy(Qt::StrongFocus);

    // Copying runs before close() because it reads m_product, which belongs to the menu. A product
    // without a description is copied with an empty string in its place.
    if (entries.showCopy) {
        addEntry(icons.copy.glyph(), colors.textColor, Tr::buttonCopy(), [this] {
            ProductTileActions::copy(m_product.partcode,
                                     ProductHighlightsText::description(m_product).value_or(QString()));
            close();
        });
    }
    if (entries.showLike) {
        addEntry(m_isFavourite ? icons.heartFilled.glyph() : icons.heart.glyph(),
                 m_isFavourite ? colors.errorColor : colors.textColor,
                 m_isFavourite ? Tr::constantUnlike() : Tr::buttonLike(), [this] {
                     // The toggle runs on a later turn of the event loop, after close() has hidden
                     // the menu. It captures copies and uses the application object as context, so
                     // it still runs when the menu is deleted first.
                     const ProductLocalModelV2 product = m_product;
                     const bool favourite = m_isFavourite;
                     QTimer::singleShot(0, QCoreApplication::instance(), [product, favourite] {
                         ProductTileActions::toggleFavorite(product, favourite, true);
                     });
                     close();
                 });
    }
    if (entries.showAddToQuote)
        addWindowEntry(icons.addToQuote.glyph(), Tr::constantAddToQuote(), &ProductTileActions::addToQuote);
    if (entries.showShare)
        addWindowEntry(icons.share.glyph(), Tr::constantShare(), &ProductTileActions::share);
    card()->adjustSize();
    if (!m_anchor) {
        // Closing is deferred because the opener stores its pointer only after this constructor
        // returns; a direct close() would run the callback before there is a stored menu to clear.
        QTimer::singleShot(0, this, [this] { close(); });
        card()->hide();
    } else {
        connect(m_anchor, &QObject::destroyed, this, [this] { close(); });
        m_anchor->installEventFilter(this);
        // The window's resize events keep the layer covering it; see eventFilter().
        if (window)
            window->installEventFilter(this);
        place();
    }
    setFocus();
}

void ProductActionDropDownWidget::addEntry(const QString &glyph, const QColor &iconColor, const QString &caption,
                                           std::function<void()> action)
{
    const AppColors &colors = styles().colors();
    PopUpTile::Options options;
    options.iconGlyph = glyph;
    options.title = caption;
    options.iconColor = iconColor;
    // Hovered: the caption and icon in the text colour on the accent tint.
    options.hoverColor = colors.textColor;
    options.overlayColor = colors.accentTintColor;
    MenuCardLayer::addEntry(std::move(options), std::move(action));
}

void ProductActionDropDownWidget::addWindowEntry(const QString &glyph, const QString &caption, WindowAction action)
{
    addEntry(glyph, styles().colors().textColor, caption, [this, action] {
        // The context is resolved while the menu still exists: the anchor's window, or the menu's
        // parent when the anchor is already gone.
        QWidget *context = m_anchor ? m_anchor->window() : parentWidget();
        const ProductLocalModelV2 product = m_product;
        // Closing may delete the menu and this entry with it: nothing of theirs is read after.
        const WindowAction run = action;
        close();
        run(context, product);
    });
}

void ProductActionDropDownWidget::place()
{
    QWidget *menuCard = card();
    // Without an anchor or a parent there is nothing to measure against, so the card stays hidden
    // even when a resize asks for a new placement.
    if (!m_anchor || !parentWidget()) {
        menuCard->hide();
        return;
    }
    const QSize menu = menuCard->sizeHint().expandedTo(menuCard->minimumSizeHint());
    menuCard->resize(menu);
    // mapTo() requires the menu's parent to be an ancestor of the anchor.
    const QPoint corner = m_anchor->mapTo(parentWidget(), QPoint(0, 0));
    const BoxPosition box = getBoxPosition(QSizeF(menu), QSizeF(size()), QPointF(corner), QSizeF(m_anchor->size()));
    qreal x = 0;
    qreal y = 0;
    // The position gives a distance from either the near or the far edge, and a far one is turned
    // into a near one. For example, in a layer 1000 wide, a right distance of 20 with a menu 200
    // wide gives x = 780. With neither, x stays 0.
    if (box.left)
        x = *box.left;
    else if (box.right)
        x = width() - *box.right - menu.width();
    // The gap always separates card and anchor. A top of 100 with an anchor 30 high gives y = 136;
    // a bottom of 300 in a layer 800 high with a menu 200 high gives y = 800 - 306 - 200 = 294.
    if (box.top)
        y = *box.top + m_anchor->height() + anchorGap;
    else if (box.bottom)
        y = height() - (*box.bottom + anchorGap) - menu.height();
    menuCard->move(int(x), int(y));
    menuCard->show();
}

void ProductActionDropDownWidget::detach()
{
    // Clearing the callback and setting m_closed turns any later close() into a no-op, so a
    // pending timer or signal cannot reach the departed opener.
    m_onClose = nullptr;
    m_closed = true;
    VDLayoutItems::hideThenDeleteLater(this);
}

void ProductActionDropDownWidget::close()
{
    if (m_closed)
        return;
    // Set before hiding and calling back, so a nested close() returns at once. The callback comes
    // last because it may schedule this menu's deletion.
    m_closed = true;
    hide();
    if (m_onClose)
        m_onClose();
}

void ProductActionDropDownWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool ProductActionDropDownWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Resizing the layer leads to resizeEvent(), which places the card again. A hidden anchor is
    // judged one event loop turn later, so a button that is hidden and shown again in the same
    // turn keeps its menu.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    else if (watched == m_anchor && event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] {
            if (!m_anchor || !m_anchor->isVisible())
                close();
        });
    return QWidget::eventFilter(watched, event);
}
