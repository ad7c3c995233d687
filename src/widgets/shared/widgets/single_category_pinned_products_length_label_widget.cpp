/*
 * Paints a pin and a number for one category's pinned products and builds the card shown by its
 * tooltip. The pins live in the FiltersController, not here: clearPins() and showPinned() write to
 * it, and the watch set in the constructor calls refresh() when the pins change. An empty m_count
 * is the one sign for nothing to show, and refresh(), sizeHint() and paintEvent() all go by it.
 * The card lists the pins as they were when createCard() ran.
 */
#include "single_category_pinned_products_length_label_widget.h"

#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "core/coalesced_change_watch.h"
#include "functions/filters/product_pins.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/hover_tooltip.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Shared by sizeHint() and paintEvent(), so the text is measured in the font it is painted in.
QFont pinnedBadgeFont()
{
    return AppTextStyle{styles().colors().errorColor, 400, AppTypeScale::tableHeader}.font();
}

// A flat text button, underlined while hovered.
QPushButton *pinnedBadgeLink(const QString &text, const QColor &color, const QColor &hover, qreal size, int weight,
                             QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppTextStyle{color, weight, size}.font());
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0; text-align: left; }"
                                         "QPushButton:hover { color: %2; text-decoration: underline; }")
                              .arg(AppColors::toCss(color), AppColors::toCss(hover)));
    return button;
}

} // namespace

SingleCategoryPinnedProductsLengthLabelWidget::SingleCategoryPinnedProductsLengthLabelWidget(int categoryIndex,
                                                                                             QString categoryName,
                                                                                             QWidget *parent)
    : QWidget(parent), m_categoryIndex(categoryIndex), m_categoryName(std::move(categoryName))
{
    m_tooltip = new HoverTooltip(
        this, [this](QWidget *p) { return createCard(p); }, 300, 4);
    (new CoalescedChangeWatch(this, [this] { refresh(); }))->watch(filters().bindablePinnedProducts());
    // Takes in the pins that exist before the badge does.
    refresh();
}

FiltersController &SingleCategoryPinnedProductsLengthLabelWidget::filters()
{
    // Looked up at each call, so a click acts on the page that is current at that moment.
    return FiltersController::instance(FiltersManagerController::instance().currentPage());
}

void SingleCategoryPinnedProductsLengthLabelWidget::refresh()
{
    // A category with no entry in the map yields an empty list and counts as 0.
    m_count = ProductPins::countText(filters().pinnedProducts().value(m_categoryIndex).size());
    setVisible(!m_count.isEmpty());
    // The width depends on the text, so the layout has to ask for the size again; update() also
    // covers a new number of the same width.
    updateGeometry();
    update();
}

QSize SingleCategoryPinnedProductsLengthLabelWidget::sizeHint() const
{
    if (m_count.isEmpty())
        return {0, 0};
    const int text = QFontMetrics(pinnedBadgeFont()).horizontalAdvance(m_count);
    // Gap of 4 outside the box, padding 5, pin 13, gap 3, text, padding 5. A text 10 wide gives 40
    // by 22. paintEvent() uses the same offsets, so change both together.
    return {4 + 5 + 13 + 3 + text + 5, 2 + 18 + 2};
}

void SingleCategoryPinnedProductsLengthLabelWidget::paintEvent(QPaintEvent *)
{
    if (m_count.isEmpty())
        return;
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The left 4 is the outer gap. The extra 0.25 is half the 0.5 pen, which keeps the outline
    // inside the widget: at 40 by 22 the box is 35.5 by 21.5.
    const QRectF box = QRectF(rect()).adjusted(4.25, 0.25, -0.25, -0.25);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    painter.fillPath(path, AppColors::withOpacity(colors.errorColor, 0.2));
    painter.setPen(QPen(colors.errorColor, 0.5));
    painter.drawPath(path);
    const QPixmap pin = styles().icons().pin.pixmap(13, colors.errorColor, devicePixelRatioF());
    painter.save();
    // Moves the origin to the pin's centre, padding 5 plus half of 13, so that the rotation turns
    // the pin in place. The restore below keeps the text upright.
    painter.translate(box.left() + 5 + 6.5, box.center().y());
    painter.rotate(45);
    // The pixmap is made for the screen's pixel ratio, so its whole area is scaled into 13 logical
    // units.
    painter.drawPixmap(QRectF(-6.5, -6.5, 13, 13), pin, QRectF(pin.rect()));
    painter.restore();
    painter.setFont(pinnedBadgeFont());
    painter.setPen(colors.errorColor);
    // The rectangle keeps the full box width and so runs past the right edge; this does not move
    // the text, which is aligned left even in right-to-left layouts.
    painter.drawText(QRectF(box.left() + 5 + 13 + 3, box.top(), box.width(), box.height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute, m_count);
}

void SingleCategoryPinnedProductsLengthLabelWidget::clearPins()
{
    FiltersController &state = filters();
    FiltersController::PinnedMap pins = state.pinnedProducts();
    // Works on a copy of the whole map, so other categories keep their pins. This category keeps
    // an entry, with an empty list.
    pins.insert(m_categoryIndex, {});
    state.setPinnedProducts(pins);
}

void SingleCategoryPinnedProductsLengthLabelWidget::showPinned(const QString &partcode)
{
    // One reference serves both setters, so the text and the category reach the same page's state.
    FiltersController &state = filters();
    state.setSearchText(partcode);
    state.setCategoryIndex(m_categoryIndex);
}

QWidget *SingleCategoryPinnedProductsLengthLabelWidget::createCard(QWidget *parent)
{
    const AppColors &colors = styles().colors();
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("pinnedCard"));
    card->setFixedWidth(300);
    card->setStyleSheet(QStringLiteral("#pinnedCard { background: %1; border-radius: 14px; }")
                            .arg(AppColors::toCss(colors.backgroundColor)));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 10, 0, 6);
    column->setSpacing(10);
    auto *title = new QHBoxLayout;
    title->setContentsMargins(16, 0, 16, 0);
    title->setSpacing(6);
    auto *name = PlainLabel::make(Tr::constantPinned() + QLatin1Char(' ') + m_categoryName, card);
    name->setFont(AppTextStyle{colors.textColor, 400, AppTypeScale::control}.font());
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    title->addWidget(name, 1);
    QPushButton *clear = pinnedBadgeLink(Tr::buttonClear(), colors.errorColor, colors.errorColor, 14, 400, card);
    // With the badge as context object, the connection ends with the badge even if the card is
    // still there.
    connect(clear, &QPushButton::clicked, this, [this] { clearPins(); });
    title->addWidget(clear);
    column->addLayout(title);
    auto *scroll = BareScrollArea::make(card);
    auto *list = new QWidget(scroll);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 0, 16, 0);
    rows->setSpacing(0);
    for (const ProductLocalModelV2 &product : filters().pinnedProducts().value(m_categoryIndex)) {
        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(6);
        auto *bullet = PlainLabel::make(QStringLiteral("\u2022"), list);
        bullet->setFont(AppTextStyle{colors.textColor, 400, AppTypeScale::dialogTitle}.font());
        line->addWidget(bullet);
        // Copied for the click handler, which runs long after the loop variable is gone.
        const QString code = product.partcode;
        QPushButton *link = pinnedBadgeLink(code, colors.textColor, colors.accentColor, 15, 500, list);
        connect(link, &QPushButton::clicked, this, [this, code] { showPinned(code); });
        line->addWidget(link, 1);
        rows->addLayout(line);
    }
    // Takes up spare height, so a short list stays at the top.
    rows->addStretch();
    scroll->setWidget(list);
    const int screenHeight = screen() ? screen()->availableGeometry().height() : 900;
    // Longer lists scroll. An available height of 1040 allows 680; one of 400 would leave 40, so
    // the floor of 60 applies. Without a screen 900 is assumed.
    scroll->setMaximumHeight(std::max(60, screenHeight - 300 - 60));
    column->addWidget(scroll);
    return card;
}
