/*
 * Puts a pill button in a row and, on a click, lays a menu over the whole top-level window. The
 * constructor only styles the button and connects it to openMenu; the menu layer is built anew
 * from the stored items at each opening. The layer's dismiss callback, the Escape shortcut, a
 * choice and the destructor all end in closeMenu. m_menu is the one sign that a menu is open, and
 * as a QPointer it also clears itself if the layer is destroyed elsewhere.
 */
#include "drop_down_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/shared/menu_card_layer.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace {
// The menu of a software row: black at 12 % over the window, a card in the background colour
// with a short dark shadow.
MenuCardLayer::Look pillMenuLook()
{
    // The alpha is truncated: 255 * 0.12 = 30.6 becomes 30.
    return {.tint = QColor(0, 0, 0, int(255 * 0.12)),
            .cardColor = styles().colors().backgroundColor,
            .shadow = {.blur = 28, .drop = 6, .opacity = 60 / 255.0},
            .shadowInk = styles().colors().black};
}
} // namespace

DropDownWidget::DropDownWidget(QString title, QList<DownloadTileItem> items, QWidget *parent)
    : QWidget(parent), m_title(std::move(title)), m_items(std::move(items))
{
    const AppColors &colors = styles().colors();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("dropDownButton"));
    m_button->setFixedSize(buttonWidth, buttonHeight);
    m_button->setCursor(Qt::PointingHandCursor);
    // The radius is half the height, 40 / 2 = 20, which makes the ends full half circles.
    m_button->setStyleSheet(
        QStringLiteral("QPushButton { border: 0.75px solid %1; border-radius: %2px; background: transparent; }"
                       "QPushButton:hover { background: %3; }")
            .arg(AppColors::toCss(colors.mutedTextColor))
            .arg(buttonHeight / 2)
            .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.1))));
    auto *inner = new QHBoxLayout(m_button);
    inner->setContentsMargins(16, 0, 12, 0);
    auto *caption = PlainLabel::make(m_title, m_button);
    caption->setFont(ProductTileStyle::tileFont(AppTypeScale::control));
    caption->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(colors.textColor)));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(caption, 1);
    auto *arrow = PlainLabel::make(styles().icons().chevronDown.glyph(), m_button);
    arrow->setFont(AppFonts::iconFont(18));
    arrow->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(colors.textColor)));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(arrow);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &DropDownWidget::openMenu);
}

DropDownWidget::~DropDownWidget()
{
    // The layer is given the window, not this widget, so it is closed here rather than left to go
    // with the row.
    closeMenu();
}

void DropDownWidget::openMenu()
{
    QWidget *top = window();
    if (m_menu || !top)
        return;
    // The callbacks are held by the layer and may run when this widget is gone, so they reach it
    // through a guarded pointer.
    QPointer<DropDownWidget> self(this);
    auto *layer = new MenuCardLayer(
        top,
        [self] {
            if (self)
                self->closeMenu();
        },
        pillMenuLook());
    layer->setObjectName(QStringLiteral("dropDownLayer"));
    QWidget *card = layer->card();
    card->setObjectName(QStringLiteral("dropDownCard"));
    const AppColors &colors = styles().colors();
    for (const DownloadTileItem &item : std::as_const(m_items)) {
        PopUpTile::Options options;
        options.iconGlyph = item.iconGlyph;
        options.title = item.title;
        options.textColor = colors.textColor;
        // The item is captured by value and so does not depend on m_items. The choice runs before
        // the menu closes and may destroy this widget, which is why self is tested after it.
        layer->addEntry(std::move(options), [self, item] {
            // A file's download, else a document's view.
            const std::function<void()> choice = item.onDownload ? item.onDownload : item.onView;
            if (choice)
                choice();
            if (self)
                self->closeMenu();
        });
    }
    const QPoint corner = m_button->mapTo(top, QPoint(0, 0));
    // The width is fixed first, so that adjustSize finds the height for that width.
    card->setFixedWidth(m_button->width());
    card->adjustSize();
    card->move(corner);
    // As a child of the layer the shortcut ends with it; the window context lets Escape work
    // wherever the focus is in the window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), layer);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &DropDownWidget::closeMenu);
    m_menu = layer;
    layer->show();
    layer->raise();
}

void DropDownWidget::closeMenu()
{
    if (m_menu) {
        // Deletion is deferred because closeMenu can be running inside one of the layer's own
        // callbacks. Clearing m_menu right away lets openMenu build a new layer before the old one
        // is deleted.
        VDLayoutItems::hideThenDeleteLater(m_menu);
    }
    m_menu = nullptr;
}
