/*
 * Shows a quote's totals as a grid of five columns, each a header over a value, and hands the
 * totals' export texts back to the quote controller. A change in the watched quote values calls
 * recompute, which refreshes the headers and starts an asynchronous calculation. Its result
 * reaches show, which fills the cells and then emits totalsShown. A request number shared by these
 * steps lets a newer run override an older one still under way.
 */
#include "quote_tool_view_grand_total_details_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/text_conversions.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "presentations/quotes/quote_products_table_model.h"
#include "presentations/quotes/quote_tool_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>

namespace {

// Pounds in a kilogram, used when the settings list no weight units: a total of 10 is then
// followed by about 22.05 in brackets.
constexpr double kGrandTotalPounds = 2.2046236799999526;

// The test is for presence, not for zero: an amount of 0 still gets its symbol and figure, and
// only a missing one becomes a dash.
QString grandTotalMoney(const std::optional<double> &value, const QString &symbol)
{
    return value ? symbol + QuoteProductsTableModel::amountText(*value) : QStringLiteral("\u2013");
}

} // namespace

QuoteToolViewGrandTotalDetailsWidget::QuoteToolViewGrandTotalDetailsWidget(QWidget *parent) : QWidget(parent)
{
    const AppColors &colors = styles().colors();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, QuoteToolStyle::defaults().totalsEnd, 0);
    grid->setSpacing(0);
    const QString line = AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.5));
    // The column order is fixed by index: total weight, discount, tax, shipping, grand total.
    // recompute and show address the labels by these numbers, so a reordering must be made in all
    // three places.
    for (int i = 0; i < 5; ++i) {
        auto *header = PlainLabel::make(this);
        auto *value = PlainLabel::make(this);
        for (QLabel *label : {header, value}) {
            label->setAlignment(Qt::AlignCenter);
            label->setMinimumHeight(QuoteToolStyle::defaults().totalCellHeight);
            label->setStyleSheet(
                QStringLiteral("QLabel { border-top: 1px solid %1; border-right: 1px solid %1; color: %2; }")
                    .arg(line, AppColors::toCss(colors.textColor)));
        }
        // setStyleSheet replaces the whole sheet, so the background is appended to the border rule
        // set above; set alone, it would drop the header's lines and text colour.
        header->setStyleSheet(header->styleSheet()
                              + QStringLiteral("QLabel { background: %1; }")
                                    .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.15))));
        grid->addWidget(header, 0, i);
        grid->addWidget(value, 1, i);
        grid->setColumnStretch(i, 1);
        m_headers.append(header);
        m_values.append(value);
    }
    QFont strong = font();
    strong.setWeight(QFont::DemiBold);
    strong.setLetterSpacing(QFont::AbsoluteSpacing, QuoteToolStyle::defaults().grandTotalLetterSpacing);
    m_headers[4]->setFont(strong);
    QFont total = strong;
    total.setPointSizeF(AppTypeScale::figure * 0.75);
    m_values[4]->setFont(total);

    Reactive::onChange(
        this,
        [] {
            // The results are dropped because the reads only name the values to watch. A further
            // quote value used by recompute belongs here too; the catalog is read so that a
            // language change renews the headers.
            QuoteToolController &quote = QuoteToolController::instance();
            (void)quote.products();
            (void)quote.currency();
            (void)quote.percentDiscount();
            (void)quote.amountDiscount();
            (void)quote.taxEnabled();
            (void)quote.tax();
            (void)quote.shippingAmount();
            (void)quote.discountTitle();
            (void)AppLocalizations::current();
        },
        [this] { recompute(); });
}

// Refreshes headers and visibility at once, while the values follow when the calculation ends.
// Until then the cells keep their earlier figures.
void QuoteToolViewGrandTotalDetailsWidget::recompute()
{
    QuoteToolController &quote = QuoteToolController::instance();
    const QList<QuoteSingleProductModel> lines = quote.products();
    m_headers[0]->setText(Tr::constantTotalWeight());
    m_headers[1]->setText(quote.discountTitle());
    m_headers[2]->setText(quote.tax().caption());
    m_headers[3]->setText(Tr::constantShippingAmount());
    m_headers[4]->setText(Tr::constantGrandTotal());
    setVisible(!lines.isEmpty());
    // Counted up before the check for an empty quote, so that clearing the quote also outdates a
    // running calculation. If request 4 is under way when the last line goes, the number becomes 5
    // and the result of 4 is discarded instead of refilling the cleared cells.
    const quint64 request = ++m_request;
    if (lines.isEmpty()) {
        show(std::nullopt);
        return;
    }
    QuoteTotalsInput input{quote.percentDiscount(), quote.amountDiscount(), quote.taxEnabled(), quote.tax(),
                           quote.shippingAmount()};
    // The widget can be destroyed while the calculation is suspended; the guarded pointer then
    // turns null and the coroutine ends without touching it.
    QPointer<QuoteToolViewGrandTotalDetailsWidget> self(this);
    // Captures nothing and takes its data as parameters, because a coroutine copies its parameters
    // into its own frame, whereas captures would live in this lambda, which is gone once recompute
    // returns.
    auto run = [](QPointer<QuoteToolViewGrandTotalDetailsWidget> self, quint64 request, ProductsCatalogMap catalog,
                  QList<QuoteSingleProductModel> lines, QuoteTotalsInput input) -> QCoro::Task<void> {
        const QuoteTotals totals = co_await QuoteTotalsCalculator::compute(std::move(catalog), std::move(lines), input);
        // Only the latest computation is shown.
        if (!self || request != self->m_request)
            co_return;
        self->show(totals);
    };
    launchDetached(run(self, request, ProductsController::instance().products(), lines, input),
                   QStringLiteral("quote_tool_view_grand_total_details_widget"), QStringLiteral("totals"));
}

void QuoteToolViewGrandTotalDetailsWidget::show(const std::optional<QuoteTotals> &totals)
{
    m_shown = totals;
    QuoteToolController &quote = QuoteToolController::instance();
    // Without totals all three texts are set to nullopt, so an emptied quote does not keep the
    // figures of its former lines.
    quote.setTotalsTexts(totals ? QuoteTotalsCalculator::exportText(totals->taxAmt) : std::nullopt,
                         totals ? QuoteTotalsCalculator::exportText(totals->discountAmt) : std::nullopt,
                         totals ? QuoteTotalsCalculator::exportText(totals->grandTotal) : std::nullopt);
    if (!totals) {
        for (QLabel *value : std::as_const(m_values))
            value->clear();
        Q_EMIT totalsShown();
        return;
    }
    const QString symbol = TextConversions::currencySymbol(TextConversions::getCurrencyEnum(quote.currency().code));
    // The first unit labels the total as calculated; the last gives the label and factor of the
    // converted figure in brackets.
    const QList<ProductWeightEntity> &units = SettingsController::productWeightTypeList();
    const QString kg = units.isEmpty() ? QStringLiteral("Kg") : units.first().label;
    const QString lbs = units.isEmpty() ? QStringLiteral("lbs") : units.last().label;
    const double factor = units.isEmpty() ? kGrandTotalPounds : units.last().factor;
    // The italics need rich text, so the labels and figures are escaped to keep their characters
    // from being read as markup.
    m_values[0]->setTextFormat(Qt::RichText);
    m_values[0]->setText(QuoteProductsTableModel::amountText(totals->totalWeight).toHtmlEscaped() + QLatin1Char(' ')
                         + kg.toHtmlEscaped() + QStringLiteral("&nbsp;&nbsp;<i>(")
                         + QuoteProductsTableModel::amountText(totals->totalWeight * factor).toHtmlEscaped()
                         + QLatin1Char(' ') + lbs.toHtmlEscaped() + QStringLiteral(")</i>"));
    m_values[1]->setText(grandTotalMoney(totals->discountAmt, symbol));
    m_values[2]->setText(grandTotalMoney(totals->taxAmt, symbol));
    m_values[3]->setText(grandTotalMoney(totals->shippingAmt, symbol));
    m_values[4]->setText(grandTotalMoney(totals->grandTotal, symbol));
    // Emitted after the last cell is set, so a listener that calls valueTexts gets the new texts.
    Q_EMIT totalsShown();
}

// Returns the texts in column order. The first carries its HTML markup when totals are shown;
// without totals all five are empty.
QStringList QuoteToolViewGrandTotalDetailsWidget::valueTexts() const
{
    QStringList texts;
    for (const QLabel *value : m_values)
        texts.append(value->text());
    return texts;
}
