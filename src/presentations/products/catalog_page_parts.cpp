/*
 * Gives the catalog pages their shared bars, page column and replaceable body. The bar functions
 * build on each other: titleBar() gets its row from rowOverDivider(), which places that row and a
 * divider in the caller's column. A page typically asks selectablePage() for its column first,
 * then adds a bar and a CatalogBody to it and swaps the body's content on each rebuild. Apart from
 * CatalogBody, which remembers its current content, nothing here keeps state between calls.
 */
#include "catalog_page_parts.h"

#include "widgets/base/plain_label.h"
#include "controllers/products_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/shared/shortcut_caption.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/custom/vd_selection_area.h"
#include "presentations/products/products_style.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace CatalogPageParts {

QWidget *titleBar(const QString &title, int weight, const QList<QWidget *> &actions, QWidget *parent,
                  QLabel **titleLabel)
{
    auto *bar = new QWidget(parent);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(bar));
    // The column must already sit on `bar`, because rowOverDivider() takes the divider's parent
    // from it.
    QHBoxLayout *row =
        rowOverDivider(column, ProductsStyle::defaults().pageBarPadding, ProductsStyle::defaults().pageBarGap);
    auto *label = PlainLabel::make(title, bar);
    label->setFont(ProductTileStyle::tileFont(AppTypeScale::dialogTitle, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    // The stretch of 1 gives the title the spare width, which pushes the actions to the end of the
    // bar.
    row->addWidget(label, 1);
    for (QWidget *action : actions) {
        // A null entry is skipped, so a caller can list an action that exists only under some
        // condition.
        if (action) {
            action->setParent(bar);
            row->addWidget(action);
        }
    }
    // The label handed out still belongs to the bar, so the caller's pointer is good only as long
    // as the bar lives.
    if (titleLabel)
        *titleLabel = label;
    return bar;
}

QHBoxLayout *rowOverDivider(QVBoxLayout *column, const QMargins &padding, std::optional<int> gap)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(padding);
    if (gap)
        row->setSpacing(*gap);
    column->addLayout(row);
    column->addWidget(new VDHorizontalDividerWidget(column->parentWidget()));
    return row;
}

QLabel *barTitle(const QString &title, QWidget *bar)
{
    auto *label = PlainLabel::make(title, bar);
    label->setFont(ProductTileStyle::tileFont(AppTypeScale::appBarTitle, 600));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    return label;
}

ProductActionIconButton *refreshButton(std::function<void()> onPressed, QWidget *bar)
{
    return new ProductActionIconButton(styles().icons().refresh.glyph(), styles().colors().textColor,
                                       ShortcutCaption::of(Tr::constantRefresh(), QStringLiteral("r")),
                                       std::move(onPressed), 24, bar);
}

QList<VDSearchSuggestion> catalogSuggestions()
{
    QList<VDSearchSuggestion> items;
    const QList<ProductLocalModelV2> &products = ProductsController::instance().products().values();
    items.reserve(products.size());
    // The whole product travels in the variant, so a page can open the chosen suggestion without
    // looking it up again.
    for (const ProductLocalModelV2 &product : products)
        items.append(VDSearchSuggestion{product.partcode, QVariant::fromValue(product)});
    return items;
}

int columnsFor(int windowWidth, int cellWidth)
{
    // The division drops the remainder: a window of 1440 less the sidebar's 320 leaves 1120, which
    // holds four cells of 280 or three of 300. A window narrower than the sidebar gives zero or
    // less, which becomes 1. `cellWidth` must not be 0.
    return std::max(1, (windowWidth - ProductTileStyle::sidebarWidth) / cellWidth);
}

QWidget *emptyView(const QString &message, QWidget *parent)
{
    NoResultFoundWidget::Options options;
    options.message = message;
    return new NoResultFoundWidget(options, parent);
}

QVBoxLayout *selectablePage(QWidget *page, const std::function<void(QVBoxLayout *)> &fill)
{
    // Without `fill` the selection area wraps a column that is still empty, and the caller adds to
    // the returned column afterwards, as CatalogTabsHomePage does. The page must not have a layout
    // yet, since Qt refuses a second one.
    auto *content = new QWidget;
    auto *column = VDLayoutItems::tight(new QVBoxLayout(content));
    if (fill)
        fill(column);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VDSelectionArea(content, page));
    return column;
}

void takeFocusBackAfterPress(QWidget *page, QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return;
    // An application-wide filter also sees objects that are not widgets; the cast turns those into
    // null and they are ignored.
    auto *widget = qobject_cast<QWidget *>(watched);
    QWidget *focused = QApplication::focusWidget();
    // A focused text field with Qt::StrongFocus contains the ClickFocus bit and keeps the focus,
    // while a control reachable by Tab alone loses it to the page.
    if (widget && widget != page && page->isAncestorOf(widget) && !widget->hasFocus()
        && !(focused && page->isAncestorOf(focused) && focused->focusPolicy() & Qt::ClickFocus))
        page->setFocus(Qt::OtherFocusReason);
}

} // namespace CatalogPageParts

CatalogBody::CatalogBody(QWidget *parent) : QWidget(parent)
{
    VDLayoutItems::tight(new QVBoxLayout(this));
}

void CatalogBody::setContent(QWidget *content)
{
    // Without this return, setting the same widget again would delete the content that is meant to
    // stay. A null `content` is allowed and leaves the body empty.
    if (m_content == content)
        return;
    if (m_content) {
        VDLayoutItems::hideThenDeleteLater(m_content);
    }
    m_content = content;
    if (content) {
        content->setParent(this);
        layout()->addWidget(content);
        // Changing a widget's parent hides it, so the new content has to be shown explicitly.
        content->show();
    }
}
