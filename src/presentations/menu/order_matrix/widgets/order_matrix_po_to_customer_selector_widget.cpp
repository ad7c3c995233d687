/*
 * Ties a text field and its suggestion list to an optional customer property that the caller owns.
 * Typing reaches the edited callback, which starts a single-shot timer; its timeout starts a
 * server search, and showLoad then has the list show the load the controller keeps. buildRows
 * turns that load into row widgets and fills m_rows in the same order, so the index that a choice
 * brings back picks the customer from m_rows. A write to the property, from here or from outside,
 * ends in followCustomer, which puts the name into the field.
 */
#include "order_matrix_po_to_customer_selector_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/app_recent_history_controller.h"
#include "core/reactive.h"
#include "functions/failure_reason.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_loads.h"
#include "presentations/menu/quote_tool/widgets/customer_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"
#include "presentations/menu/quote_tool/widgets/suggestion_selector_core.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QLabel>
#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>

OrderMatrixPOToCustomerSelectorWidget::OrderMatrixPOToCustomerSelectorWidget(
    QProperty<std::optional<CustomerRemoteModel>> *customer, QWidget *parent)
    : QWidget(parent), m_customer(customer), m_controller(new VDTextController({}, this)),
      m_searchDelay(new QTimer(this))
{
    m_field = SuggestionSelectorCore::makeField(this, m_controller, Tr::constantSelectCustomer());
    layout()->addWidget(m_field);
    OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, true);

    SuggestionSelectorCore::Wiring wiring;
    wiring.options = QuoteToolCustomerStyle::defaults().customerList;
    wiring.alignEnd = true;
    wiring.rows = [this] { return buildRows(); };
    wiring.opened = [this] {
        // Text already in the field is not a search until it changes. Opened on a chosen "North"
        // and left alone, the field has five characters but starts no timer; one more letter sets
        // the flag and does.
        m_typedSinceOpen = false;
        // Opening on a chosen name lists everything, not a search for the name.
        if (m_field->text().size() >= 3)
            OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, false);
        else
            OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, true);
        showLoad(QStringLiteral("open"));
    };
    wiring.choose = [this](int index, bool) {
        // The index counts the rows as buildRows last made them. One outside m_rows leaves the
        // property as it is, and the call below puts the held name back into the field.
        if (index >= 0 && index < m_rows.size())
            *m_customer = m_rows.at(index);
        // Called directly as well as through the watch: choosing the customer already held need
        // not count as a change of the property, and the typed text would then stay.
        followCustomer();
    };
    // A search still waiting for its delay would otherwise start after the list has closed.
    wiring.closing = [this] { m_searchDelay->stop(); };
    // Without a chosen customer there is no name to go back to.
    wiring.mayRestore = [this] { return m_customer->value().has_value(); };
    wiring.restore = [this] { followCustomer(); };
    // Only changes of the text count: caret moves do not reach textChanged.
    wiring.edited = [this](const QString &text, bool changed) {
        if (changed)
            m_typedSinceOpen = true;
        // Starting a running timer begins its 300 ms again, so "nor", "nort" and "north" typed
        // quickly send one search.
        if (m_typedSinceOpen && text.size() >= 3)
            m_searchDelay->start();
        // Rebuilt on every edit, before any answer comes, because the rows highlight the text as
        // it now stands.
        m_list->rebuild();
    };
    // The opened and edited callbacks use m_list, so neither may run before this assignment is
    // done.
    m_list = SuggestionSelectorCore::attachList(this, m_field, m_controller, std::move(wiring));
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(searchDelayMs);
    connect(m_searchDelay, &QTimer::timeout, this, &OrderMatrixPOToCustomerSelectorWidget::startSearch);
    // Also follows a customer that is set or cleared outside this widget.
    Reactive::watch<std::optional<CustomerRemoteModel>>(
        this, [customer] { return customer->value(); },
        [this](const std::optional<CustomerRemoteModel> &) { followCustomer(); });
}

OrderMatrixPOToCustomerSelectorWidget::~OrderMatrixPOToCustomerSelectorWidget()
{
    // The next opening starts from the full list.
    if (ControllerRegistry::isRegistered<OrderMatrixController>())
        OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, false);
}

void OrderMatrixPOToCustomerSelectorWidget::startSearch()
{
    ++m_searchesSent;
    // Sends the text the field holds at the timeout, not the one that started the timer.
    OrderMatrixPOEditorLoads::customersAndPartners(m_field->text(), false);
    showLoad(QStringLiteral("search"));
}

void OrderMatrixPOToCustomerSelectorWidget::followCustomer()
{
    const std::optional<CustomerRemoteModel> customer = m_customer->value();
    // No customer and a customer without a company name both give an empty text.
    SuggestionSelectorCore::showChosenName(m_controller, m_field,
                                           customer ? customer->companyName.value_or(QString()) : QString());
}

void OrderMatrixPOToCustomerSelectorWidget::showLoad(const QString &why)
{
    // The newest load is shown: a search, the form's fallback to the full list after a failed
    // preselection, or a load started afresh when the sign-out let the kept one go.
    SuggestionSelectorCore::showKeptLoad<OrderMatrixController::CompaniesResult>(
        m_list, [] { return OrderMatrixController::instance().customersAndPartners(); },
        [] { return OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, true); },
        QStringLiteral("order_matrix_po_to_customer_selector"), why);
}

QString OrderMatrixPOToCustomerSelectorWidget::failureText(const std::exception_ptr &error)
{
    return FailureReason::textFor(error,
                                  Tr::constantErrorFetchingCustomersDataPleaseCheckYourInternetConnectionAndRetry());
}

QList<QWidget *> OrderMatrixPOToCustomerSelectorWidget::buildRows()
{
    // Cleared before the load is looked at: when state rows are returned below, m_rows stays empty
    // and no index can pick a customer from an earlier list.
    m_rows.clear();
    const std::optional<OrderMatrixController::CompaniesResult> load =
        OrderMatrixController::instance().customersAndPartners();
    // Rows given here stand in for the suggestions, such as the failure with its retry. The code
    // below dereferences load, so an empty load has to be answered by this call.
    if (std::optional<QList<QWidget *>> state = SuggestionSelectorCore::loadStateRows(
            load, QuoteToolCustomerStyle::defaults().selectorFailureImage, &failureText,
            QStringLiteral("poCustomerRetry"), this, [this] {
                // Asks without a query, so a retry after a failed search loads the full list and
                // does not repeat that search.
                OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, false);
                m_field->focusInput();
                showLoad(QStringLiteral("retry"));
            }))
        return *state;
    QList<QWidget *> rows;
    const QString query = m_field->text().trimmed();
    const AppColors &colors = styles().colors();
    const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults();
    // This order fixes what an index means. The loop below adds one widget for each entry, even
    // for a customer without a company name, who shows as a dash; skipping one would shift every
    // later choice.
    m_rows =
        CustomerSelectorWidget::orderedSuggestions(load->valueIfReady().value_or(QList<CustomerRemoteModel>()),
                                                   AppRecentHistoryController::instance().recentOrderedCustomers());
    for (const CustomerRemoteModel &customer : std::as_const(m_rows)) {
        auto *row = new QuoteToolSuggestionRow;
        QVBoxLayout *column = SuggestionSelectorCore::rowColumn(row);
        QList<QWidget *> first{
            SuggestionSelectorCore::highlightedLabel(customer.companyName.value_or(QStringLiteral("–")), query,
                                                     VDKitPalette::font(AppTypeScale::body), colors.textColor, row)};
        const QString am = customer.amName.value_or(QString()).trimmed();
        if (!am.isEmpty()) {
            // The label takes markup, so the server's text is escaped first; a "<" or "&" in it
            // would otherwise be read as a tag or an entity.
            QLabel *amLabel = SuggestionSelectorCore::markupLabel(
                am.toHtmlEscaped(), VDKitPalette::font(AppTypeScale::caption), colors.accentColor, row);
            amLabel->setToolTip(PlainLabel::toolTip(QStringLiteral("AM")));
            first.append(amLabel);
        }
        SuggestionSelectorCore::addLine(column, first, 0);
        // Missing values become empty strings, so the second line has its three parts for every
        // customer.
        SuggestionSelectorCore::addLine(
            column,
            {SuggestionSelectorCore::flag(customer.countryIso2.value_or(QString()),
                                          customer.country.value_or(QString()), style.selectorFlag, row),
             SuggestionSelectorCore::markupLabel(customer.country.value_or(QString()).toHtmlEscaped(),
                                                 VDKitPalette::font(AppTypeScale::caption), colors.mutedTextColor, row),
             SuggestionSelectorCore::highlightedLabel(customer.contactPerson.value_or(QString()), query,
                                                      VDKitPalette::font(AppTypeScale::caption), colors.mutedTextColor,
                                                      row)},
            2);
        rows.append(row);
    }
    return rows;
}
