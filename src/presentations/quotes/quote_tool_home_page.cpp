/*
 * Builds the quote tool page, a title bar above the body, and ties the working quote to the
 * customer analysis panels and to the rules for opening and leaving the page. The constructor
 * first runs openRules(), which asks for the lists and queues the first analysis subject, then
 * builds the widgets and sets up the watches; the panels' host follows after a delay, so m_panels
 * is null until then. homeLoadedQuote() holds a copy of a reopened quote as it was loaded, and the
 * check before a new quote compares the current quote with it. The destructor decides whether the
 * working quote is kept for the next opening.
 */
#include "quote_tool_home_page.h"

#include "widgets/shared/flat_tool_button.h"
#include "widgets/shared/headed_column.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool/quote_tool_export.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/status_colors.h"
#include "l10n/text_accessors.h"
#include "presentations/quotes/customer_details_and_selector_widget.h"
#include "presentations/quotes/export_quote_button.h"
#include "presentations/quotes/qt_date_picker_icon_button.h"
#include "presentations/quotes/quote_tool_body_widget.h"
#include "presentations/quotes/quote_tool_shortcuts_widget.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/shared/shortcut_caption.h"
#include "presentations/quotes/quote_focus_requests.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "New Quote": starts an empty working quote (asking first while a reopened quote has unsaved
// changes).
VDPrimaryTextButton *newQuoteButton(QWidget *parent)
{
    auto *button = new VDPrimaryTextButton(Tr::constantNewQuote(), parent);
    button->setObjectName(QStringLiteral("newQuoteButton"));
    VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
    style.background = styles().colors().darkBlueColor;
    button->setStyle(style);
    button->setIconGlyph(styles().icons().add.glyph());
    button->setToolTip(PlainLabel::toolTip(styles().shortcuts().generateShortcut(QStringLiteral("n"), false, true)));
    // The button passes itself as the context of the confirmation dialog; the shortcut passes the
    // page and takes the same path.
    button->setOnPressed([button] { QuoteToolHomePage::requestNewQuote(button); });
    return button;
}

// The working quote as loaded from the quote matrix, to tell whether it was changed since.
std::optional<QuoteEntity> &homeLoadedQuote()
{
    // Static, so that the check for unsaved changes works without a page. The page's destructor
    // empties it, otherwise openRules() of the next page would find a copy and keep it instead of
    // taking its own.
    static std::optional<QuoteEntity> loaded;
    return loaded;
}

// Wraps the customer search in the kind of future that the manager's customer list is set to. The
// search text is captured by value, since the parameter is gone once this function returns.
QuoteToolManagerController::CustomersFuture homeSearchedCustomers(QString search)
{
    QuoteToolManagerController::CustomersFuture::Body body = [search]() -> QCoro::Task<QList<CustomerRemoteModel>> {
        QList<CustomerRemoteModel> customers =
            co_await QuoteToolManagerController::instance().loadCustomerAndPartners(search);
        co_return customers;
    };
    return QuoteToolManagerController::CustomersFuture::start(body);
}

// A customer as the subject of the analysis panels; `storedType` keeps the record's own type
// (the page's opening) instead of "Customer" or "Partner".
CustomerAnalysisParamsEntity homeAnalysisSubject(const CustomerRemoteModel &customer, bool storedType)
{
    CustomerAnalysisParamsEntity subject;
    subject.customerId = customer.id;
    subject.customerName = customer.companyName;
    // setOpeningSubject() asks for the stored type; followCustomer() and openCustomerAnalysis()
    // take the one worked out by StatusColors.
    subject.customerType =
        storedType ? customer.type : std::optional<QString>(StatusColors::getCustomerType(customer.type));
    subject.country = customer.country;
    return subject;
}

// The subject of the current analysis kind becomes `subject`; the other kind's and the aggregate
// subject are cleared first.
void homeSetAnalysisSubject(const CustomerAnalysisParamsEntity &subject)
{
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    if (RootController::instance().customerAnalysisType() == CustomerAnalysisTypeEnum::order) {
        quotes.setCustomerAnalysisParams(std::nullopt);
        orders.setOtherTabAnalysisParams(std::nullopt);
        orders.setCustomerAnalysisParams(subject);
        // Drops an order picked under an earlier subject, so that it does not stay selected beside
        // the new one; the other branch does the same for quotes.
        orders.setSelectedOrder(std::nullopt);
    } else {
        orders.setCustomerAnalysisParams(std::nullopt);
        orders.setOtherTabAnalysisParams(std::nullopt);
        quotes.setCustomerAnalysisParams(subject);
        quotes.setSelectedQuote(std::nullopt);
    }
}

// A saved quote loaded: the open panels slide out one after the other, then the editor refreshes.
QCoro::Task<void> homeHidePanelsThenRefresh(QPointer<CustomerAnalysisPanelsHost> panels)
{
    // Waits for the panels, so the refresh comes after the slide. Without a host the refresh
    // follows at once.
    if (panels)
        co_await panels->hideAll();
    // Looked up after the wait and not before it, because the manager may have gone while the
    // panels were sliding out.
    if (auto *manager = ControllerRegistry::find<QuoteToolManagerController>())
        manager->flipProductsEditorRefresh();
}

// Each held future is dropped before its list is asked for again, so that the old one cannot
// answer. openRules() must call this before it sets its own customer search, which would be
// cleared here otherwise.
void homeReloadLists()
{
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    manager.clearFromCompanyFuture();
    (void)manager.fromCompanies();
    manager.setCustomersFuture(std::nullopt);
    (void)manager.customers();
}

} // namespace

QuoteToolHomePage::QuoteToolHomePage(QWidget *parent) : QWidget(parent), m_quote(&QuoteToolController::instance())
{
    setFocusPolicy(Qt::StrongFocus);
    // Runs before the body is built, so that the lists are already asked for when its parts
    // appear. What needs the finished page is queued inside and runs after the constructor.
    openRules();
    const AppColors &colors = styles().colors();
    const QuoteToolStyle &style = QuoteToolStyle::defaults();
    const auto [column, bar, row] = HeadedColumn::on(this, style.barPadding, style.barHeight);
    row->setSpacing(style.barGap);
    auto *title = PlainLabel::make(Tr::sidebarTileQuoteTool(), bar);
    title->setObjectName(QStringLiteral("quoteToolTitle"));
    VDKitPalette::setPixelFont(title, AppTypeScale::pageTitle, QFont::DemiBold);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    row->addWidget(title);
    QToolButton *refresh =
        FlatToolButton::refresh(bar, QStringLiteral("quoteToolRefresh"), style.barIcon, colors.mutedTextColor);
    connect(refresh, &QToolButton::clicked, this, &QuoteToolHomePage::handlePageReload);
    row->addWidget(refresh);
    row->addStretch(1);
    row->addWidget(new QTDatePickerIconButton(bar));
    row->addSpacing(style.dateGap);
    row->addWidget(newQuoteButton(bar));
    row->addWidget(new ExportQuoteButton(bar));
    column->addWidget(new VDHorizontalDividerWidget(this));

    m_body = new QuoteToolBodyWidget(this);
    column->addWidget(m_body, 1);
    QPointer<QuoteToolHomePage> self(this);
    // The callbacks go by position: Escape, reload, new quote, customer analysis. Each tests the
    // guarded pointer, as the page may be gone when it is called.
    new QuoteToolShortcutsWidget(this, {[self] {
                                            if (self)
                                                self->handleEscapePressed();
                                        },
                                        [self] {
                                            if (self)
                                                self->handlePageReload();
                                        },
                                        [self] {
                                            if (self)
                                                requestNewQuote(self);
                                        },
                                        [self] {
                                            if (self)
                                                self->openCustomerAnalysis();
                                        }});
    // A focus request is used once: after every owner has seen it (a write from inside the
    // notification would not reach the owners notified after), it goes back to none.
    QuoteFocusRequests::follow(this, m_quote, [self](QTFocusNodesEnum) {
        QTimer::singleShot(0, self, [self] {
            if (self && self->m_quote)
                self->m_quote->setFocusTarget(std::nullopt);
        });
    });
    Reactive::watch<bool>(
        this, [] { return QuoteToolManagerController::instance().quoteImported(); },
        [self](const bool &) {
            // The value itself is ignored, its change is the signal. The copy is taken before the
            // panels begin to slide out, so that an edit made during the slide already counts as a
            // change.
            rememberLoadedQuote();
            launchDetached(
                homeHidePanelsThenRefresh(QPointer<CustomerAnalysisPanelsHost>(self ? self->m_panels : nullptr)),
                QStringLiteral("quote_tool_home_page"), QStringLiteral("loaded quote"));
        },
        false);
    // The open panel follows the working quote's customer.
    Reactive::watch<std::optional<CustomerRemoteModel>>(
        this, [quote = m_quote] { return quote ? quote->customer() : std::nullopt; },
        [self](const std::optional<CustomerRemoteModel> &) {
            if (self)
                self->followCustomer();
        },
        false);
    // Subjects set from now on open and close the panels; the opening's own subject does not.
    QTimer::singleShot(panelsAfterMs, this, [this] {
        // Until this has run, Escape and a loaded quote find no panels to hide and skip that step.
        if (!m_panels)
            m_panels = new CustomerAnalysisPanelsHost(this, CustomerAnalysisPanelsHost::quotesPanel
                                                                | CustomerAnalysisPanelsHost::ordersPanel
                                                                | CustomerAnalysisPanelsHost::otherTabPanel);
    });
}

// Gives the panels their subject for the opening: the quote's customer with the stored type, or
// none.
void QuoteToolHomePage::setOpeningSubject()
{
    if (!m_quote)
        return;
    // Recorded so that followCustomer() takes this customer as already handled and acts on the
    // next different one.
    m_followedCustomer = m_quote->customer();
    if (const std::optional<CustomerRemoteModel> customer = m_quote->customer()) {
        homeSetAnalysisSubject(homeAnalysisSubject(*customer, true));
        return;
    }
    // Without a customer, the subject and the selection of the current analysis kind are cleared;
    // the other kind's are left as they are.
    if (RootController::instance().customerAnalysisType() == CustomerAnalysisTypeEnum::order) {
        OrdersAnalysisController &orders = OrdersAnalysisController::instance();
        orders.setCustomerAnalysisParams(std::nullopt);
        orders.setSelectedOrder(std::nullopt);
    } else {
        QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
        quotes.setCustomerAnalysisParams(std::nullopt);
        quotes.setSelectedQuote(std::nullopt);
    }
}

// Moves an open panel to the quote's new customer but opens none: a subject is replaced where one
// is set already, and a closed panel stays closed.
void QuoteToolHomePage::followCustomer()
{
    const std::optional<CustomerRemoteModel> customer = m_quote ? m_quote->customer() : std::nullopt;
    const auto sameCustomer = [](const std::optional<CustomerRemoteModel> &a,
                                 const std::optional<CustomerRemoteModel> &b) {
        // Two missing customers are equal, and so are two with the same id and type: a changed
        // company name or country alone does not reload the panel.
        return a.has_value() == b.has_value() && (!a || (a->id == b->id && a->type == b->type));
    };
    if (sameCustomer(customer, m_followedCustomer))
        return;
    // Stored before the test for an empty customer. If customer A is removed and then chosen
    // again, the removal is remembered as none, so A's return counts as a change.
    m_followedCustomer = customer;
    if (!customer)
        return;
    const bool orderKind = RootController::instance().customerAnalysisType() == CustomerAnalysisTypeEnum::order;
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    // The other kind's subject goes; an open panel of the current kind moves to the new customer.
    if (orderKind) {
        quotes.setCustomerAnalysisParams(std::nullopt);
        if (orders.customerAnalysisParams())
            orders.setCustomerAnalysisParams(homeAnalysisSubject(*customer, false));
    } else {
        orders.setCustomerAnalysisParams(std::nullopt);
        if (quotes.customerAnalysisParams())
            quotes.setCustomerAnalysisParams(homeAnalysisSubject(*customer, false));
    }
}

// Sets the subject whether or not one is there, which is what opens a panel, unlike
// followCustomer(). The other kind is cleared first, so that the two do not both hold a subject.
// Without a customer nothing happens.
void QuoteToolHomePage::openCustomerAnalysis()
{
    const std::optional<CustomerRemoteModel> customer = m_quote ? m_quote->customer() : std::nullopt;
    if (!customer)
        return;
    const CustomerAnalysisParamsEntity subject = homeAnalysisSubject(*customer, false);
    if (RootController::instance().customerAnalysisType() == CustomerAnalysisTypeEnum::order) {
        QuotesAnalysisController::instance().setCustomerAnalysisParams(std::nullopt);
        OrdersAnalysisController::instance().setCustomerAnalysisParams(subject);
    } else {
        OrdersAnalysisController::instance().setCustomerAnalysisParams(std::nullopt);
        QuotesAnalysisController::instance().setCustomerAnalysisParams(subject);
    }
}

// Prepares the quote and the manager for the page. The order matters for the customers: the lists
// are reset first, then a search by the quote's own customer may take the place of the full list.
void QuoteToolHomePage::openRules()
{
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    // The settings' one shared load of the countries (asked once per run).
    launchDetached(SettingsController::instance().loadCountriesStatesCities(), QStringLiteral("quote_tool_home_page"),
                   QStringLiteral("countries"));
    homeReloadLists();
    // A from-company that the quote already has is kept; otherwise one is looked for by the
    // quote's exwork.
    if (!m_quote->fromCompany())
        m_quote->updateFromCompanyWithExworks(m_quote->exwork());
    if (const std::optional<CustomerRemoteModel> customer = m_quote->customer()) {
        // The details need an accepted customer type and an id that is not empty. A details future
        // already on the quote is not started a second time.
        if (StatusColors::isQuoteToolCustomer(customer->type)) {
            if (customer->id && !customer->id->isEmpty() && !m_quote->customerDetailsFuture())
                launchDetached(m_quote->loadCustomerDetails(*customer->id), QStringLiteral("quote_tool_home_page"),
                               QStringLiteral("customer details"));
        }
        // Replaces the customers future just renewed by homeReloadLists(), so the list starts with
        // matches for this company name.
        if (customer->companyName && !customer->companyName->isEmpty())
            manager.setCustomersFuture(homeSearchedCustomers(*customer->companyName));
    }
    // A quote number marks a reopened quote. An existing copy is kept, because a new one would
    // take edits made since the loading as part of the loaded state.
    if (manager.quoteNumber() && !homeLoadedQuote())
        rememberLoadedQuote();
    // Waits for the next turn of the event loop, when the constructor has finished. With the page
    // as the timer's context, nothing runs if the page is destroyed before that.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        setOpeningSubject();
    });
}

QuoteToolHomePage::~QuoteToolHomePage()
{
    // The body first: the bulk editor's last evaluation reaches the quote before the rules below.
    delete m_body;
    m_body = nullptr;
    // Uses find(), which may return null, as the manager can be gone before the page; the quote
    // and the copy are then left untouched.
    QuoteToolManagerController *manager = ControllerRegistry::find<QuoteToolManagerController>();
    if (!manager)
        return;
    if (!manager->isReloading()) {
        // A reopened quote is dropped, and so is one without lines; an unnumbered draft with three
        // lines stays for the next opening. The test for a null quote stands before the call to
        // products(), and the condition below stops a null quote from going further.
        const bool drop = manager->quoteNumber() || !m_quote || m_quote->products().isEmpty();
        // The page's own quote: a newer one registered meanwhile is left alone.
        if (drop && m_quote && QuoteToolController::current() == m_quote.data())
            QuoteToolController::deleteCurrent();
    }
    // Done during a reload too, when the quote itself is kept. It has to follow the decision
    // above, which reads the number.
    manager->setQuoteNumber(std::nullopt);
    homeLoadedQuote().reset();
}

// Serves both the refresh button and the reload shortcut. The lists are asked for again and the
// panels closed; the exchange rates are looked at when the quote has a customer with a country,
// and skipped otherwise.
void QuoteToolHomePage::handlePageReload()
{
    homeReloadLists();
    m_body->customerBlock()->reloadLists();
    // A failed exchange-rates request is made again; one that succeeded stays.
    if (m_quote)
        if (const std::optional<CustomerRemoteModel> customer = m_quote->customer(); customer && customer->country)
            QuoteToolManagerController::instance().renewFailedLocalCurrency(*customer->country);
    // Clearing the subjects closes the open panels; the working quote stays.
    QuotesAnalysisController::instance().clearForReload();
    OrdersAnalysisController::instance().clearForReload();
}

void QuoteToolHomePage::handleEscapePressed()
{
    if (m_panels)
        launchDetached(m_panels->hideAll(), QStringLiteral("quote_tool_home_page"),
                       QStringLiteral("the customer panels"));
}

// True when a reopened quote differs from its loaded copy. A draft without a number gives false
// even when it has lines, so a new quote replaces it without a question.
bool QuoteToolHomePage::hasUnsavedReopenedQuote()
{
    QuoteToolManagerController *manager = ControllerRegistry::find<QuoteToolManagerController>();
    QuoteToolController *quote = QuoteToolController::current();
    if (!manager || !quote || !manager->quoteNumber() || !homeLoadedQuote())
        return false;
    // Compares the whole exported quote, so whatever the comparison of QuoteEntity covers counts
    // as a change.
    return quote->exportQuoteData() != *homeLoadedQuote();
}

// Overwrites the earlier copy with the current quote's data; with no current quote the earlier
// copy stays.
void QuoteToolHomePage::rememberLoadedQuote()
{
    if (QuoteToolController *quote = QuoteToolController::current())
        homeLoadedQuote() = quote->exportQuoteData();
}

void QuoteToolHomePage::requestNewQuote(QWidget *context)
{
    confirmDiscardReopenedQuote(context, [] { QuoteToolExport::newQuoteDraft(); });
}

// Runs proceed at once when there is nothing to lose, otherwise hands it to the confirmation
// dialog. The call can return before the user has answered, so work that depends on the discarding
// belongs inside proceed.
void QuoteToolHomePage::confirmDiscardReopenedQuote(QWidget *context, std::function<void()> proceed)
{
    if (!hasUnsavedReopenedQuote()) {
        proceed();
        return;
    }
    // The check above has already found a number, so the empty fallback is not reached here.
    const QString number = QuoteToolManagerController::instance().quoteNumber().value_or(QString());
    // The message is rich text with the number in bold, so the sentence and the number are
    // escaped; a less-than sign in the number would otherwise be read as the start of a tag.
    launchDetached(showConfirmationDialog(context, Tr::constantDiscardChanges(),
                                          Tr::constantAreYouSureWantToDiscardTheChanges().toHtmlEscaped()
                                              + QStringLiteral(" (<b>") + number.toHtmlEscaped()
                                              + QStringLiteral("</b>)?"),
                                          ConfirmationDialogTypeEnum::delete_, std::move(proceed)),
                   QStringLiteral("quote_tool_home_page"), QStringLiteral("discard reopened quote"));
}
