/*
 * A single button flips the customer analysis between orders and quotes. The kind on show lives in
 * the root controller, and a reactive watch on it keeps the button's caption in step, so a change
 * made elsewhere shows up here too. A press flips that kind and hands the customer params from one
 * analysis controller to the other; while the current controller holds no params, a press does
 * nothing.
 */
#include "customer_analysis_toggler_widget.h"

#include "constants/app_styles.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/root_controller.h"
#include "core/reactive.h"
#include "widgets/base/buttons/vd_buttons.h"

#include <QHBoxLayout>

#include <functional>

namespace {

// Moves the customer from `from`'s panel to `to`'s: a fresh analysis by the receiving
// controller's filters, unless its reaction to the customer just made one.
template<class From, class To, class Stored, class Refresh>
void handOver(From &from, To &to, Stored stored, Refresh refresh)
{
    // Read before the params are set, since the setter's reaction may already store a new
    // analysis; taken later, the comparison below would miss it and fetch twice.
    const auto before = stored(to);
    to.setCustomerAnalysisParams(from.customerAnalysisParams());
    // Cleared only after the receiver has its params: the other way round it would be given
    // nullopt and the customer would be lost.
    from.setCustomerAnalysisParams(std::nullopt);
    if (stored(to) == before)
        refresh(to);
}

} // namespace

CustomerAnalysisTogglerWidget::CustomerAnalysisTogglerWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new VDPrimaryTextButton(QString(), this);
    m_button->setObjectName(QStringLiteral("customerAnalysisToggler"));
    m_button->setStyle(VDPrimaryTextButtonStyle::success());
    m_button->setVisualDensity(VDVisualDensity{0, -1.75});
    m_button->setIconGlyph(styles().icons().presentation.glyph());
    m_button->setOnPressed([this] { toggle(); });
    layout->addWidget(m_button);
    RootController &root = RootController::instance();
    // Comes after the button is built, because refresh() writes to m_button.
    Reactive::watch<CustomerAnalysisTypeEnum>(
        this, [&root] { return root.customerAnalysisType(); }, [this](const CustomerAnalysisTypeEnum &) { refresh(); });
}

QString CustomerAnalysisTogglerWidget::label() const
{
    return RootController::instance().customerAnalysisType() == CustomerAnalysisTypeEnum::order
               ? QStringLiteral("Quote Analysis")
               : QStringLiteral("Order Analysis");
}

void CustomerAnalysisTogglerWidget::refresh()
{
    m_button->setText(label());
}

void CustomerAnalysisTogglerWidget::toggle()
{
    RootController &root = RootController::instance();
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    // Kept in a local because the branches below change the root's kind before they call
    // handOver().
    const bool fromOrders = root.customerAnalysisType() == CustomerAnalysisTypeEnum::order;
    // Nothing to move: switching would only close the open panel.
    if (!(fromOrders ? orders.customerAnalysisParams() : quotes.customerAnalysisParams()))
        return;
    if (fromOrders) {
        root.setCustomerAnalysisType(CustomerAnalysisTypeEnum::quote);
        handOver(orders, quotes, std::mem_fn(&QuotesAnalysisController::customerQuotesAnalysis),
                 std::mem_fn(&QuotesAnalysisController::refreshCustomerQuotesAnalysis));
    } else {
        root.setCustomerAnalysisType(CustomerAnalysisTypeEnum::order);
        handOver(quotes, orders, std::mem_fn(&OrdersAnalysisController::customerOrdersAnalysis),
                 std::mem_fn(&OrdersAnalysisController::refreshCustomerOrdersAnalysis));
    }
}
