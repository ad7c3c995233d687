/*
 * Lets the user pick one contact person from the customer details that the quote controller holds,
 * using a text field with a suggestion list. Changes to those details refresh the field, the
 * designation line and an open list, so the details and not the field's text decide who counts as
 * active. Two flags keep the text's roles apart: m_typed says the text is a query, and
 * m_settingText marks text the widget writes itself. The persons behind the rows are kept in
 * m_rows, which turns a chosen index back into a person, and the choice then goes into the details
 * and on to the server.
 */
#include "presentations/menu/quote_tool/widgets/user_selector_widget.h"

#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/vd_disc.h"
#include "constants/app_colors.h"
#include "constants/app_type_scale.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "core/session.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"
#include "presentations/menu/quote_tool/widgets/suggestion_selector_core.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "presentations/quotes/quote_focus_requests.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
// Given to the list as its windowHeightShare, in place of whatever value the style's own list
// options carry.
constexpr qreal kUserListWindowShare = 0.55;

// Joins only the parts that still hold text after trimming, so a missing name leaves no stray
// space: " Ann " with no last name gives "Ann", and two blank names give an empty string. Only the
// filter uses it; the rows and the field show fullName().
QString userRowName(const CustomerUserRemoteModel &user)
{
    QStringList parts;
    for (const QString &part : {user.fname.value_or(QString()).trimmed(), user.lname.value_or(QString()).trimmed()})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QLatin1Char(' '));
}

} // namespace

UserSelectorWidget::UserSelectorWidget(VDTextController *controller, bool isHorizontalLayout, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_quote(&QuoteToolController::instance())
{
    // Has to come first: nothing else in this constructor gives the widget a layout, yet the
    // layout()->addWidget() calls below rely on one being there.
    m_field = SuggestionSelectorCore::makeField(this, controller, Tr::constantSelectUser(), AppSpacing::textGap);
    m_field->setMaximumWidth(QuoteToolCustomerStyle::defaults().userFieldMaxWidth);
    m_field->lineEdit()->setObjectName(QStringLiteral("userSelector"));
    QLabel *person = SuggestionSelectorCore::textLabel(
        styles().icons().person.glyph(), VDKitPalette::iconFont(QuoteToolCustomerStyle::defaults().personGlyph),
        styles().colors().mutedTextColor, nullptr);
    m_field->setPrefix(QuoteToolSuggestionList::paddedAffix(person));
    QLabel *caption = SuggestionSelectorCore::textLabel(
        styles().shortcuts().generateShortcut(QStringLiteral("i"), false, true), VDKitPalette::font(AppTypeScale::note),
        styles().colors().mutedTextColor, nullptr);
    m_field->setSuffix(QuoteToolSuggestionList::paddedAffix(caption));
    layout()->addWidget(m_field);
    m_designation = PlainLabel::make(this);
    m_designation->setObjectName(QStringLiteral("userDesignationLine"));
    m_designation->setFont(VDKitPalette::font(AppTypeScale::caption, 400, 0.75));
    m_designation->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    // Stays hidden until showActiveUser() finds an active person with a designation, so an empty
    // line takes no room under the field.
    m_designation->hide();
    layout()->addWidget(m_designation);

    // A copy of the shared style options, so the two changes below affect this list alone.
    QuoteToolSuggestionList::Options options = QuoteToolCustomerStyle::defaults().userList;
    options.wrapKeys = true;
    options.windowHeightShare = kUserListWindowShare;
    m_list = new QuoteToolSuggestionList(m_field, options, this);
    m_list->setAlignEnd(isHorizontalLayout);
    m_list->setRowsBuilder([this] { return buildRows(); });
    // While the flag is down, buildRows() offers everybody. Otherwise the active person's name,
    // which already stands in the field, would act as a query and narrow the list to matching
    // persons.
    m_list->setOnOpened([this] { m_typed = false; });
    m_list->setOnChoose([this](int index, bool) {
        // The index counts rows of the last buildRows() run, so it is checked against m_rows
        // before use and ignored when it falls outside.
        if (index < 0 || index >= m_rows.size())
            return;
        // Copied out of m_rows, because a rebuild replaces that list and a reference into it could
        // not be relied on during the calls below.
        const CustomerUserRemoteModel chosen = m_rows.at(index);
        if (m_controller) {
            // The flag is up only around the write, so that a change signal raised by setText() is
            // not mistaken for typing, which would mark the name as a query and rebuild or open
            // the list.
            m_settingText = true;
            m_controller->setText(chosen.fullName());
            m_settingText = false;
        }
        onSuggestedUserSelected(chosen);
    });
    // Closing without a choice puts the active person's name back over any half-typed query. After
    // a choice the handler above has already written the new name.
    m_list->setOnClosed([this](bool chosen) {
        m_typed = false;
        if (!chosen)
            showActiveUser();
    });
    // Any text change the widget did not make counts as typing. An open list is rebuilt with the
    // new query; a closed one opens only while the input has focus, so text set from elsewhere
    // does not pop it up.
    connect(m_field, &VDTextFieldBase::changed, this, [this] {
        if (m_settingText)
            return;
        m_typed = true;
        if (m_list->isOpen())
            m_list->rebuild();
        else if (m_field->inputHasFocus())
            m_list->open();
    });

    // The watch functions capture this guarded pointer by value, so they return an empty value
    // instead of reading through a dangling pointer once the controller is gone.
    QPointer<QuoteToolController> quote = m_quote;
    // The details hold the user list and its active flags, so a change touches everything: whether
    // the field can be used, the name and designation shown, and the rows if the list is open at
    // that moment.
    Reactive::watch<std::optional<CustomerDetailsRemoteModel>>(
        this, [quote] { return quote ? quote->customerDetails() : std::nullopt; },
        [this](const std::optional<CustomerDetailsRemoteModel> &) {
            refreshField();
            showActiveUser();
            if (m_list->isOpen())
                m_list->rebuild();
        });
    // The customer alone only decides whether the field is usable and which tooltip it has; the
    // name shown comes from the details and is left as it is here.
    Reactive::watch<std::optional<CustomerRemoteModel>>(
        this, [quote] { return quote ? quote->customer() : std::nullopt; },
        [this](const std::optional<CustomerRemoteModel> &) { refreshField(); });
    // A focus request is dropped, not kept for later, when the widget is hidden or its field
    // disabled at that moment.
    QuoteFocusRequests::follow(this, quote, [this](QTFocusNodesEnum target) {
        if (target == QTFocusNodesEnum::customerUserFocusNode && isVisible() && m_field->isFieldEnabled())
            m_field->focusInput();
    });
}

UserSelectorWidget::~UserSelectorWidget() = default;

void UserSelectorWidget::setHorizontalLayout(bool horizontal)
{
    m_list->setAlignEnd(horizontal);
}

// Keeps the order of the input. Name and designation are tested separately, so an entry is kept if
// either one matches. With typed false the query is not looked at: "Ann" still returns every user.
QList<CustomerUserRemoteModel> UserSelectorWidget::filteredUsers(const QList<CustomerUserRemoteModel> &users,
                                                                 const QString &query, bool typed)
{
    if (!typed)
        return users;
    QList<CustomerUserRemoteModel> kept;
    const std::optional<QString> q = query.trimmed();
    for (const CustomerUserRemoteModel &user : users) {
        if (StringAdvancedContains::containsQuery(userRowName(user), q)
            || StringAdvancedContains::containsQuery(user.designation.value_or(QString()).trimmed(), q))
            kept.append(user);
    }
    return kept;
}

// Static, so it works on the current controller and not on m_quote, and does nothing without a
// controller or loaded details. With entries A (active) and B, choosing B clears both flags, then
// replaces B with a copy of the chosen person marked active, so the list handed on has B as its
// one active entry.
void UserSelectorWidget::onSuggestedUserSelected(const CustomerUserRemoteModel &user)
{
    QuoteToolController *quote = QuoteToolController::current();
    if (!quote || !quote->customerDetails())
        return;
    // The changes are made on a copy of the details; they take effect only through updateUsers()
    // below.
    CustomerDetailsRemoteModel details = *quote->customerDetails();
    CustomerUserRemoteModel chosen = user.copy();
    chosen.isActive = true;
    bool placedById = false;
    // Runs to the end even after a match, because every other entry still has to lose its active
    // flag. Only the first entry with the id is replaced. The test on chosen.id keeps two missing
    // ids from counting as equal.
    for (CustomerUserRemoteModel &entry : details.cusUserList) {
        entry.isActive = false;
        if (!placedById && chosen.id && entry.id == chosen.id) {
            entry = chosen;
            placedById = true;
        }
    }
    // Second attempt by temporary id, for a person the id did not place. Here too an empty id is
    // ruled out first, since it would equal every other empty one.
    if (!placedById) {
        for (CustomerUserRemoteModel &entry : details.cusUserList)
            if (chosen.tmpId && entry.tmpId == chosen.tmpId)
                entry = chosen;
    }
    // Comes before the save, so the choice shows locally without waiting for the server.
    QuoteToolManagerController::updateUsers(details.cusUserList);
    if (!placedById) {
        // The exception is never thrown; it only carries the text into the report.
        reportUnexpectedError(
            std::make_exception_ptr(std::runtime_error("The chosen contact person is not in the list")),
            QStringLiteral("user_selector"), QStringLiteral("choose"));
        return;
    }
    const QuoteToolCustomerUserSaveParamsModel params{details.customerId.value_or(QString()), Session::current().userId,
                                                      chosen};
    // The lambda captures nothing and takes its data as a parameter by value on purpose:
    // parameters are copied into the coroutine's frame, whereas captures would live in the lambda
    // object, which is gone once this function returns while the save may still be running.
    auto save = [](QuoteToolCustomerUserSaveParamsModel params) -> QCoro::Task<void> {
        try {
            (void)co_await QuoteToolManagerController::instance().saveCustomerUser(params);
        } catch (...) {
            // Not shown and not repeated: the person stays active here until the details reload.
        }
    };
    launchDetached(save(params), QStringLiteral("user_selector"), QStringLiteral("save"));
}

// The field needs a customer, loaded details and at least one person to be enabled. The hint to
// select a customer depends on the first two only, so a loaded customer with no persons gives a
// disabled field without that hint.
void UserSelectorWidget::refreshField()
{
    const bool hasCustomer = m_quote && m_quote->customer();
    const std::optional<CustomerDetailsRemoteModel> details = m_quote ? m_quote->customerDetails() : std::nullopt;
    const qsizetype count = details ? details->cusUserList.size() : 0;
    m_field->setFieldEnabled(hasCustomer && details && count > 0);
    // A single person leaves the field enabled but read-only; from two persons on, it accepts a
    // typed query.
    m_field->setReadOnly(count == 1);
    m_field->setToolTip(PlainLabel::toolTip(hasCustomer && details ? QString() : Tr::constantPleaseSelectCustomer()));
    m_field->setDisabledTooltip(hasCustomer && details ? QString() : Tr::constantPleaseSelectCustomer());
}

// Without details the text and designation stay as they are. With details but nobody active, both
// are cleared. If several entries are marked active, the first in list order is shown.
void UserSelectorWidget::showActiveUser()
{
    const std::optional<CustomerDetailsRemoteModel> details = m_quote ? m_quote->customerDetails() : std::nullopt;
    if (!details)
        return;
    std::optional<CustomerUserRemoteModel> active;
    for (const CustomerUserRemoteModel &user : details->cusUserList) {
        if (user.isActive) {
            active = user;
            break;
        }
    }
    if (m_controller) {
        m_settingText = true;
        m_controller->setText(active ? active->fullName() : QString());
        m_settingText = false;
    }
    // Trimmed before the test, so a designation of blanks hides the line just as a missing one
    // does.
    const QString designation = active ? active->designation.value_or(QString()).trimmed() : QString();
    m_designation->setText(designation);
    m_designation->setVisible(!designation.isEmpty());
}

// Fills m_rows and the returned widgets in the same order, row 0 for m_rows[0] and so on. The
// choose handler relies on this, so a person must not be skipped in the loop below. The row
// widgets are created without a parent and the caller has to take them over.
QList<QWidget *> UserSelectorWidget::buildRows()
{
    const std::optional<CustomerDetailsRemoteModel> details = m_quote ? m_quote->customerDetails() : std::nullopt;
    const QString query = m_field->text().trimmed();
    m_rows = details ? filteredUsers(details->cusUserList, query, m_typed) : QList<CustomerUserRemoteModel>();
    const AppColors &colors = styles().colors();
    QList<QWidget *> rows;
    // std::as_const keeps the loop from detaching the list, which iterating over a non-const Qt
    // container can do.
    for (const CustomerUserRemoteModel &user : std::as_const(m_rows)) {
        auto *row = new QuoteToolSuggestionRow;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(AppSpacing::controlPadding, AppSpacing::itemGap, AppSpacing::controlPadding,
                                 AppSpacing::itemGap);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppSpacing::textGap);
        texts->addWidget(SuggestionSelectorCore::highlightedLabel(
            user.fullName(), query, VDKitPalette::font(AppTypeScale::body), colors.textColor, row));
        const QString designation = user.designation.value_or(QString()).trimmed();
        if (!designation.isEmpty())
            texts->addWidget(SuggestionSelectorCore::highlightedLabel(
                designation, query, VDKitPalette::font(AppTypeScale::caption), colors.mutedTextColor, row));
        // The stretch of 1 gives the texts all spare width and so pushes the dot to the far end of
        // the row.
        line->addLayout(texts, 1);
        if (user.isActive) {
            auto *dot = new VDDisc(QSize(QuoteToolCustomerStyle::defaults().userActiveDot,
                                         QuoteToolCustomerStyle::defaults().userActiveDot),
                                   styles().colors().accentColor, row);
            dot->setToolTip(Tr::constantActive());
            line->addWidget(dot);
        }
        rows.append(row);
    }
    return rows;
}
