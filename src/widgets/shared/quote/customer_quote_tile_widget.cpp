/*
 * Lays out one saved quote as a tile and keeps its lines table in step with the window's width.
 * The constructor copies the quote and runs the build methods, each of which appends its part to
 * the same vertical layout and keeps the shown texts for the accessors. Once the tile is shown it
 * watches its window, and a resize that changes the set of columns swaps in a new table. The same
 * event filter watches the manager blocks, where a hover starts a timer that opens a contact card
 * over the window. The tile also paints the pulse that marks a chosen quote.
 */
#include "customer_quote_tile_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/root_controller.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "functions/analysis/analysis_figures.h"
#include "functions/analysis/customer_order_figures.h"
#include "functions/format_text.h"
#include "l10n/app_date_format.h"
#include "l10n/caption_word_order.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/shared/order/customer_order_tile_parts.h"
#include "widgets/shared/order/customer_panel_link_label.h"
#include "widgets/shared/order/customer_tile_aspect_ratio.h"
#include "widgets/shared/order/customer_tile_pulse.h"
#include "widgets/shared/quote/customer_quote_actions_row_widget.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr int kQuoteTileGap = 16;
constexpr int kQuoteTileCardOffset = 35;
// Both width limits are tested in columnsFor and again in linesTable. The two must agree, or the
// cells of a line would no longer stand under their headings.
constexpr int kQuoteTileDiscountWidth = 1450;
constexpr int kQuoteTileListPriceWidth = 1650;

// A two-decimal percentage, cut to the decimals it needs.
QString quoteTilePercent(const std::optional<QString> &text)
{
    // A discount that is missing or not a number is shown as zero percent instead of leaving the
    // cell blank.
    return AnalysisFigures::amountText(CustomerOrderFigures::number(text).value_or(0)) + QLatin1Char('%');
}

} // namespace

QStringList CustomerQuoteTileWidget::columnsFor(int windowWidth)
{
    QStringList columns{QStringLiteral("#"), Tr::constantProductCode(), Tr::constantQuantity()};
    // List Price has the higher limit, so the count alone identifies the set of columns: 1400
    // gives 5, 1500 gives 6 with Discount, and 1700 gives 7 with both. followWindowWidth relies on
    // this when it compares only counts.
    if (windowWidth >= kQuoteTileListPriceWidth)
        columns << Tr::constantListPrice();
    if (windowWidth >= kQuoteTileDiscountWidth)
        columns << Tr::constantDiscount();
    columns << Tr::constantUnitPrice() << Tr::constantLineTotal();
    return columns;
}

QString CustomerQuoteTileWidget::taxCaption(const std::optional<QString> &taxType)
{
    const QList<VTXTaxEntity> &taxes = QuoteToolFixedTables::taxChoices();
    // Only the quote's text is trimmed, and the comparison is case-sensitive. A quote without a
    // tax type matches nothing here and goes on to the VAT search.
    for (const VTXTaxEntity &tax : taxes)
        if (taxType && tax.shortName == taxType->trimmed())
            return tax.caption();
    for (const VTXTaxEntity &tax : taxes)
        if (tax.type == VTXTaxTypeEnum::vat)
            return tax.caption();
    // Reached when the table has no VAT entry: its first tax stands in, or a fixed text when the
    // table is empty.
    return taxes.isEmpty() ? FixedTexts::vat() : taxes.first().caption();
}

CustomerQuoteTileWidget::CustomerQuoteTileWidget(QuoteMatrixQuoteRemoteModel quote, int windowWidth, QWidget *parent)
    : QFrame(parent), m_quote(std::move(quote))
{
    setObjectName(QStringLiteral("customerQuoteTile"));
    // The section is read once, so whether names and codes are links stays fixed for the life of
    // the tile, including tables rebuilt later.
    const SideBarEnum section = RootController::instance().sideBarEnum();
    const bool links = section == SideBarEnum::quoteTool || section == SideBarEnum::crm;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(0);
    // The build methods reach the column through layout(), so it must be installed before them,
    // and their order is the order on screen.
    buildTop();
    buildDetails(links);
    buildLines(windowWidth, links);
    buildCharges();
    // paintEvent uses the pulse without a null check, so it has to exist before the tile is first
    // painted.
    m_pulse = new CustomerTilePulse(this);
    m_cardTimer = new QTimer(this);
    m_cardTimer->setSingleShot(true);
    m_cardTimer->setInterval(400);
    connect(m_cardTimer, &QTimer::timeout, this, [this] {
        // The 400 ms delay may end after things have changed, so the card opens only if none is
        // open and a known manager block is still hovered.
        if (m_card || !m_hovered || !window() || !m_cards.contains(m_hovered))
            return;
        QWidget *card = CustomerOrderTileParts::managerCard(m_cards.value(m_hovered), window());
        const QPoint anchor = m_hovered->mapTo(window(), QPoint(0, m_hovered->height() / 2));
        // The position is in window coordinates. The left edge is held inside the window: with a
        // window of 1400, a card of 300 and a block at 1250, qBound gives 1100. For a block 40
        // high the top lies 20 + 35 = 55 below the block's top.
        card->move(qBound(0, anchor.x(), qMax(0, window()->width() - card->width())),
                   anchor.y() + kQuoteTileCardOffset);
        card->show();
        card->raise();
        m_card = card;
    });
    // The tile keeps the proportions it was first measured at while the panel is open.
    new CustomerTileAspectRatio(this, &CustomerAnalysisGlobalVariablesDataEntity::quotesAspectRatio, m_quote.quoteId);
}

CustomerQuoteTileWidget::~CustomerQuoteTileWidget()
{
    // The card is made for the window and not for the tile, so it would outlast the tile if it
    // were not deleted here. If it is already gone, the QPointer is null and the delete does
    // nothing.
    delete m_card.data();
}

void CustomerQuoteTileWidget::buildTop()
{
    const QColor &text = styles().colors().textColor;
    auto *row = new QHBoxLayout();
    row->setSpacing(6);
    // The row works on its own copy of the quote, apart from m_quote. The empty callback means the
    // tile is not told of a status change.
    m_actions = new CustomerQuoteActionsRowWidget(std::make_shared<QuoteMatrixQuoteRemoteModel>(m_quote), {}, this);
    row->addWidget(m_actions, 1);
    m_totalPrice = CustomerOrderFigures::amountOrZero(m_quote.totalPrice, m_quote.currency);
    QLabel *price = CustomerOrderTileParts::label(m_totalPrice, text, 600, AppTypeScale::subtitle, this);
    price->setToolTip(PlainLabel::toolTip(Tr::constantTotal() + QLatin1Char(' ') + Tr::constantPrice()));
    row->addWidget(price);
    row->addWidget(CustomerOrderTileParts::label(QStringLiteral("/"), text, 400, AppTypeScale::pageTitle, this));
    m_totalQuantity = CustomerOrderFigures::quantity(m_quote.totalQuantity);
    QLabel *quantity = CustomerOrderTileParts::label(m_totalQuantity, text, 500, AppTypeScale::control, this);
    quantity->setToolTip(PlainLabel::toolTip(Tr::constantTotal() + QLatin1Char(' ') + Tr::constantQuantity()));
    row->addWidget(quantity);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

void CustomerQuoteTileWidget::buildDetails(bool links)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addSpacing(kQuoteTileGap);
    auto *row = new QHBoxLayout();
    row->setSpacing(10);
    const std::optional<QDateTime> date = m_quote.recordDate();
    // A missing and an invalid date both show an en dash.
    const QString dateText = date && date->isValid()
                                 ? AppDateFormat::format(date->date(), QStringLiteral("MMM dd, yyyy"))
                                 : QStringLiteral("\u2013");
    row->addWidget(CustomerOrderTileParts::pair(Tr::constantQuoteDate(), dateText, this), 2);
    const auto managerBlock = [this, row](const QString &caption, const QuoteMatrixQuoteAMRemoteModel &manager,
                                          bool link) {
        auto *block = new QWidget(this);
        auto *inner = new QVBoxLayout(block);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(2);
        inner->addLayout(CustomerOrderTileParts::managerCaption(caption, block));
        const QString name = manager.name.value_or(QString()).trimmed();
        auto *label = new CustomerPanelLinkLabel(name.isEmpty() ? QStringLiteral("\u2013") : name,
                                                 styles().colors().textColor, 500, AppTypeScale::control, block);
        // A blank name shows a dash and stays without a link even where links are on.
        if (link && !name.isEmpty()) {
            // The drill-down takes the quote's creator id with the manager's name. Both are
            // captured by value, so the handler does not reach back into the tile.
            const QString id = m_quote.createdBy.value_or(QString());
            label->setOnPressed([id, name] { CustomerOrderTileParts::drillDown(id, name, QStringLiteral("am")); });
        }
        inner->addWidget(label);
        block->installEventFilter(this);
        // The block itself is the key by which the event filter and the card timer find the
        // manager's details, so each watched block needs its entry here.
        m_cards.insert(block, manager);
        row->addWidget(block, 3);
        return label;
    };
    // Only the quote's own manager is kept for managerLink(), which stays null when the quote has
    // none.
    if (m_quote.am)
        m_manager = managerBlock(FixedTexts::vantorixAm(), *m_quote.am, links);
    if (m_quote.customer && m_quote.customer->am) {
        const QuoteMatrixQuoteCustomerAMRemoteModel &own = *m_quote.customer->am;
        // The customer's manager is converted to the quote's manager type so that both blocks can
        // share the card code. It is never a link.
        managerBlock(Tr::constantCustomer() + QStringLiteral(" AM"),
                     QuoteMatrixQuoteAMRemoteModel{own.name, own.email, own.whatsapp, own.mobile}, false);
    }
    // Without managers a stretch of 6 replaces two blocks of 3, so the date keeps 2 of 8 parts, a
    // quarter of the row, and does not spread over all of it.
    if (!m_quote.am && !(m_quote.customer && m_quote.customer->am))
        row->addStretch(6);
    column->addLayout(row);
}

void CustomerQuoteTileWidget::buildLines(int windowWidth, bool links)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addSpacing(kQuoteTileGap);
    column->addWidget(CustomerOrderTileParts::caption(Tr::sidebarTileProducts(), this));
    column->addSpacing(6);
    // Must be set before linesTable, which reads the member and not a parameter because later
    // rebuilds have only a width to pass.
    m_links = links;
    m_linesTable = linesTable(windowWidth);
    column->addWidget(m_linesTable);
}

void CustomerQuoteTileWidget::followWindowWidth(int windowWidth)
{
    // Going from 1500 to 1600 keeps 6 columns and the table stays. Going from 1400 to 1500 turns 5
    // into 6 and rebuilds it.
    if (!m_linesTable || columnsFor(windowWidth).size() == m_columns)
        return;
    // Building the new table first also refills m_productLinks, so the list no longer points at
    // links of the old table when that is deleted.
    QWidget *fresh = linesTable(windowWidth);
    // replaceWidget puts the new table in the old one's place and hands back the old layout item,
    // which the caller owns. Deleting the item does not delete its widget, hence the separate
    // delete below.
    delete layout()->replaceWidget(m_linesTable, fresh);
    delete m_linesTable;
    m_linesTable = fresh;
    // Shown now, not when the layout gets round to it: the tile's natural height counts it at once.
    fresh->show();
}

QWidget *CustomerQuoteTileWidget::linesTable(int windowWidth)
{
    const bool links = m_links;
    m_lineTexts.clear();
    m_productLinks.clear();
    const AppColors &colors = styles().colors();
    auto *table = new QWidget(this);
    auto *grid = VDLayoutItems::tight(new QGridLayout(table));
    const QStringList headings = columnsFor(windowWidth);
    const bool listPrice = windowWidth >= kQuoteTileListPriceWidth;
    const bool discount = windowWidth >= kQuoteTileDiscountWidth;
    const auto text = [table](const QString &t, const QColor &color) {
        return CustomerOrderTileParts::cellText(t, color, 400, AppTypeScale::bodyLarge, table);
    };
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(CustomerOrderTileParts::lineCell(text(headings.at(c), colors.mutedTextColor),
                                                         CustomerOrderTileParts::headingFill(), table),
                        0, c);
    const QList<QuoteMatrixQuoteProductRemoteModel> lines =
        m_quote.products.value_or(QList<QuoteMatrixQuoteProductRemoteModel>());
    const std::optional<QString> currency = m_quote.currency;
    for (int i = 0; i < lines.size(); ++i) {
        const QuoteMatrixQuoteProductRemoteModel &line = lines.at(i);
        // The line total is worked out from the quantity rounded to a whole number, halves away
        // from zero: 2.6 at a unit price of 10 gives 3 * 10 = 30. A missing or unreadable quantity
        // or price counts as 0.
        const double qty = std::round(CustomerOrderFigures::number(line.qty).value_or(0));
        QStringList texts{CaptionWordOrder::rowNumber(i + 1), line.productCode,
                          CustomerOrderFigures::quantity(line.qty)};
        // Texts are placed by index, so the optional ones must be added in the same order as in
        // columnsFor.
        if (listPrice)
            texts << CustomerOrderFigures::amountOrZero(line.listPrice, currency);
        if (discount)
            texts << quoteTilePercent(line.discount);
        texts << CustomerOrderFigures::amountOrZero(line.unitPrice, currency)
              << CustomerOrderFigures::amount(qty * CustomerOrderFigures::number(line.unitPrice).value_or(0), currency);
        m_lineTexts.append(texts);
        const QColor fill = CustomerOrderTileParts::lineFill(i);
        for (int c = 0; c < texts.size(); ++c) {
            QWidget *cell = nullptr;
            if (c == 1) {
                auto *link =
                    new CustomerPanelLinkLabel(line.productCode, colors.textColor, 500, AppTypeScale::control, table);
                const QString code = line.productCode;
                if (links && !code.trimmed().isEmpty())
                    link->setOnPressed(
                        [code] { CustomerOrderTileParts::drillDown(code, code, QStringLiteral("product")); });
                // Appended for each line, clickable or not, so that productLink(i) always belongs
                // to line i.
                m_productLinks.append(link);
                cell = link;
            } else {
                cell = text(texts.at(c), colors.textColor);
            }
            // Grid row 0 holds the headings, so line i goes to row i + 1.
            grid->addWidget(CustomerOrderTileParts::lineCell(cell, fill, table), i + 1, c);
        }
    }
    grid->setColumnMinimumWidth(0, 50);
    // The product code takes 5 parts and each later column 3. With five columns that is 5 of 14
    // for the code, while the row number has no stretch and keeps at least 50 pixels.
    grid->setColumnStretch(1, 5);
    for (int c = 2; c < headings.size(); ++c)
        grid->setColumnStretch(c, 3);
    // Recorded here so that the first table and each rebuilt one leave the count that
    // followWindowWidth compares against.
    m_columns = headings.size();
    return table;
}

void CustomerQuoteTileWidget::buildCharges()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addSpacing(kQuoteTileGap);
    const QList<QPair<QString, QString>> charges{
        {CustomerOrderTileParts::discountCaption(m_quote.discountTitle),
         CustomerOrderFigures::amountOrDash(m_quote.companyDiscount, m_quote.currency)},
        {taxCaption(m_quote.taxType), CustomerOrderFigures::amountOrDash(m_quote.taxAmount, m_quote.currency)},
        {Tr::constantShippingAmount(), CustomerOrderFigures::amountOrDash(m_quote.shipment, m_quote.currency)}};
    m_charges << CustomerOrderTileParts::addPairsRow(column, charges, this);
    column->addSpacing(10);
}

void CustomerQuoteTileWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // Painted after the frame so that the frame's own drawing does not cover the pulse.
    m_pulse->paint();
}

void CustomerQuoteTileWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // The window is looked up on showing because the tile may be placed in another one after it
    // was built. Showing it again in the same window changes nothing.
    if (m_window == window())
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window();
    if (m_window && m_window != this)
        m_window->installEventFilter(this);
    // Catches up with a width that changed between construction and showing, when no filter was
    // watching yet.
    followWindowWidth(window()->width());
}

bool CustomerQuoteTileWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The product table's columns follow the window's width.
    if (watched == m_window && event->type() == QEvent::Resize) {
        followWindowWidth(static_cast<QResizeEvent *>(event)->size().width());
        // The base filter's result is passed on, so the window still handles its own resize.
        return QFrame::eventFilter(watched, event);
    }
    auto *block = qobject_cast<QWidget *>(watched);
    if (block && m_cards.contains(block)) {
        if (event->type() == QEvent::Enter) {
            m_hovered = block;
            m_cardTimer->start();
        } else if (event->type() == QEvent::Leave) {
            m_cardTimer->stop();
            m_hovered = nullptr;
            // Deleting the card also clears the QPointer, without which the timer would refuse to
            // open the next one.
            delete m_card.data();
        }
    }
    return QFrame::eventFilter(watched, event);
}
