/*
 * Lets the user pick the PO's partner from the list SettingsController loads, and keeps the text
 * field and the form's company property in step. The property is the only record of the choice: a
 * pick writes it, and followCompany then writes the field from it. Typing changes the query that
 * is highlighted but not the property. buildRows turns the present state of the load into
 * placeholders, a failure panel or partner rows, and m_rows holds the partners behind those rows,
 * so that a row's index leads back to its partner.
 */
#include "order_matrix_po_from_company_selector_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "core/shared_result_failure.h"
#include "functions/failure_reason.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"
#include "presentations/menu/quote_tool/widgets/suggestion_selector_core.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QLayout>
#include <QVBoxLayout>

// The property behind company is neither copied nor owned here; it is read and written through the
// pointer, so it has to outlive the widget.
OrderMatrixPOFromCompanySelectorWidget::OrderMatrixPOFromCompanySelectorWidget(
    bool isEdit, QProperty<std::optional<ChangeGroupPartnerRemoteModel>> *company, QWidget *parent)
    : QWidget(parent), m_isEdit(isEdit), m_company(company), m_controller(new VDTextController({}, this))
{
    m_field = SuggestionSelectorCore::makeField(this, m_controller,
                                                Tr::constantSelect() + QLatin1Char(' ') + Tr::constantPartner());
    // No layout is created in this constructor, so makeField has to run first: layout() would be
    // null before it.
    layout()->addWidget(m_field);

    SuggestionSelectorCore::Wiring wiring;
    wiring.options = QuoteToolCustomerStyle::defaults().companyList;
    wiring.options.wrapKeys = true;
    wiring.rows = [this] { return buildRows(); };
    wiring.opened = [this] {
        // An emptied slot (a failed load) loads again rather than showing an empty list.
        SettingsController::instance().startChangeGroupPartnersLoad(true);
        showLoad(QStringLiteral("open"));
    };
    // m_rows is empty while placeholders or the failure panel are shown, so an index from then
    // fails the range check and the property keeps its value. followCompany runs in either case,
    // which replaces a half-typed query with the name of the partner that is set.
    wiring.choose = [this](int index, bool) {
        if (index >= 0 && index < m_rows.size())
            *m_company = m_rows.at(index);
        followCompany();
    };
    wiring.restore = [this] { followCompany(); };
    // Typed text only rebuilds the rows, so that buildRows reads the new query for highlighting.
    wiring.edited = [this](const QString &, bool) { m_list->rebuild(); };
    m_list = SuggestionSelectorCore::attachList(this, m_field, m_controller, std::move(wiring));
    // Catches changes of the property made elsewhere in the form as well as the picks made here.
    Reactive::watch<std::optional<ChangeGroupPartnerRemoteModel>>(
        this, [company] { return company->value(); },
        [this](const std::optional<ChangeGroupPartnerRemoteModel> &) { followCompany(); });
}

OrderMatrixPOFromCompanySelectorWidget::~OrderMatrixPOFromCompanySelectorWidget() = default;

void OrderMatrixPOFromCompanySelectorWidget::followCompany()
{
    // With no partner set the field gets an empty text, which also drops whatever was typed.
    const std::optional<ChangeGroupPartnerRemoteModel> partner = m_company->value();
    SuggestionSelectorCore::showChosenName(m_controller, m_field, partner ? partner->text : QString());
    // With m_isEdit true and no partner the field stays enabled, !(true && false); once a partner
    // is set it becomes !(true && true) and is locked. A new PO can change its partner at will.
    m_field->setFieldEnabled(!(m_isEdit && partner));
}

void OrderMatrixPOFromCompanySelectorWidget::showLoad(const QString &why)
{
    // Nothing starts an emptied slot here: the slot empties when its load fails, and the list
    // then shows that failure with Retry.
    SuggestionSelectorCore::showKeptLoad<SettingsController::ChangeGroupPartnersLoad>(
        m_list, [] { return SettingsController::instance().changeGroupPartnersLoad(); }, {},
        QStringLiteral("order_matrix_po_from_company_selector"), why);
}

QString OrderMatrixPOFromCompanySelectorWidget::failureText(const std::exception_ptr &error)
{
    // Joins two sentences: what failed, then the reason FailureReason finds for the error.
    return Tr::constantErrorFetchingPartnersData() + QStringLiteral(". ")
           + FailureReason::textFor(error, Tr::constantPleaseCheckYourInternetConnectionAndRetry());
}

QList<QWidget *> OrderMatrixPOFromCompanySelectorWidget::buildRows()
{
    // Cleared before the early returns, so that shownEntries gives 0 and no old index is accepted
    // while the list shows something other than partners.
    m_rows.clear();
    const std::optional<SettingsController::ChangeGroupPartnersLoad> load =
        SettingsController::instance().changeGroupPartnersLoad();
    if (load && !load->isFinished())
        return SuggestionSelectorCore::placeholderRows();
    // An emptied slot has no load left to ask, so its error comes from the controller; a failed
    // load that is still held gives its own.
    if (!load || load->hasFailed()) {
        return {SuggestionSelectorCore::failurePanel(
            QuoteToolCustomerStyle::defaults().selectorFailureImage,
            failureText(load ? finishedFailure(*load) : SettingsController::instance().changeGroupPartnersFailure()),
            QStringLiteral("poPartnerRetry"), this, [this] {
                // The new load starts before showLoad, which reads the controller's current load
                // and would otherwise find the failed one.
                SettingsController::instance().startChangeGroupPartnersLoad(false);
                m_field->focusInput();
                showLoad(QStringLiteral("retry"));
            })};
    }
    QList<QWidget *> rows;
    // The query does not filter: it only marks matches in the name and country, and spaces around
    // it do not count.
    const QString query = m_field->text().trimmed();
    const AppColors &colors = styles().colors();
    const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults();
    for (const ChangeGroupPartnerRemoteModel &partner :
         load->valueIfReady().value_or(QList<ChangeGroupPartnerRemoteModel>())) {
        // Appended in the same pass as its row, so both lists keep one order; choose depends on
        // that.
        m_rows.append(partner);
        auto *row = new QuoteToolSuggestionRow;
        QVBoxLayout *column = SuggestionSelectorCore::rowColumn(row);
        // The first line holds name and type. The type is escaped so that a "<" or "&" in it shows
        // as text.
        SuggestionSelectorCore::addLine(
            column,
            {SuggestionSelectorCore::highlightedLabel(partner.text, query, VDKitPalette::font(AppTypeScale::body),
                                                      colors.textColor, row),
             SuggestionSelectorCore::markupLabel(
                 partner.type.toHtmlEscaped(), VDKitPalette::font(AppTypeScale::caption), colors.mutedTextColor, row)},
            0);
        SuggestionSelectorCore::addLine(
            column,
            {SuggestionSelectorCore::flag(partner.value, partner.country, style.selectorFlag, row),
             SuggestionSelectorCore::highlightedLabel(partner.country, query, VDKitPalette::font(AppTypeScale::caption),
                                                      colors.mutedTextColor, row)},
            1);
        rows.append(row);
    }
    return rows;
}
