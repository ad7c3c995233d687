/*
 * Joins the quote matrix controller, the rows model and the row delegate into the Quotes tab. The
 * base list page drives it through the overrides: layout flags and search text go to the delegate,
 * while a row's menu and click are resolved from the model's record. Access rights and
 * presentation mode are read afresh whenever the layout is updated.
 */
#include "quote_matrix_quotes_page.h"

#include "l10n/text_accessors.h"
#include "widgets/shared/quote/quote_matrix_quote_actions.h"
#include "quote_matrix_quote_row_delegate.h"
#include "quote_matrix_quotes_list_model.h"
#include "quote_matrix_style.h"
#include "quote_order_matrix_list_config.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QListView>
#include <QPointer>

namespace {

constexpr int kQuoteLoaderRows = 20;

ListPageSource<QuoteMatrixQuoteRef> &quoteListSource()
{
    return QuoteMatrixController::instance();
}

} // namespace

QuoteMatrixQuotesPage::QuoteMatrixQuotesPage(QWidget *parent)
    : TypedListPage(
        &quoteListSource, new QuoteMatrixQuotesListModel, new QuoteMatrixQuoteRowDelegate,
        quoteOrderMatrixListConfig(&Tr::constantFailedToLoadTheQuotes, Tr::constantNoQuotesFound(), kQuoteLoaderRows),
        parent)
{
    // Presentation mode changes the columns, so the layout is updated before the repaints. The
    // pinned header is updated separately from the list's viewport.
    SettingsController &settings = SettingsController::instance();
    (new CoalescedChangeWatch(this, [this] {
        updateLayoutFlags();
        listView()->viewport()->update();
        pinnedHeader()->update();
    }))->watch(QBindable<bool>(settings.bindablePresentationMode()));
    // Comes last, once the watch is in place.
    rebuild();
}

bool QuoteMatrixQuotesPage::menuAllowed() const
{
    return !SettingsController::instance().presentationMode();
}

void QuoteMatrixQuotesPage::updateLayoutFlags()
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    QuoteMatrixQuoteRowDelegate::Layout layout;
    // Measured on the whole window, not on this page: with the default of 1300, a 1300 pixel
    // window is wide and a 1299 pixel one is not.
    layout.wide = window()->width() >= QuoteMatrixStyle::defaults().wideFrom;
    layout.showStatus = access.isAdmin || access.quoteTool;
    layout.presentationMode = SettingsController::instance().presentationMode();
    layout.rightToLeft = layoutDirection() == Qt::RightToLeft;
    delegate()->setLayout(layout);
}

void QuoteMatrixQuotesPage::searchApplied(const std::optional<QString> &query)
{
    // No query becomes an empty text, which clears the marks.
    delegate()->setSearchText(query.value_or(QString()));
}

void QuoteMatrixQuotesPage::setMenuFor(int row)
{
    // Takes the record as it is, so the row must be a quote's row.
    const QuoteMatrixQuoteRef quote = model()->row(row).record;
    // The menu's callback may run after the list is gone, hence the guarded pointer.
    QPointer<QListView> list(listView());
    actionsMenu()->setEntries(QuoteMatrixQuoteActions::menu(window(), quote, [list] {
        if (list)
            list->viewport()->update();
    }));
}

void QuoteMatrixQuotesPage::openRow(int row)
{
    // Two things can be missing: the record itself, or the quote its reference points to.
    const std::optional<QuoteMatrixQuoteRef> quote = clickedRecord(row);
    if (!quote || !*quote)
        return;
    CustomerAnalysisPanelsHost::openCustomer((*quote)->analysisSubject(), CustomerAnalysisTypeEnum::quote);
}

QRectF QuoteMatrixQuotesPage::actionsCell(const QRectF &row) const
{
    // The actions button sits on the date column, computed with the delegate's own layout so that
    // it follows the painted cells.
    return QuoteMatrixQuoteRowDelegate::columns(row, delegate()->layout())[QuoteMatrixQuoteRowDelegate::date];
}
