/*
 * Lets the user search for a customer and makes the chosen one the quote's customer. An edit
 * starts a delay timer, the timer starts a search, and a coroutine stores the reply and rebuilds
 * the list from `m_state` and `m_suggestions`. Choosing a row writes only to the quote; the watch
 * on the quote's customer then updates the field, its decorations and the details strip, so
 * changes made elsewhere take the same path. Searches are numbered through `m_request`, so that an
 * older reply cannot replace a newer one. For an end customer the active contact's name is filled
 * in after the details have loaded.
 */
#include "presentations/menu/quote_tool/widgets/customer_selector_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_colors.h"
#include "widgets/base/textfields/line_edit_start_keeper.h"
#include "constants/app_type_scale.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "functions/failure_reason.h"
#include "controllers/app_recent_history_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "functions/status_colors.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"
#include "presentations/menu/quote_tool/widgets/suggestion_selector_core.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/shared/crm_components_builder.h"
#include "widgets/shared/hover_tooltip.h"
#include "widgets/shared/partner_expired_icon_widget.h"
#include "presentations/quotes/quote_focus_requests.h"

#include <QCoroTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace {
constexpr int kCustomerFillDelayMs = 150;

// A missing value and an empty one become the same, so `orderedSuggestions` can reject both with
// one `isEmpty` test.
QString customerKeyPart(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

QLabel *customerGlyphLabel(const QString &glyph, const QColor &color, int size, QWidget *parent)
{
    return SuggestionSelectorCore::textLabel(glyph, VDKitPalette::iconFont(size), color, parent);
}

QLabel *customerTextLabel(const QString &text, const QColor &color, int size, int weight, QWidget *parent)
{
    return SuggestionSelectorCore::textLabel(text, VDKitPalette::font(size, weight), color, parent);
}

QLabel *customerHighlightedLabel(const QString &text, const QString &query, int size, int weight, QWidget *parent)
{
    return SuggestionSelectorCore::highlightedLabel(text, query, VDKitPalette::font(size, weight),
                                                    styles().colors().textColor, parent);
}

QFrame *customerStripDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedWidth(AppSpacing::hairline);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::toCss(styles().colors().selectedColor)));
    return line;
}
} // namespace

CustomerSelectorWidget::CustomerSelectorWidget(VDTextController *customerController, VDTextController *userController,
                                               std::function<void()> setHostState, bool isHorizontalLayout,
                                               QWidget *parent)
    : QWidget(parent), m_customerController(customerController), m_userController(userController),
      m_setHostState(std::move(setHostState)), m_horizontal(isHorizontalLayout),
      m_quote(&QuoteToolController::instance())
{
    // This has to come first: `layout()` is used just below, and nothing else in this constructor
    // gives the widget a layout.
    m_field = SuggestionSelectorCore::makeField(this, customerController, Tr::constantSelectCustomer(),
                                                AppSpacing::inlineGap);
    m_field->setMaximumWidth(QuoteToolCustomerStyle::defaults().customerFieldMaxWidth);
    m_field->lineEdit()->setObjectName(QStringLiteral("customerSelector"));
    layout()->addWidget(m_field);
    m_stripArea = new QScrollArea(this);
    m_stripArea->setFrameShape(QFrame::NoFrame);
    // The strip widget follows the area's size, so its trailing stretch can take up the spare
    // width.
    m_stripArea->setWidgetResizable(true);
    m_stripArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stripArea->setStyleSheet(QStringLiteral("background: transparent;"));
    layout()->addWidget(m_stripArea);

    m_searchDelay = new QTimer(this);
    // Starting a running timer begins its interval again, so a burst of keystrokes leads to one
    // search after the last of them.
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(searchDelayMs);
    connect(m_searchDelay, &QTimer::timeout, this, &CustomerSelectorWidget::startSearch);

    SuggestionSelectorCore::Wiring wiring;
    wiring.options = QuoteToolCustomerStyle::defaults().customerList;
    wiring.alignEnd = m_horizontal;
    wiring.rows = [this] { return buildRows(); };
    // Opening searches at once, without the typing delay, with whatever text the field holds.
    wiring.opened = [this] { startSearch(); };
    wiring.choose = [this](int index, bool) { choose(index); };
    // A search still waiting for its delay is dropped when the list closes, as nobody would see
    // its rows.
    wiring.closing = [this] { m_searchDelay->stop(); };
    wiring.mayRestore = [this] { return !m_customerController.isNull(); };
    // Typed text without a choice gives way to the quote's customer.
    wiring.restore = [this] {
        if (m_quote && m_quote->customer() && m_customerController)
            m_customerController->setText(m_quote->customer()->companyName.value_or(QString()));
    };
    // A search per edit of the text, once the typing pauses; caret moves ask nothing.
    wiring.edited = [this](const QString &, bool) { m_searchDelay->start(); };
    // The wiring is moved away here, so each of its callbacks must be set before this line.
    m_list = SuggestionSelectorCore::attachList(this, m_field, customerController, std::move(wiring));
    SuggestionSelectorCore::pasteReplacesText(m_field, customerController);
    LineEditStartKeeper::attach(m_field->lineEdit());

    // The first list is there before the field is first opened.
    if (!QuoteToolManagerController::instance().customersFuture())
        (void)QuoteToolManagerController::instance().customers();
    // Both are built once by hand because `updateCustomer` returns early without a customer: a
    // quote that has none would otherwise leave the field without its icon and the strip unset.
    rebuildDecorations();
    rebuildStrip();
    QPointer<QuoteToolController> quote = m_quote;
    // The watch reads the quote through a guarded pointer and reports no customer once the quote
    // is gone.
    Reactive::watch<std::optional<CustomerRemoteModel>>(
        this, [quote] { return quote ? quote->customer() : std::nullopt; },
        [this](const std::optional<CustomerRemoteModel> &customer) { updateCustomer(customer); });
    QuoteFocusRequests::follow(this, quote, [this](QTFocusNodesEnum target) {
        // Focus requests for other fields are ignored, and so are those that arrive while this
        // widget is hidden.
        if (target == QTFocusNodesEnum::customerFocusNode && isVisible())
            m_field->focusInput();
    });
}

CustomerSelectorWidget::~CustomerSelectorWidget() = default;

void CustomerSelectorWidget::setHorizontalLayout(bool horizontal)
{
    // The strip's margin, height and scroll bar depend on the direction, so it is built again; the
    // list only needs its new alignment.
    m_horizontal = horizontal;
    m_list->setAlignEnd(horizontal);
    rebuildStrip();
}

// Puts recently quoted customers first and keeps the reply's order for the rest. With a reply of
// A, B, C and recent entries B, C, moving B gives B, A, C and moving C then gives C, B, A. Recent
// customers that the reply lacks are not added, so the result never holds more than the search
// found.
QList<CustomerRemoteModel> CustomerSelectorWidget::orderedSuggestions(const QList<CustomerRemoteModel> &reply,
                                                                      const QList<RecentCustomerEntry> &recent)
{
    // `keys` carries the order and `byKey` the data, so moving a customer to the front moves only
    // its key.
    QList<RecentCustomerEntry> keys;
    QHash<RecentCustomerEntry, CustomerRemoteModel> byKey;
    for (const CustomerRemoteModel &customer : reply) {
        const RecentCustomerEntry key{customerKeyPart(customer.id), customerKeyPart(customer.type)};
        // Id and type together identify a customer; one that lacks either cannot be matched with
        // the recent entries and is left out of the list.
        if (key.id.isEmpty() || key.type.isEmpty())
            continue;
        // A customer that occurs twice keeps its first place, but the insert below replaces its
        // data with the later copy.
        if (!byKey.contains(key))
            keys.append(key);
        byKey.insert(key, customer);
    }
    // Each recent one found goes to the front in turn: the most recent ends up last of them.
    for (const RecentCustomerEntry &entry : recent) {
        const qsizetype at = keys.indexOf(entry);
        if (at < 0)
            continue;
        keys.removeAt(at);
        keys.prepend(entry);
    }
    QList<CustomerRemoteModel> ordered;
    ordered.reserve(keys.size());
    for (const RecentCustomerEntry &key : keys)
        ordered.append(byKey.value(key));
    return ordered;
}

// Sets the customer at once and calls `setHostState` before returning, while the contact field is
// filled later by a detached coroutine. The host must therefore not expect the contact's name to
// be there when it is called.
void CustomerSelectorWidget::onSuggestedCustomerSelected(VDTextController *userController,
                                                         const CustomerRemoteModel &customer,
                                                         const std::function<void()> &setHostState)
{
    QPointer<QuoteToolController> quote(&QuoteToolController::instance());
    // The previous customer's load is dropped before the new customer is set. Otherwise the fill
    // below could wait for the old load, and clearing afterwards could drop a load already begun
    // for the new customer.
    quote->clearCustomerDetailsFuture();
    quote->setCustomer(customer);
    // Other types of customer get no contact fill, and their contact field is left untouched here.
    if (StatusColors::isQuoteToolCustomer(customer.type)) {
        QPointer<VDTextController> users(userController);
        // Quote and text controller are passed as parameters, not captured, because the coroutine
        // outlives this lambda object. Both are guarded pointers and are checked again after each
        // wait, since either may be gone by then.
        auto fill = [](QPointer<QuoteToolController> quote, QPointer<VDTextController> users) -> QCoro::Task<void> {
            // Leaves the quote's own reaction time to start the details load.
            co_await QCoro::sleepFor(std::chrono::milliseconds(kCustomerFillDelayMs));
            if (!quote)
                co_return;
            // With no load under way the wait is skipped and the details the quote already holds,
            // if any, are used.
            if (const auto pending = quote->customerDetailsFuture()) {
                try {
                    (void)co_await pending->wait();
                } catch (...) {
                    co_return; // the quote reports it; the field stays as it was
                }
            }
            if (!quote || !users)
                co_return;
            const std::optional<CustomerDetailsRemoteModel> details = quote->customerDetails();
            if (!details)
                co_return;
            QString name;
            for (const CustomerUserRemoteModel &user : details->cusUserList) {
                if (user.isActive) {
                    name = user.fullName();
                    break;
                }
            }
            // If no contact is active, `name` is still empty and the field is cleared, so the
            // previous customer's contact does not stay behind.
            users->setText(name);
        };
        launchDetached(fill(quote, users), QStringLiteral("customer_selector"), QStringLiteral("contact fill"));
    }
    if (setHostState)
        setHostState();
}

// Runs a search for the field's present text, whether from the timer, the opening of the list or
// the retry button. The order counts: the state is set to pending before the list is rebuilt, so
// that `buildRows` gives placeholders, and `awaitSearch` starts after `searchCustomers`, so that
// it picks up this search's future.
void CustomerSelectorWidget::startSearch()
{
    // A call from the list or the retry button may come while the delay is running; stopping it
    // avoids a second search for the same text.
    m_searchDelay->stop();
    // The number tells replies apart: if search 4 answers after search 5 was started, its
    // coroutine finds `m_request` at 5 and gives up.
    const int request = ++m_request;
    ++m_searchesSent;
    m_state = SearchState::pending;
    (void)QuoteToolManagerController::instance().searchCustomers(m_field->text());
    m_list->rebuild();
    launchDetached(awaitSearch(request), QStringLiteral("customer_selector"), QStringLiteral("search"));
}

QCoro::Task<void> CustomerSelectorWidget::awaitSearch(int request)
{
    // This is a member coroutine, so `this` may be destroyed while it waits. After the `co_await`,
    // members are reached through `self` only, once it has been checked.
    QPointer<CustomerSelectorWidget> self(this);
    // The future is read before the first suspension, in the same turn as the search that
    // `startSearch` has just sent. Reading it later could return the future of a newer search.
    const std::optional<QuoteToolManagerController::CustomersFuture> future =
        QuoteToolManagerController::instance().customersFuture();
    if (!future)
        co_return;
    QList<CustomerRemoteModel> reply;
    std::exception_ptr failure;
    try {
        reply = co_await future->wait();
    } catch (...) {
        // The exception is kept so that `buildRows` can choose the text of the failure panel from
        // it.
        failure = std::current_exception(); // reported by the search itself
    }
    const bool failed = bool(failure);
    // Only the latest search is shown, whichever reply comes last.
    if (!self || self->m_request != request)
        co_return;
    self->m_state = failed ? SearchState::failed : SearchState::done;
    self->m_searchFailure = failure;
    // A failure empties the suggestions, so `choose` cannot pick a row left over from an earlier
    // search.
    self->m_suggestions =
        failed ? QList<CustomerRemoteModel>()
               : orderedSuggestions(reply, AppRecentHistoryController::instance().recentQuotedCustomers());
    self->m_list->rebuild();
}

// Makes the rows for the present state: placeholders while a search is pending, one panel with a
// retry button after a failure, otherwise one row per suggestion. A finished search without a
// match gives an empty list.
QList<QWidget *> CustomerSelectorWidget::buildRows()
{
    if (m_state == SearchState::pending)
        return SuggestionSelectorCore::placeholderRows();
    if (m_state == SearchState::failed) {
        // A refusal says what the back-end said; only a failed connection asks to check it.
        return {SuggestionSelectorCore::failurePanel(
            QuoteToolCustomerStyle::defaults().selectorFailureImage,
            FailureReason::textFor(m_searchFailure,
                                   Tr::constantErrorFetchingCustomersDataPleaseCheckYourInternetConnectionAndRetry()),
            QStringLiteral("customerSearchRetry"), this, [this] {
                // The search starts first, then the quote is asked to bring the focus back to the
                // customer field, since the click took it to the button.
                startSearch();
                if (m_quote)
                    m_quote->handleCustomerFocusNodeShortcut();
            })};
    }
    QList<QWidget *> rows;
    // Trimmed for highlighting only, so that a trailing space does not stop matches from being
    // marked; the search itself gets the text as typed.
    const QString query = m_field->text().trimmed();
    // Rows keep the order of `m_suggestions`, because `choose` uses the row's index to look up the
    // customer. A filter or an extra row here would shift that match.
    for (const CustomerRemoteModel &customer : std::as_const(m_suggestions))
        rows.append(buildRow(customer, query));
    return rows;
}

// Builds one suggestion in two lines: name and marks above, flag, country and contact below. The
// row is made without a parent, so whoever receives it must take ownership.
QWidget *CustomerSelectorWidget::buildRow(const CustomerRemoteModel &customer, const QString &query) const
{
    const AppColors &colors = styles().colors();
    const QuoteToolCustomerStyle &style = QuoteToolCustomerStyle::defaults();
    auto *row = new QuoteToolSuggestionRow;
    QVBoxLayout *column = SuggestionSelectorCore::rowColumn(row);
    auto *first = new QHBoxLayout;
    first->setSpacing(AppSpacing::itemGap);
    const QString name = customer.companyName.value_or(QString());
    // A customer without a name shows a dash, so that its row still has something to read and
    // click.
    first->addWidget(customerHighlightedLabel(name.isEmpty() ? QStringLiteral("\u2013") : name, query,
                                              AppTypeScale::body, 500, row));
    // Only customers other than end customers carry the type badge, in the error colour once
    // expired and the accent colour otherwise.
    if (!StatusColors::isQuoteToolCustomer(customer.type)) {
        QLabel *type =
            customerGlyphLabel(styles().icons().partnerBadge.glyph(),
                               customer.expired ? colors.errorColor : colors.accentColor, style.customerMarkGlyph, row);
        HoverTooltip::instantText(type, StatusColors::getCustomerTypeText(customer).value_or(QString()));
        first->addWidget(type);
    }
    auto *badge = new PartnerExpiredIconWidget(customer, style.customerMarkGlyph, false, 0, row);
    first->addWidget(badge);
    const QString am = customer.amName.value_or(QString()).trimmed();
    if (!am.isEmpty()) {
        QLabel *amLabel = customerTextLabel(am, colors.accentColor, AppTypeScale::caption, 400, row);
        HoverTooltip::instantText(amLabel, QStringLiteral("AM"));
        first->addWidget(amLabel);
    }
    first->addStretch(1);
    column->addLayout(first);
    auto *second = new QHBoxLayout;
    second->setSpacing(AppSpacing::itemGap);
    second->addWidget(SuggestionSelectorCore::flag(customer.countryIso2.value_or(QString()),
                                                   customer.country.value_or(QString()), style.customerRowFlag, row));
    // The stretches 3 and 2 share out the width beside the flag: of 250 pixels the country gets
    // 150 and the contact 100, as long as no minimum width prevents it.
    second->addWidget(
        customerHighlightedLabel(customer.country.value_or(QString()), query, AppTypeScale::caption, 400, row), 3);
    second->addWidget(
        customerHighlightedLabel(customer.contactPerson.value_or(QString()), query, AppTypeScale::caption, 400, row),
        2);
    column->addLayout(second);
    return row;
}

// Turns a list index into a selection. An index outside the suggestions, or a quote that is gone,
// does nothing.
void CustomerSelectorWidget::choose(int index)
{
    if (index < 0 || index >= m_suggestions.size() || !m_quote)
        return;
    // A copy, not a reference: setting the customer sets off further updates, and a new result
    // would replace the list the reference points into.
    const CustomerRemoteModel chosen = m_suggestions.at(index);
    const std::optional<CustomerRemoteModel> current = m_quote->customer();
    // Choosing the customer the quote already has only puts its name back over the typed text. The
    // quote is not set again, so its details are not dropped and the chosen contact stays. Both id
    // and type must match, as in `orderedSuggestions`.
    if (current && current->id == chosen.id && current->type == chosen.type) {
        if (m_customerController)
            m_customerController->setText(current->companyName.value_or(QString()));
        return;
    }
    onSuggestedCustomerSelected(m_userController, chosen, m_setHostState);
}

// Brings the field and the strip in line with the quote's customer. When the quote has none, it
// returns early and the last one shown stays in place.
void CustomerSelectorWidget::updateCustomer(const std::optional<CustomerRemoteModel> &customer)
{
    if (!customer)
        return;
    m_shown = customer;
    // The text is set only when it differs, which spares the field a change, and with it a
    // possible search, when the name is already there.
    if (m_customerController && m_customerController->text() != customer->companyName.value_or(QString())) {
        // Whether the list is open is noted before the text is set. A name put in by the program
        // can start the search delay just as typing does, so with an open list the timer is
        // stopped again.
        const bool open = m_list->isOpen();
        m_customerController->setText(customer->companyName.value_or(QString()));
        if (open)
            m_searchDelay->stop();
    }
    rebuildDecorations();
    rebuildStrip();
}

// Replaces what stands before and after the text: a person icon or the customer's flag in front,
// and behind it an optional info icon and the shortcut. Both sides are built anew each time from
// `m_shown`, so nothing of the previous customer remains.
void CustomerSelectorWidget::rebuildDecorations()
{
    const AppColors &colors = styles().colors();
    const QuoteToolCustomerStyle &style = QuoteToolCustomerStyle::defaults();
    if (!m_shown) {
        m_field->setPrefix(QuoteToolSuggestionList::paddedAffix(
            customerGlyphLabel(styles().icons().person.glyph(), colors.mutedTextColor, style.personGlyph, nullptr)));
    } else {
        VDCountryFlagViewerWidget *prefix = SuggestionSelectorCore::flag(
            m_shown->countryIso2.value_or(QString()), m_shown->country.value_or(QString()), style.fieldFlag, nullptr);
        prefix->setToolTip(PlainLabel::toolTip(m_shown->country.value_or(QString())));
        m_field->setPrefix(QuoteToolSuggestionList::paddedAffix(prefix));
    }
    auto *suffix = new QWidget;
    auto *row = new QHBoxLayout(suffix);
    // The same gap to the outline and to the text (see QuoteToolSuggestionList::paddedAffix).
    row->setContentsMargins(AppSpacing::gap, 0, AppSpacing::gap, 0);
    row->setSpacing(AppSpacing::itemGap);
    if (m_shown && !StatusColors::isQuoteToolCustomer(m_shown->type)) {
        const QString contact = m_shown->contactPerson.value_or(QString()).trimmed();
        const QString whatsapp = m_shown->whatsapp.value_or(QString()).trimmed();
        // The info icon appears if at least one of the two texts is not blank, and its tooltip has
        // a line for each one present. A contact "Ann" without a WhatsApp number gives a single
        // line.
        if (!contact.isEmpty() || !whatsapp.isEmpty()) {
            QLabel *info = customerGlyphLabel(styles().icons().info.glyph(), colors.mutedTextColor,
                                              style.customerInfoGlyph, suffix);
            info->setObjectName(QStringLiteral("customerContactInfo"));
            QStringList lines;
            if (!contact.isEmpty())
                lines.append(Tr::constantContactPerson() + QStringLiteral(": ") + contact);
            if (!whatsapp.isEmpty())
                lines.append(QStringLiteral("WhatsApp: ") + whatsapp);
            HoverTooltip::instantText(info, lines.join(QLatin1Char('\n')));
            row->addWidget(info);
        }
    }
    row->addWidget(customerTextLabel(styles().shortcuts().generateShortcut(QStringLiteral("k"), false, true),
                                     colors.mutedTextColor, AppTypeScale::note, 400, suffix));
    // The finished widget, made without a parent, is handed to the field here, together with the
    // labels that are its children.
    m_field->setSuffix(suffix);
    m_field->setToolTip(PlainLabel::toolTip(m_shown ? m_shown->companyName.value_or(QString()) : QString()));
}

// Builds the line of facts about the shown customer: type, country, AM and lock. It starts from a
// new widget each time, so it can be called again after a change of customer or of layout.
void CustomerSelectorWidget::rebuildStrip()
{
    const AppColors &colors = styles().colors();
    const QuoteToolCustomerStyle &style = QuoteToolCustomerStyle::defaults();
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("customerDetailsStrip"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(m_horizontal ? AppSpacing::controlPadding : 0, 0, 0, 0);
    row->setSpacing(AppSpacing::itemGap);
    int items = 0;
    // Must be called before an item is added: it puts a divider in front of every item but the
    // first and counts them. Three items give two dividers, and a count of 0 later folds the strip
    // away.
    const auto divide = [&] {
        if (items++ > 0)
            row->addWidget(customerStripDivider(strip));
    };
    if (m_shown) {
        const QString typeText = StatusColors::getCustomerTypeText(*m_shown).value_or(QString());
        // A type text that reads "customer", in upper or lower case, is left out, so only other
        // types are spelled out.
        if (typeText.toLower() != QLatin1String("customer")) {
            divide();
            row->addWidget(customerTextLabel(typeText, colors.textColor, AppTypeScale::caption, 500, strip));
            row->addWidget(new PartnerExpiredIconWidget(*m_shown, std::nullopt, false, AppSpacing::inlineGap, strip));
        }
        if (m_shown->country) {
            divide();
            row->addWidget(customerTextLabel(*m_shown->country, colors.textColor, AppTypeScale::caption, 400, strip));
        }
        const QString am = m_shown->amName.value_or(QString()).trimmed();
        if (!am.isEmpty()) {
            divide();
            QLabel *amLabel = customerTextLabel(am, colors.accentColor, AppTypeScale::caption, 400, strip);
            HoverTooltip::instantText(amLabel, QStringLiteral("AM"));
            row->addWidget(amLabel);
            // The lock belongs to the AM entry: it follows without a divider of its own and is not
            // shown for a customer without an AM.
            if (m_shown->isLocked) {
                // A status that has no colour of its own falls back to the muted text colour.
                const QColor lockColor =
                    CRMController::getCustomerStatusColor(m_shown->cusStatus).value_or(colors.mutedTextColor);
                QLabel *lock =
                    customerGlyphLabel(styles().icons().lock.glyph(), lockColor, style.customerMarkGlyph, nullptr);
                lock->setObjectName(QStringLiteral("customerLockIcon"));
                // The tooltip's title puts the status before the word for lock, so a status "Won"
                // gives "Won Lock" in English. Without a status there is no title.
                const std::optional<QString> title =
                    m_shown->cusStatus
                        ? std::optional<QString>(*m_shown->cusStatus + QLatin1Char(' ') + Tr::constantLock())
                        : std::nullopt;
                row->addWidget(CrmComponentsBuilder::buildLockDataTooltip(lock, title, m_shown->lockDate,
                                                                          m_shown->lockReleaseDate, strip));
            }
        }
    }
    row->addStretch(1);
    // The scroll area takes ownership of the new strip and deletes the one it held before, so no
    // pointer to an old strip or its labels may be kept.
    m_stripArea->setWidget(strip);
    // An empty strip gets height 0 and takes up no room under the field. Otherwise the height
    // depends on the layout, as only the stacked one may show a horizontal scroll bar.
    m_stripArea->setFixedHeight(
        items == 0 ? 0 : (m_horizontal ? style.detailsStripRowHeight : style.detailsStripStackedHeight));
    m_stripArea->setHorizontalScrollBarPolicy(m_horizontal ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}
