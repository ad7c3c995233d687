/*
 * Shows the quote's sender branch in a text field with a suggestion list, and writes a picked
 * branch back to the quote. The constructor gives the list its callbacks: buildRows turns the
 * manager's kept load into rows and fills m_rows in the same order, and a choice comes back as an
 * index into m_rows. A newly picked branch goes to the quote controller first; the watch on the
 * quote's sender then leads to updateCompany, which sets the field's name and flag. m_textChanged
 * decides whether the typed text filters the rows.
 */
#include "presentations/menu/quote_tool/widgets/from_company_selector_widget.h"

#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/reactive.h"
#include "functions/failure_reason.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/suggestion_selector_core.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/line_edit_start_keeper.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "presentations/quotes/quote_focus_requests.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVBoxLayout>

FromCompanySelectorWidget::FromCompanySelectorWidget(VDTextController *controller, std::function<void()> setHostState,
                                                     bool isHorizontalLayout, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_setHostState(std::move(setHostState)),
      m_quote(&QuoteToolController::instance())
{
    m_field = SuggestionSelectorCore::makeField(this, controller, Tr::constantSelectCompany());
    m_field->setMaximumWidth(QuoteToolCustomerStyle::defaults().companyFieldMaxWidth);
    m_field->lineEdit()->setObjectName(QStringLiteral("fromCompanySelector"));
    m_field->setSuffix(QuoteToolSuggestionList::paddedAffix(SuggestionSelectorCore::textLabel(
        styles().shortcuts().generateShortcut(QStringLiteral("j"), false, true), VDKitPalette::font(AppTypeScale::note),
        styles().colors().mutedTextColor, nullptr)));
    layout()->addWidget(m_field);
    // Nothing has been shown yet, so this puts the person glyph in front of the field.
    updateCompany(std::nullopt);

    // The callbacks read m_list and m_rows when they run. m_list is set only once attachList has
    // returned, so none of those that use it may run before then.
    SuggestionSelectorCore::Wiring wiring;
    wiring.options = QuoteToolCustomerStyle::defaults().companyList;
    wiring.alignEnd = isHorizontalLayout;
    wiring.rows = [this] { return buildRows(); };
    wiring.opened = [this] {
        // Each opening starts unfiltered: the field may hold the chosen company's name, and
        // filtering by it would hide the other branches.
        m_textChanged = false;
        showBranches(QStringLiteral("branches"));
    };
    wiring.choose = [this](int index, bool byKey) {
        if (index < 0 || index >= m_rows.size() || !m_quote)
            return;
        // A copy, because buildRows clears m_rows and a rebuild during the choice would leave a
        // reference dangling.
        const FromCompanyBranchRemoteModel branch = m_rows.at(index);
        const std::optional<FromCompanyBranchRemoteModel> current = m_quote->fromCompany();
        // A click on the branch the quote already has only puts its name back: the ex-works and
        // the host are left alone. The same choice by key takes the full path below.
        if (!byKey && current && current->branchCompanyId == branch.branchCompanyId) {
            if (m_controller)
                m_controller->setText(branch.companyName);
            return;
        }
        onSuggestedCompanySelected(branch, m_setHostState);
    };
    wiring.closing = [this] { m_textChanged = false; };
    wiring.mayRestore = [this] { return !m_controller.isNull(); };
    wiring.restore = [this] {
        // Needs both a sender on the quote and a branch shown here; if either is absent the typed
        // text stays.
        if (m_quote && m_quote->fromCompany() && m_controller && m_shown)
            m_controller->setText(m_shown->companyName);
    };
    wiring.edited = [this](const QString &, bool changed) {
        // The flag is only raised here and is lowered on opening or closing, so typing the old
        // text back still filters.
        if (changed)
            m_textChanged = true;
        m_list->rebuild();
    };
    m_list = SuggestionSelectorCore::attachList(this, m_field, controller, std::move(wiring));
    SuggestionSelectorCore::pasteReplacesText(m_field, controller);
    LineEditStartKeeper::attach(m_field->lineEdit());

    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    // Starts the load only when none is kept. The returned future is dropped because buildRows
    // asks the manager for it again.
    if (!manager.fromCompanyFuture())
        (void)manager.fromCompanies();
    // The watch holds a guarded pointer, so it reads an empty sender once the controller is gone.
    QPointer<QuoteToolController> quote = m_quote;
    Reactive::watch<std::optional<FromCompanyBranchRemoteModel>>(
        this, [quote] { return quote ? quote->fromCompany() : std::nullopt; },
        [this](const std::optional<FromCompanyBranchRemoteModel> &branch) {
            // An empty sender is not passed on: the name and the flag of the last branch stay in
            // the field.
            if (branch)
                updateCompany(branch);
        });
    QuoteFocusRequests::follow(this, quote, [this](QTFocusNodesEnum target) {
        // A hidden selector must not take the focus, so it ignores the request.
        if (target == QTFocusNodesEnum::fromCompanyFocusNode && isVisible())
            m_field->focusInput();
    });
}

FromCompanySelectorWidget::~FromCompanySelectorWidget() = default;

void FromCompanySelectorWidget::setHorizontalLayout(bool horizontal)
{
    m_list->setAlignEnd(horizontal);
}

void FromCompanySelectorWidget::onSuggestedCompanySelected(const FromCompanyBranchRemoteModel &branch,
                                                           const std::function<void()> &setHostState)
{
    QuoteToolController &quote = QuoteToolController::instance();
    // The sender is set before the ex-works that follows from it, and the host is told last, when
    // both are in place. A branch without a code skips the ex-works step.
    quote.setFromCompany(branch);
    if (branch.branch)
        quote.updateExworksWithFromCompany(*branch.branch);
    if (setHostState)
        setHostState();
}

void FromCompanySelectorWidget::showBranches(const QString &why)
{
    // Functions are passed rather than a future, because Retry drops the kept load and puts
    // another in its place.
    SuggestionSelectorCore::showKeptLoad<QuoteToolManagerController::FromCompanyFuture>(
        m_list, [] { return QuoteToolManagerController::instance().fromCompanyFuture(); },
        [] { return QuoteToolManagerController::instance().fromCompanies(); }, QStringLiteral("from_company_selector"),
        why);
}

QString FromCompanySelectorWidget::failureText(const std::exception_ptr &error)
{
    return FailureReason::textFor(error,
                                  Tr::constantErrorFetchingCompaniesDataPleaseCheckYourInternetConnectionAndRetry());
}

QList<QWidget *> FromCompanySelectorWidget::buildRows()
{
    // Cleared before the load's state is looked at, so that while a loading or failure view is
    // shown no index can reach a branch of an earlier build.
    m_rows.clear();
    const std::optional<QuoteToolManagerController::FromCompanyFuture> future =
        QuoteToolManagerController::instance().fromCompanyFuture();
    // A value here means there are no branches to list yet, and its widgets are shown instead. The
    // code below reads future without a check, so it relies on this call returning rows when there
    // is no load.
    if (std::optional<QList<QWidget *>> state =
            SuggestionSelectorCore::loadStateRows(future, QuoteToolCustomerStyle::defaults().selectorFailureImage,
                                                  &failureText, QStringLiteral("fromCompanyRetry"), this, [this] {
                                                      // The failed load is dropped first, so that the next
                                                      // call does not find it still kept. The list is
                                                      // shown again last, when the new load is there to
                                                      // follow.
                                                      QuoteToolManagerController::instance().clearFromCompanyFuture();
                                                      (void)QuoteToolManagerController::instance().fromCompanies();
                                                      if (m_quote)
                                                          m_quote->handleFromCompanyFocusNodeShortcut();
                                                      showBranches(QStringLiteral("retry"));
                                                  }))
        return *state;
    QList<QWidget *> rows;
    const QString query = m_field->text().trimmed();
    const std::optional<QuoteToolFromCompaniesResult> result = future->valueIfReady();
    // The query marks matches in either case, but filters only after an edit. Opening on "Acme"
    // gives no filter; typing "ac" then gives the filter "ac".
    const std::optional<QString> filter = m_textChanged ? std::optional<QString>(query) : std::nullopt;
    const AppColors &colors = styles().colors();
    const QuoteToolCustomerStyle &style = QuoteToolCustomerStyle::defaults();
    for (const FromCompanyBranchRemoteModel &branch :
         result ? result->branchesList : QList<FromCompanyBranchRemoteModel>()) {
        if (!StringAdvancedContains::containsQuery(branch.companyName, filter))
            continue;
        // Branch and row are added as a pair, after the filter, so that position i in m_rows is
        // the i-th row on screen.
        m_rows.append(branch);
        auto *row = new QuoteToolSuggestionRow;
        QVBoxLayout *column = SuggestionSelectorCore::rowColumn(row);
        column->addWidget(SuggestionSelectorCore::highlightedLabel(
            branch.companyName, query, VDKitPalette::font(AppTypeScale::body, 500), colors.textColor, row));
        SuggestionSelectorCore::addLine(
            column,
            {SuggestionSelectorCore::flag(branch.iso.value_or(QString()), branch.country.value_or(QString()),
                                          style.companyRowFlag, row),
             SuggestionSelectorCore::textLabel(branch.country.value_or(QString()),
                                               VDKitPalette::font(AppTypeScale::caption), colors.mutedTextColor, row)},
            1);
        rows.append(row);
    }
    return rows;
}

void FromCompanySelectorWidget::updateCompany(const std::optional<FromCompanyBranchRemoteModel> &branch)
{
    if (branch) {
        m_shown = branch;
        SuggestionSelectorCore::showChosenName(m_controller, m_field, branch->companyName);
    }
    // m_shown, not the argument, picks the prefix: once a branch has been shown, a call without
    // one keeps its flag and the glyph does not return.
    if (m_shown) {
        const QuoteToolCustomerStyle &style = QuoteToolCustomerStyle::defaults();
        VDCountryFlagViewerWidget *prefix = SuggestionSelectorCore::flag(
            m_shown->iso.value_or(QString()), m_shown->country.value_or(QString()), style.fieldFlag, nullptr);
        prefix->setToolTip(PlainLabel::toolTip(m_shown->country.value_or(QString())));
        m_field->setPrefix(QuoteToolSuggestionList::paddedAffix(prefix));
    } else {
        m_field->setPrefix(QuoteToolSuggestionList::paddedAffix(SuggestionSelectorCore::textLabel(
            styles().icons().person.glyph(), VDKitPalette::iconFont(QuoteToolCustomerStyle::defaults().personGlyph),
            styles().colors().mutedTextColor, nullptr)));
    }
}
