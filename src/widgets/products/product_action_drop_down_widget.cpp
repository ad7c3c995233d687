#include "product_action_drop_down_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "functions/popup_layout.h"
#include "l10n/text_accessors.h"
#include "widgets/products/product_highlights_text.h"
#include "widgets/products/product_tile_actions.h"
#include "widgets/shared/pop_up_tile.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The white card with rounded corners on which the entries sit.
class MenuCard final : public QWidget {
public:
    explicit MenuCard(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &colors = styles().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 14, 14);
        painter.fillPath(path, colors.white);
        QPainterPath inner;
        inner.addRoundedRect(QRectF(rect()).adjusted(6, 6, -6, -6), 10, 10);
        painter.fillPath(inner, AppColors::withOpacity(colors.textColor, 0.04));
    }
};
} // namespace

ProductActionDropDownWidget::ProductActionDropDownWidget(QWidget *anchor, std::function<void()> onClose,
                                                         const ProductLocalModelV2 &product, Entries entries,
                                                         QWidget *window)
    : QWidget(window), m_anchor(anchor), m_onClose(std::move(onClose)), m_product(product),
      m_isFavourite(ProductTileActions::isFavorite(product.modelId))
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    setFocusPolicy(Qt::StrongFocus);
    if (window)
        setGeometry(window->rect());

    m_card = new MenuCard(this);
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(70);
    shadow->setOffset(0, 4);
    shadow->setColor(AppColors::withOpacity(colors.mutedTextColor, 0.7));
    m_card->setGraphicsEffect(shadow);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(0);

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
    m_card->adjustSize();
    if (!m_anchor) {
        QTimer::singleShot(0, this, [this] { close(); });
        m_card->hide();
    } else {
        connect(m_anchor, &QObject::destroyed, this, [this] { close(); });
        m_anchor->installEventFilter(this);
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
    options.iconSize = 22;
    options.title = caption;
    options.fontSize = AppTypeScale::bodyLarge;
    options.iconColor = iconColor;
    // Hovered: the caption and icon in the text colour on the accent tint.
    options.hoverColor = colors.textColor;
    options.overlayColor = colors.accentTintColor;
    auto *tile = new PopUpTile([action = std::move(action)](const QVariant &) { action(); }, options, m_card);
    m_card->layout()->addWidget(tile);
    m_entries.append(tile);
}

void ProductActionDropDownWidget::addWindowEntry(const QString &glyph, const QString &caption, WindowAction action)
{
    addEntry(glyph, styles().colors().textColor, caption, [this, action] {
        QWidget *context = m_anchor ? m_anchor->window() : parentWidget();
        const ProductLocalModelV2 product = m_product;
        // Closing may delete the menu and this entry with it: nothing of theirs is read after.
        const WindowAction run = action;
        close();
        run(context, product);
    });
}

QStringList ProductActionDropDownWidget::captions() const
{
    return PopUpTile::titlesOf(m_entries);
}

PopUpTile *ProductActionDropDownWidget::entry(const QString &caption) const
{
    return PopUpTile::withTitle(m_entries, caption);
}

void ProductActionDropDownWidget::place()
{
    if (!m_anchor || !parentWidget()) {
        m_card->hide();
        return;
    }
    const QSize menu = m_card->sizeHint().expandedTo(m_card->minimumSizeHint());
    m_card->resize(menu);
    const QPoint corner = m_anchor->mapTo(parentWidget(), QPoint(0, 0));
    const BoxPosition box = getBoxPosition(QSizeF(menu), QSizeF(size()), QPointF(corner), QSizeF(m_anchor->size()));
    qreal x = 0;
    qreal y = 0;
    if (box.left)
        x = *box.left;
    else if (box.right)
        x = width() - *box.right - menu.width();
    if (box.top)
        y = *box.top + m_anchor->height() + anchorGap;
    else if (box.bottom)
        y = height() - (*box.bottom + anchorGap) - menu.height();
    m_card->move(int(x), int(y));
    m_card->show();
}

void ProductActionDropDownWidget::detach()
{
    m_onClose = nullptr;
    m_closed = true;
    hide();
    deleteLater();
}

void ProductActionDropDownWidget::close()
{
    if (m_closed)
        return;
    m_closed = true;
    hide();
    if (m_onClose)
        m_onClose();
}

void ProductActionDropDownWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().textColor, 0.1));
}

void ProductActionDropDownWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_card->geometry().contains(event->position().toPoint()))
        close();
}

void ProductActionDropDownWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProductActionDropDownWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool ProductActionDropDownWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    else if (watched == m_anchor && event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] {
            if (!m_anchor || !m_anchor->isVisible())
                close();
        });
    return QWidget::eventFilter(watched, event);
}
