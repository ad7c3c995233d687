/*
 * Shows a fixed-size panel with one quantity field per product above the quote's present lines,
 * and turns the typed quantities into new quote lines. m_products and m_fields run in parallel:
 * the constructor appends one field per product, and linesToAdd pairs them by index. The working
 * quote is held through a guarded pointer and may disappear while the panel is open. Both buttons
 * end in onAddPressed, which builds the lines, hands the extended list to the quote, notifies and
 * then calls the close callback; a failure stops before that callback, so the panel stays open.
 */
#include "add_products_to_quote_widget.h"

#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/format_text.h"
#include "functions/formatters/line_edit_formatter.h"
#include "functions/formatters/thousands_formatter.h"
#include "functions/quote_tool/quote_line_edits.h"
#include "functions/show_notification.h"
#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"
#include "presentations/root/root_routes.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Lays the pairs out as a two-column grid under a tinted header row, so pair i lands in grid row i
// + 1. The value widgets may come in with another parent; the table takes them over, and they go
// when it goes.
QWidget *addToQuoteTable(const QList<std::pair<QString, QWidget *>> &rows, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    auto *table = new QWidget(parent);
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    const QString line = AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.5));
    const auto cell = [&](QWidget *widget, int row, int column, bool tinted) {
        widget->setStyleSheet(
            QStringLiteral("border-bottom: 1px solid %1; padding: 4px; %2")
                .arg(line, tinted ? QStringLiteral("background: %1;")
                                        .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.075)))
                                  : QString()));
        grid->addWidget(widget, row, column);
    };
    cell(PlainLabel::make(Tr::constantProductCode(), table), 0, 0, true);
    cell(PlainLabel::make(Tr::constantQuantity(), table), 0, 1, true);
    for (int i = 0; i < rows.size(); ++i) {
        cell(PlainLabel::make(rows.at(i).first, table), i + 1, 0, false);
        rows.at(i).second->setParent(table);
        cell(rows.at(i).second, i + 1, 1, false);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, 140);
    return table;
}

} // namespace

AddProductsToQuoteWidget::AddProductsToQuoteWidget(QList<ProductLocalModelV2> products, std::function<void()> onClose,
                                                   QWidget *parent)
    : QWidget(parent), m_products(std::move(products)), m_onClose(std::move(onClose)),
      m_quote(&QuoteToolController::instance())
{
    setObjectName(QStringLiteral("addProductsToQuote"));
    setFixedSize(540, 500);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto *header = new QHBoxLayout;
    auto *title = PlainLabel::make(Tr::constantAddToQuote(), this);
    VDKitPalette::setPixelSize(title, AppTypeScale::panelTitle);
    header->addWidget(title, 1);
    auto *close = new QToolButton(this);
    close->setAutoRaise(true);
    close->setIcon(styles().icons().close.icon(20, styles().colors().textColor));
    close->setToolTip(PlainLabel::toolTip(QStringLiteral("Close (Esc)")));
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    header->addWidget(close);
    column->addLayout(header);

    auto *scroll = BareScrollArea::make(this);
    auto *content = new QWidget(scroll);
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->addWidget(PlainLabel::make(Tr::constantNewProducts(), content));
    QList<std::pair<QString, QWidget *>> rows;
    // One field per product, in the order of m_products; linesToAdd finds each field by that
    // index, so skipping a product here would shift the quantities after it.
    for (const ProductLocalModelV2 &product : std::as_const(m_products)) {
        auto *field = new QLineEdit(content);
        field->setAlignment(Qt::AlignCenter);
        field->setPlaceholderText(QStringLiteral("0"));
        LineEditFormatter::attach(field, std::make_unique<ThousandsFormatter>(false, false));
        field->setText(QString::number(QuoteToolManagerController::getQTDefaultQuantity(product.modelId)));
        m_fields.append(field);
        rows.append({product.partcode, field});
    }
    contentColumn->addWidget(addToQuoteTable(rows, content));
    const QList<QuoteSingleProductModel> existing = m_quote->products();
    if (!existing.isEmpty()) {
        contentColumn->addSpacing(12);
        contentColumn->addWidget(PlainLabel::make(Tr::constantQuoteProducts(), content));
        QList<std::pair<QString, QWidget *>> lines;
        FormatTextOptions quantity;
        quantity.decimalRange = 0;
        quantity.isQuantity = true;
        for (const QuoteSingleProductModel &line : existing)
            lines.append({line.partcode, PlainLabel::make(formatText(QString::number(line.qty), quantity), content)});
        contentColumn->addWidget(addToQuoteTable(lines, content));
    }
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto *footer = new QHBoxLayout;
    auto *addAndOpen = new VDSecondaryTextButton(Tr::constantAddAndOpenQuoteTool(), this);
    addAndOpen->setObjectName(QStringLiteral("addAndOpenQuoteTool"));
    addAndOpen->setOnPressed([this] { onAddAndOpenQuoteToolPressed(); });
    footer->addWidget(addAndOpen);
    footer->addStretch(1);
    auto *add = new VDPrimaryTextButton(Tr::constantAdd(), this);
    add->setObjectName(QStringLiteral("addToQuoteButton"));
    add->setOnPressed([this] { onAddPressed(); });
    footer->addWidget(add);
    column->addLayout(footer);
    // Waits for the event loop so that the caller can place and show the panel first. Selecting
    // the default quantity lets the first typed digit replace it.
    if (!m_fields.isEmpty()) {
        QPointer<QLineEdit> first = m_fields.first();
        QTimer::singleShot(0, this, [first] {
            if (first) {
                first->setFocus();
                first->selectAll();
            }
        });
    }
}

QList<QuoteSingleProductModel> AddProductsToQuoteWidget::linesToAdd() const
{
    QList<QuoteSingleProductModel> lines;
    if (!m_quote)
        return lines;
    const QString currency = m_quote->currency().code;
    const QString exwork = m_quote->exwork().code;
    for (int i = 0; i < m_products.size(); ++i) {
        const ProductLocalModelV2 &product = m_products.at(i);
        // The cast to qint64 is defined only inside its range, so the upper bound sits just under
        // the maximum of about 9.223e18. A parsed 2.9 becomes 2, while 0.5, 1e19 or text that
        // yields no number falls back to the product's default.
        const std::optional<double> typed =
            QuoteLineEdits::readNumber(TextConversions::removeCommaDilimitter(m_fields.at(i)->text().trimmed()));
        // A quantity below 1 makes no quote line elsewhere either: the default stands in.
        const qint64 quantity = typed && *typed >= 1 && *typed < 9.2e18
                                    ? qint64(std::trunc(*typed))
                                    : QuoteToolManagerController::getQTDefaultQuantity(product.modelId);
        QuoteSingleProductModel line;
        line.modelId = product.modelId;
        line.partcode = product.partcode;
        line.title = product.onelineDescription;
        line.qty = quantity;
        line.listPrice = QuoteToolPricing::listPrice(currency, exwork, product);
        // The unit price takes the quantity as an input, so the fallback above has to be settled
        // first; the discount then comes from the two prices.
        line.unitPrice = QuoteToolPricing::evaluatePriceAsPerPriceFormat(
            currency, exwork, std::nullopt, product, quantity, m_quote->priceFormat(), m_quote->priceAccess());
        line.discount = QuoteToolPricing::evalDiscount(line.listPrice, line.unitPrice);
        lines.append(line);
    }
    return lines;
}

// Returns whether the lines were added, which decides if the caller may go on to the quote tool.
// Passing false for notify leaves out only the notification's button; the summary itself is still
// shown.
bool AddProductsToQuoteWidget::onAddPressed(bool notify)
{
    try {
        if (!m_quote)
            throw std::runtime_error("The working quote is gone");
        // Built once and used for both the quote and the summary, so the message names the same
        // quantities that were handed over. A product the quote already holds is passed on as a
        // further line, not merged here.
        const QList<QuoteSingleProductModel> added = linesToAdd();
        m_quote->setProducts(m_quote->products() + added);
        QuoteToolManagerController::instance().flipProductsEditorRefresh();
        QString summary;
        for (const QuoteSingleProductModel &line : added)
            summary += QStringLiteral("(x") + QString::number(line.qty) + QStringLiteral(") : ") + line.partcode
                       + QLatin1Char('\n');
        NotificationOptions options;
        options.body = Tr::sidebarTileProducts() + QLatin1Char(' ') + Tr::constantAddedToQuote()
                       + QStringLiteral(".\n\n") + summary;
        if (notify) {
            NotificationButtonModel open;
            open.label = Tr::constantOpenQuoteTool();
            open.primary = true;
            // Captures nothing from the panel, which may be closed by the time the button is
            // pressed.
            open.onPressed = [](const NotificationModel &) { goToQuoteTool(); };
            options.buttons = QList<NotificationButtonModel>{open};
        }
        showNotification(NotificationModel(NotificationType::success, options));
    } catch (...) {
        // An exception from the steps above ends here and becomes an error notification. Returning
        // before the close callback keeps the panel and its typed quantities in place for another
        // try.
        reportUnexpectedError(std::current_exception(), QStringLiteral("add_products_to_quote_widget"));
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::constantFailedToAddProductToQuote()}));
        return false;
    }
    // Outside the try block, so an exception from the callback is not reported as a failed add. No
    // member is touched after it.
    if (m_onClose)
        m_onClose();
    return true;
}

void AddProductsToQuoteWidget::onAddAndOpenQuoteToolPressed()
{
    // Runs after the button's press handler has returned, since a successful add closes the panel.
    // goToQuoteTool is static and can follow that close without using the panel.
    QTimer::singleShot(0, this, [this] {
        if (onAddPressed(false))
            goToQuoteTool();
    });
}

void AddProductsToQuoteWidget::goToQuoteTool()
{
    RootRoutes::goToSection(SideBarEnum::quoteTool);
}
