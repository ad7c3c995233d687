#include "price_table_row_menu.h"

#include "constants/app_styles.h"
#include "controllers/products_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/app_localizations.h"
#include "widgets/shared/pop_up_tile.h"
#include "widgets/shared/product_actions.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString priceMenuText(QString (AppLocalizationsTexts::*key)() const, const char *english)
{
    const AppLocalizations *l10n = AppLocalizations::current();
    return l10n ? (l10n->*key)() : QString::fromUtf8(english);
}

class PriceTableMenuCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(path, styles().colors().backgroundColor);
        painter.setPen(QPen(AppColors::withOpacity(styles().colors().mutedTextColor, 0.4), 1));
        painter.drawPath(path);
    }
};

QCoro::Task<void> priceTableFavourite(ProductLocalModelV2 product)
{
    auto &catalog = ProductsController::instance();
    const bool favourite = catalog.favorites.value().contains(product.modelId);
    try {
        if (favourite)
            co_await catalog.unFavoriteProduct(product.modelId);
        else
            co_await catalog.favoriteProduct(product.modelId);
    } catch (const AppException &e) {
        showNotification(NotificationModel(NotificationType::error, {.body = e.message()}));
        co_return;
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("price_table_row_menu"));
        showNotification(NotificationModel(
            NotificationType::error,
            {.body = priceMenuText(&AppLocalizationsTexts::messageBannerSomethingWentWrong, "Something went wrong")}));
        co_return;
    }
    const QString body = QLatin1Char('"') + product.partcode + QStringLiteral("\" ")
                         + (favourite ? priceMenuText(&AppLocalizationsTexts::constantRemovedFromFavorites, "Removed from Favorites")
                                      : priceMenuText(&AppLocalizationsTexts::constantAddedToFavorites, "Added to Favorites"));
    showNotification(NotificationModel(NotificationType::success, {.body = body}));
}

} // namespace

void togglePriceTableFavourite(const ProductLocalModelV2 &product)
{
    launchDetached(priceTableFavourite(product), QStringLiteral("price_table_row_menu"), QStringLiteral("favourite"));
}

QList<ProductLocalModelV2> PriceTableRowMenu::togglePinned(const QList<ProductLocalModelV2> &pinned,
                                                           const ProductLocalModelV2 &product)
{
    QList<ProductLocalModelV2> next = pinned;
    const bool isPinned = std::any_of(pinned.begin(), pinned.end(),
                                      [&](const ProductLocalModelV2 &p) { return p.modelId == product.modelId; });
    if (isPinned)
        next.removeIf([&](const ProductLocalModelV2 &p) { return p.modelId == product.modelId; });
    else
        next.append(product);
    return next;
}

PriceTableRowMenu::PriceTableRowMenu(Params params, QWidget *window) : QWidget(window), m_params(std::move(params))
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    setFocusPolicy(Qt::StrongFocus);
    if (window)
        setGeometry(window->rect());
    m_card = new PriceTableMenuCard(this);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(0);

    const ProductLocalModelV2 product = m_params.product;
    const bool pinned = std::any_of(m_params.pinnedProducts.begin(), m_params.pinnedProducts.end(),
                                    [&](const ProductLocalModelV2 &p) { return p.modelId == product.modelId; });
    addEntry(icons.pin.glyph(), colors.textColor, pinned ? 22 : 20,
             pinned ? priceMenuText(&AppLocalizationsTexts::constantUnpin, "Unpin")
                    : priceMenuText(&AppLocalizationsTexts::constantPin, "Pin"),
             [this, product] {
                 const QList<ProductLocalModelV2> next = togglePinned(m_params.pinnedProducts, product);
                 auto changed = m_params.onPinnedProductsChanged;
                 QTimer::singleShot(0, QCoreApplication::instance(), [changed, next] {
                     if (changed)
                         changed(next);
                 });
             });
    addEntry(icons.copy.glyph(), colors.textColor, 22, priceMenuText(&AppLocalizationsTexts::buttonCopy, "Copy"), [product] {
        launchDetached(onProductCopyIconPress(AppLocalizations::current(), product.partcode,
                                              product.onelineDescription.value_or(QString())),
                       QStringLiteral("price_table_row_menu"), QStringLiteral("copy"));
    });
    const bool favourite = ProductsController::instance().favorites.value().contains(product.modelId);
    addEntry(favourite ? icons.heartFilled.glyph() : icons.heart.glyph(), favourite ? colors.errorColor : colors.textColor, 22,
             favourite ? priceMenuText(&AppLocalizationsTexts::constantUnlike, "Unlike")
                       : priceMenuText(&AppLocalizationsTexts::buttonLike, "Like"),
             [product] {
                 QTimer::singleShot(0, QCoreApplication::instance(), [product] { togglePriceTableFavourite(product); });
             });
    QWidget *context = window;
    if (m_params.canAddToQuote) {
        addEntry(icons.addToQuote.glyph(), colors.textColor, 22,
                 priceMenuText(&AppLocalizationsTexts::constantAddToQuote, "Add to Quote"), [context, product] {
                     launchDetached(onProductQuoteIconPress(context, product), QStringLiteral("price_table_row_menu"),
                                    QStringLiteral("quote"));
                 });
    }
    addEntry(icons.share.glyph(), colors.textColor, 22, priceMenuText(&AppLocalizationsTexts::constantShare, "Share"),
             [context, product] {
                 launchDetached(onProductShareIconPress(context, product), QStringLiteral("price_table_row_menu"),
                                QStringLiteral("share"));
             });
    m_card->adjustSize();
}

void PriceTableRowMenu::addEntry(const QString &glyph, const QColor &iconColor, int iconSize, const QString &caption,
                                 std::function<void()> action)
{
    const AppColors &colors = styles().colors();
    PopUpTile::Options options;
    options.iconGlyph = glyph;
    options.iconSize = iconSize;
    options.title = caption;
    options.fontSize = 15;
    options.iconColor = iconColor;
    options.textColor = colors.textColor;
    options.hoverColor = colors.accentTintColor;
    auto *tile = new PopUpTile(
        [this, action = std::move(action)](const QVariant &) {
            closeMenu();
            action();
        },
        options, m_card);
    m_card->layout()->addWidget(tile);
    m_entries.append(tile);
}

void PriceTableRowMenu::placeAtPointer(const QPoint &windowPos)
{
    const QSize menu = m_card->sizeHint();
    m_card->resize(menu);
    const BoxPosition box = getBoxPosition(QSizeF(menu), QSizeF(size()), QPointF(windowPos), QSizeF(0.0001, 0.0001));
    const qreal x = box.left ? *box.left : width() - *box.right - menu.width();
    const qreal y = box.top ? *box.top : height() - *box.bottom - menu.height();
    m_card->move(int(x), int(y));
}

void PriceTableRowMenu::placeAtButton(const QRect &button)
{
    const QSize menu = m_card->sizeHint();
    m_card->resize(menu);
    const int below = button.bottom() + 1 + 6;
    const int y = height() < below + 220 ? button.top() - 6 - menu.height() : below;
    m_card->move(button.left(), y);
}

QStringList PriceTableRowMenu::captions() const
{
    QStringList list;
    for (PopUpTile *tile : m_entries)
        list.append(tile->options().title.value_or(QString()));
    return list;
}

PopUpTile *PriceTableRowMenu::entry(const QString &caption) const
{
    for (PopUpTile *tile : m_entries) {
        if (tile->options().title == caption)
            return tile;
    }
    return nullptr;
}

void PriceTableRowMenu::closeMenu()
{
    if (m_closed)
        return;
    m_closed = true;
    hide();
    emit closed();
    deleteLater();
}

void PriceTableRowMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().mutedTextColor, 0.075));
}

void PriceTableRowMenu::mousePressEvent(QMouseEvent *event)
{
    if (!m_card->geometry().contains(event->position().toPoint()))
        closeMenu();
}

void PriceTableRowMenu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        closeMenu();
    else
        QWidget::keyPressEvent(event);
}
