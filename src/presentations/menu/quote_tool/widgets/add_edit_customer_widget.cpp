/*
 * Runs the dialog card in which a customer is added or edited. open() creates the card, its
 * constructor starts load(), and load() fetches countries and, for an edit, the stored record
 * before buildForm() and prefill() fill the fields. Texts live in m_model, the place names in
 * three text controllers and the contact persons in m_details. Leaving the name or email field
 * starts a server check, drawn by refreshIndicators(). submit() validates, saves the customer
 * first and the persons after it, as they need its id, then emits finished(). The coroutines test
 * a QPointer after waiting, since the card can be destroyed meanwhile.
 */
#include "presentations/menu/quote_tool/widgets/add_edit_customer_widget.h"

#include "widgets/base/plain_label.h"
#include "l10n/text_accessors.h"
#include "constants/app_colors.h"
#include "constants/app_type_scale.h"
#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool/quote_tool_customer_application.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/session.h"
#include "data/models/general/notification_model.h"
#include "functions/text_conversions.h"
#include "presentations/menu/quote_tool/widgets/country_state_city_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_form_details.h"
#include "presentations/menu/quote_tool/widgets/customer_form_parts.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "presentations/menu/quote_tool/widgets/customer_users_widget.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/form/vd_form_choice_field.h"
#include "widgets/base/form/vd_form_model.h"
#include "widgets/base/form/vd_form_view.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/shared/customer_validation_card.h"
#include "widgets/shared/hover_tooltip.h"
#include "functions/failure_reason.h"
#include "widgets/shared/card_ground.h"

#include <QApplication>

#include <algorithm>

#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Matches a run of whitespace, line breaks included, so buildRequest() can split the secondary
// emails however they were separated. The expression is compiled once, on first use.
const QRegularExpression &customerSpaces()
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return spaces;
}

bool customerHasScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^(https?|ftps?)://"),
                                           QRegularExpression::CaseInsensitiveOption);
    return scheme.match(text).hasMatch();
}

// Takes the first active person in list order. Both name parts are trimmed and then the joined
// text again, so a missing first name with the last name " Lee " gives "Lee" without a leading
// space. The result is empty when nobody is active.
QString customerActiveName(const QList<CustomerUserRemoteModel> &users)
{
    for (const CustomerUserRemoteModel &user : users)
        if (user.isActive)
            return (user.fname.value_or(QString()).trimmed() + QLatin1Char(' ')
                    + user.lname.value_or(QString()).trimmed())
                .trimmed();
    return QString();
}

// Decides whether an already stored person has to be sent again. Ids are left out of the
// comparison, as usersToSend() has matched the two records by id before. A field that goes from
// absent to empty counts as a change, because an empty optional differs from one holding an empty
// text.
bool customerUserChanged(const CustomerUserRemoteModel &a, const CustomerUserRemoteModel &b)
{
    return a.fname != b.fname || a.lname != b.lname || a.email != b.email || a.mobile != b.mobile
           || a.whatsapp != b.whatsapp || a.designation != b.designation || a.isActive != b.isActive;
}
} // namespace

// m_customerId is copied from m_params, not from the moved-from argument, so m_params has to be
// declared before it in the class. The two then part ways: continueAsEdit() changes m_customerId
// after a first save, while m_params.customerId keeps what the dialog was opened with, and
// submit() picks its success message by that.
AddEditCustomerWidget::AddEditCustomerWidget(Params params, QWidget *parent)
    : ShellFormCard(parent), m_params(std::move(params)), m_customerId(m_params.customerId)
{
    setObjectName(QStringLiteral("addEditCustomer"));
    m_details = new CustomerFormDetails(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new QWidget(this);
    CardGround::apply(m_card, QStringLiteral("addEditCustomerCard"),
                      QuoteToolCustomerStyle::defaults().customerCardRadius);
    m_card->setMinimumWidth(QuoteToolCustomerStyle::defaults().customerCardMinWidth);
    m_card->setMaximumSize(QuoteToolCustomerStyle::defaults().customerCardMaxWidth,
                           QuoteToolCustomerStyle::defaults().customerCardMaxHeight);
    outer->addWidget(m_card);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(AppSpacing::panelPadding, AppSpacing::blockGap, AppSpacing::panelPadding,
                               AppSpacing::blockGap);
    column->setSpacing(AppSpacing::groupGap);

    const CustomerFormParts::Heading head = CustomerFormParts::heading(
        (isEditMode() ? Tr::constantEdit() : Tr::constantAdd()) + QLatin1Char(' ') + Tr::constantCustomer(),
        "customerDialogTitle", QuoteToolCustomerStyle::defaults().dialogCloseGlyph, [this] { close(); }, m_card);
    m_title = head.title;
    m_closeButton = head.close;
    m_closeButton->setObjectName(QStringLiteral("customerDialogClose"));
    column->addLayout(head.row);
    // The stack shows one page at a time: the loading bars, the failure page or the form.
    // showInBody() does the switching.
    m_body = new QStackedLayout;
    column->addLayout(m_body, 1);

    // The place texts have controllers of their own because buildForm() fills them before the
    // selector exists; makePickers() then hands the same objects to it, and formTexts() reads them
    // back.
    m_countryText = new VDTextController(QString(), this);
    m_stateText = new VDTextController(QString(), this);
    m_cityText = new VDTextController(QString(), this);

    // The customer list of the quote tool, for the selectors that follow a save.
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    // A list that was already asked for is used as it is. The result is not awaited, so the dialog
    // does not wait for it.
    if (!manager.customersFuture())
        (void)manager.customers();
    // A constructor cannot await, so loading runs as a detached task. The body stack and the text
    // controllers have to exist by now, since load() puts its placeholder into the stack before
    // its first wait.
    launchDetached(load(), QStringLiteral("customer_dialog"), QStringLiteral("load"));
}

AddEditCustomerWidget::~AddEditCustomerWidget() = default;

// Shows the dialog and resumes when it has ended. The result is the saved customer, or nothing
// when the form was closed without a finished save. Without a context widget there is no window to
// measure, so the size is not fixed here.
QCoro::Task<std::optional<CustomerRemoteModel>> AddEditCustomerWidget::open(QWidget *context, Params params)
{
    auto *content = new AddEditCustomerWidget(std::move(params));
    if (context)
        content->fitToWindow(context->window()->size());
    std::optional<CustomerRemoteModel> result;
    // The handler writes into a local of this coroutine, which stays alive while showInDialog() is
    // awaited. It stores the result before accepting the dialog, so the value is in place when the
    // coroutine resumes. The connection is made before the dialog is shown, so an early finished()
    // is not missed.
    QObject::connect(content, &AddEditCustomerWidget::finished, content,
                     [&result, content](std::optional<CustomerRemoteModel> saved) {
                         result = std::move(saved);
                         content->acceptDialog();
                     });
    co_await showInDialog(content, context);
    co_return result;
}

void AddEditCustomerWidget::fitToWindow(const QSize &window)
{
    // The width is a share of the window's, held between the card's minimum and maximum. The inner
    // max keeps the upper bound from falling below the lower one, for which std::clamp has no
    // defined result: with a minimum of 600 and a maximum of 500, both bounds become 600.
    const int width = std::clamp(qRound(window.width() * QuoteToolCustomerStyle::defaults().customerCardWindowWidth),
                                 QuoteToolCustomerStyle::defaults().customerCardMinWidth,
                                 std::max(QuoteToolCustomerStyle::defaults().customerCardMinWidth,
                                          QuoteToolCustomerStyle::defaults().customerCardMaxWidth));
    // The height has an upper limit but no lower one, so a low window gives a low card.
    setFixedSize(width, std::min(qRound(window.height() * QuoteToolCustomerStyle::defaults().customerCardWindowHeight),
                                 QuoteToolCustomerStyle::defaults().customerCardMaxHeight));
}

// --- Rules ------------------------------------------------------------------------------------

const QStringList &AddEditCustomerWidget::currencies()
{
    // The order matters: the first entry is the default of a new customer and the fallback of
    // prefillCurrency() and currencyForCountry(). The hyphen matters too, as the code is cut out
    // of the text at that character.
    static const QStringList list{QStringLiteral("USD - $"), QStringLiteral("UAE - AED"), QStringLiteral("RMB - ¥"),
                                  QStringLiteral("INR - ₹")};
    return list;
}

// Turns a stored currency into one of the listed choices, ignoring case. The choice has to contain
// the stored text, not the other way round: "aed" finds "UAE - AED" and "$" finds "USD - $". No
// stored value, or an empty one, gives the first choice; a value found in no choice, such as
// "EUR", gives an empty text.
QString AddEditCustomerWidget::prefillCurrency(const std::optional<QString> &stored)
{
    if (!stored)
        return currencies().first();
    for (const QString &choice : currencies())
        if (choice.toLower().contains(stored->toLower()))
            return choice;
    return QString();
}

QString AddEditCustomerWidget::prefillSecondaryEmails(const std::optional<QString> &stored)
{
    if (!stored)
        return QString();
    QString text = *stored;
    text.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    text += QLatin1Char(' ');
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

// Finds the choice whose currency is the country's. Both sides are compared as enum values, so
// either half of a choice may match: "UAE - AED" is tried as "UAE" and then as "AED". Without a
// match the first choice is used.
QString AddEditCustomerWidget::currencyForCountry(const CountryRemoteModel &country)
{
    const VDCurrencyEnum wanted = SettingsController::getCurrencyEnum(country.currency);
    for (const QString &choice : currencies())
        for (const QString &part : choice.split(QLatin1Char('-')))
            if (SettingsController::getCurrencyEnum(part.trimmed()) == wanted)
                return choice;
    return currencies().first();
}

// Tests the parts of the text one by one, so both the listed "UAE - AED" and a typed "AED" show
// the TRN field. The text is lowered first, which makes the typed case irrelevant.
bool AddEditCustomerWidget::showsTrn(const QString &currency)
{
    for (const QString &part : currency.trimmed().toLower().split(QLatin1Char('-')))
        if (SettingsController::getCurrencyEnum(part.trimmed()) == VDCurrencyEnum::aed)
            return true;
    return false;
}

QString AddEditCustomerWidget::websiteToSend(const QString &website)
{
    const QString t = website.trimmed();
    // A scheme alone ("https://") names no website.
    static const QRegularExpression schemeOnly(QStringLiteral("^(https?|ftps?)://$"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (t.isEmpty() || schemeOnly.match(t).hasMatch())
        return QString();
    return customerHasScheme(t) ? t : QString::fromLatin1(CustomerFormTexts::websitePrefix) + t;
}

// Judges the address as it would be sent, prefix included. A website is optional, so one that
// comes out empty passes.
bool AddEditCustomerWidget::isWebsiteValid(const QString &website)
{
    const QString sent = websiteToSend(website);
    return sent.isEmpty() || TextConversions::isValidWebsite(sent);
}

// Words the message for a name already in use. With countries known they are quoted and listed, as
// in "India", "Oman"; without them the plain sentence is used.
QString AddEditCustomerWidget::companyNameTakenText(const QStringList &countries)
{
    if (countries.isEmpty())
        return CustomerFormTexts::sentence(Tr::constantCompanyNameAlreadyExists());
    QStringList quoted;
    for (const QString &country : countries)
        quoted.append(QLatin1Char('"') + country + QLatin1Char('"'));
    return Tr::constantCompanyNameAlreadyExistsInCustom(quoted.join(QStringLiteral(", ")));
}

// Builds the save request from the form texts alone, without touching the widget, so the same
// texts give the same request. Texts are trimmed here, not in formTexts().
QuoteToolSaveCustomerParamsModel AddEditCustomerWidget::buildRequest(const FormTexts &form)
{
    QuoteToolSaveCustomerParamsModel params;
    params.customerId = form.customerId;
    params.partnerId = form.partnerId;
    params.cname = form.companyName.trimmed();
    params.email = form.primaryEmail.trimmed();
    for (const QString &word : form.secondaryEmails.trimmed().split(customerSpaces(), Qt::SkipEmptyParts))
        if (MultiEmailsTextFieldController::isEmail(word))
            params.email2.append(word);
    params.website = websiteToSend(form.website);
    params.office = form.telephone.trimmed();
    params.country = form.country.trimmed();
    params.state = form.state.trimmed();
    params.city = form.city.trimmed();
    const QString billing = form.billingAddress.trimmed();
    const QString shipping = form.shippingAddress.trimmed();
    // The country stands in for the addresses only when both are blank. If just one is filled, say
    // shipping is "Dock 4", billing is sent empty and does not get the country.
    const bool bothEmpty = billing.isEmpty() && shipping.isEmpty();
    params.baddress = bothEmpty ? params.country : billing;
    params.saddress = bothEmpty ? params.country : shipping;
    params.ship = form.differentAddresses ? QStringLiteral("1") : QStringLiteral("0");
    // Keeps what follows the last hyphen: "UAE - AED" is sent as "AED" and "USD - $" as "$". A
    // typed "EUR" has no hyphen and goes as it is. Splitting an empty text still gives one empty
    // part, so last() has something to return.
    params.currency = form.currency.trimmed().split(QLatin1Char('-')).last().trimmed();
    params.trn = form.trn.trimmed();
    params.countrycode = form.phoneCode;
    return params;
}

// Picks the persons a save has to send. When adding, that is the whole list. When editing, it is
// those without an id, those whose id is not in the base list and those that differ from their
// base record. With 1 and 2 in the base, a list of 1 unchanged, 2 with a new mobile number and one
// person without an id sends the last two.
QList<CustomerUserRemoteModel> AddEditCustomerWidget::usersToSend(const QList<CustomerUserRemoteModel> &users,
                                                                  const QList<CustomerUserRemoteModel> &base,
                                                                  bool editMode)
{
    if (!editMode)
        return users;
    QList<CustomerUserRemoteModel> sent;
    for (const CustomerUserRemoteModel &user : users) {
        if (!user.id) {
            sent.append(user);
            continue;
        }
        const auto known =
            std::find_if(base.cbegin(), base.cend(), [&](const CustomerUserRemoteModel &b) { return b.id == user.id; });
        if (known == base.cend() || customerUserChanged(user, *known))
            sent.append(user);
    }
    return sent;
}

// --- Loading ----------------------------------------------------------------------------------

QCoro::Task<void> AddEditCustomerWidget::load()
{
    // Runs once from the constructor and again for each press of retry. After a wait the widget is
    // reached through self, which turns null when the dialog is destroyed in between.
    QPointer<AddEditCustomerWidget> self(this);
    showLoading();
    try {
        const QList<CountryRemoteModel> countries = co_await VDCountriesSource::shared().countries();
        if (!self)
            co_return;
        // A retry passes here again, so the list is emptied first and the codes are not added
        // twice.
        self->m_phoneCodes.clear();
        for (const CountryRemoteModel &country : countries)
            self->m_phoneCodes.append(country.phonecode);
        // The record is needed just for an edit whose fields have not been filled yet. After a
        // failed load m_prefilled is still false, so a retry fetches it again.
        if (self->isEditMode() && !self->m_prefilled) {
            // The working quote's record when it is this customer's and complete, else our own load.
            std::optional<CustomerDetailsRemoteModel> details;
            // The quote's copy saves a request, but it is taken only if it belongs to the same
            // customer and no load of it is still running, since a running load may be about to
            // replace it.
            QuoteToolController *quote = QuoteToolController::current();
            if (quote && quote->customerDetails() && quote->customerDetails()->customerId == self->m_customerId
                && (!quote->customerDetailsFuture() || quote->customerDetailsFuture()->isFinished()))
                details = quote->customerDetails();
            if (!details)
                details = co_await QuoteToolManagerController::instance().fetchCustomerDetails(*self->m_customerId);
            if (!self)
                co_return;
            self->m_details->setDetails(*details);
            // The opening copy, person by person.
            self->m_baseUsers.clear();
            // usersToSend() compares with this list to find out who was changed, so it has to hold
            // the persons as stored, before the form can alter them.
            for (const CustomerUserRemoteModel &user : details->cusUserList)
                self->m_baseUsers.append(user.copy());
        }
    } catch (...) {
        // With the dialog gone there is nobody to show the error to, and it is dropped.
        if (self)
            self->showFailed(std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    // The form comes last because its makers take over what was loaded: the phone codes and the
    // details.
    self->buildForm();
}

// Brings a page to the front and then discards the placeholder it replaces. The new page is
// current before the old one leaves, so the body is not empty in between. deleteLater() is needed
// because a press of retry arrives here from a button inside the very page being discarded, whose
// handler is still running.
void AddEditCustomerWidget::showInBody(QWidget *page)
{
    m_body->addWidget(page);
    m_body->setCurrentWidget(page);
    if (m_placeholder) {
        m_body->removeWidget(m_placeholder);
        m_placeholder->deleteLater();
    }
}

void AddEditCustomerWidget::showLoading()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("customerDialogLoading"));
    auto *grid = new QGridLayout(box);
    grid->setSpacing(AppSpacing::cardPadding);
    // Six rows of three bars stand in for the form while it loads.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c) {
            auto *bar = new VDShimmerBox(QuoteToolCustomerStyle::defaults().loaderBarRadius, box);
            bar->setFixedHeight(QuoteToolCustomerStyle::defaults().loaderBarHeight);
            grid->addWidget(bar, r, c);
        }
    showInBody(box);
    // Set after showInBody(), which discards whatever m_placeholder points to; set earlier, it
    // would discard the page just added.
    m_placeholder = box;
}

QString AddEditCustomerWidget::failureText(const std::exception_ptr &error)
{
    return FailureReason::textFor(error, Tr::constantSomethingWentWrongPleaseCheckYourInternetConnectionAndRetry());
}

// Replaces the loading bars with the reason of the failure and a retry button. It becomes the
// placeholder itself, so the next loading page removes it.
void AddEditCustomerWidget::showFailed(const std::exception_ptr &error)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("customerDialogFailed"));
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    auto *text = PlainLabel::make(failureText(error), box);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setFont(VDKitPalette::font(AppTypeScale::control));
    column->addWidget(text);
    auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), box);
    retry->setObjectName(QStringLiteral("customerDialogRetry"));
    QPointer<AddEditCustomerWidget> self(this);
    retry->setOnPressed([self] {
        if (!self)
            return;
        // The reload comes first, since load() awaits the countries of the same shared source.
        VDCountriesSource::shared().reload();
        launchDetached(self->load(), QStringLiteral("customer_dialog"), QStringLiteral("retry"));
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    showInBody(box);
    m_placeholder = box;
}

// --- The form ---------------------------------------------------------------------------------

namespace {
// The form's fields, by the names the tests and styles know them by.
const QString kNameKey = QStringLiteral("customerCompanyName");
// A key ties together a field's description, its value in m_model and its editor in m_view, so the
// section builders, prefill(), formTexts() and the highlights have to use the same constant.
const QString kCurrencyKey = QStringLiteral("customerCurrency");
const QString kTrnKey = QStringLiteral("customerTrn");
const QString kPickersKey = QStringLiteral("customerPickers");
const QString kEmailKey = QStringLiteral("customerPrimaryEmail");
const QString kWebsiteKey = QStringLiteral("customerWebsite");
const QString kCustomerTelephoneKey = QStringLiteral("customerTelephone");
const QString kSecondaryKey = QStringLiteral("customerSecondaryEmails");
const QString kBillingKey = QStringLiteral("customerBilling");
const QString kShippingKey = QStringLiteral("customerShipping");
const QString kDifferentKey = QStringLiteral("customerDifferentAddresses");
const QString kUsersKey = QStringLiteral("customerUsers");
const QString kButtonsKey = QStringLiteral("customerButtons");

// Describes a field that brings its own widget. The form calls make with an editor and a parent;
// the makers here need just the parent, so the editor is dropped.
VDFormField customerWidget(const QString &key, std::function<QWidget *(QWidget *)> make)
{
    VDFormField field;
    field.key = key;
    field.kind = VDFormFieldKind::widget;
    field.make = [make = std::move(make)](VDFormWidgetEditor &, QWidget *parent) { return make(parent); };
    return field;
}

// A field of several lines, with its height given as a usual and a least number of lines. The
// addresses use 3 and 3, the secondary emails 4 and 1.
VDFormField customerLines(const QString &key, std::function<QString()> label, std::function<QString()> hint, int lines,
                          int minLines)
{
    VDFormField field =
        CustomerFormParts::formField(key, VDFormFieldKind::multiLine, std::move(label), std::move(hint));
    field.style.lines = lines;
    field.style.minLines = minLines;
    return field;
}

} // namespace

VDFormFieldSet AddEditCustomerWidget::fieldSet()
{
    VDFormFieldSet set;
    set.sections = {companySection(), contactSection(), addressSection(), peopleSection()};
    return set;
}

VDFormSection AddEditCustomerWidget::companySection()
{
    QPointer<AddEditCustomerWidget> self(this);
    VDFormField name = CustomerFormParts::formField(kNameKey, VDFormFieldKind::text,
                                                    CustomerFormParts::requiredLabel(&Tr::constantCompanyName),
                                                    &Tr::constantCompanyName);
    // The flag is read each time the formatter runs, so switching capitals on or off needs no new
    // field. The formatter is held by the form and not by this widget, hence the guarded pointer.
    name.formatters = {[self](const QString &text) { return self && self->m_allCaps ? text.toUpper() : text; }};
    name.style.glows = true;
    name.style.stretch = 5;
    VDFormField currency = CustomerFormParts::formField(kCurrencyKey, VDFormFieldKind::choice, &Tr::constantCurrency,
                                                        &Tr::constantCurrency);
    for (const QString &choice : currencies())
        currency.options.append({choice, choice});
    // A typed currency stays as it is typed, and it is sent so.
    currency.typedChoice = true;
    currency.style.stretch = 2;
    VDFormField trn =
        CustomerFormParts::formField(kTrnKey, VDFormFieldKind::text, &Tr::constantTrn, &Tr::constantTrnHint);
    trn.style.narrow = true;
    name.style.sectionColumns = 3;
    // The field follows the currency text in the model: "UAE - AED" shows it, "USD - $" hides it.
    // This covers typed, chosen and country-given currencies alike, as they go through the same
    // model value.
    trn.shownWhen = [](const VDFormModel &model) { return showsTrn(model.text(kCurrencyKey)); };
    VDFormField pickers = customerWidget(kPickersKey, [this](QWidget *parent) { return makePickers(parent); });
    pickers.style.wide = true;
    return {&Tr::constantCompanyDetails, {name, currency, trn, pickers}};
}

VDFormSection AddEditCustomerWidget::contactSection()
{
    VDFormField email = CustomerFormParts::formField(kEmailKey, VDFormFieldKind::text,
                                                     CustomerFormParts::requiredLabel(&Tr::constantPrimaryEmail),
                                                     &Tr::constantPrimaryEmail);
    // The same test that submit() makes before saving, here as the field's own rule, so an empty
    // or malformed address is marked in the form too.
    email.rule = [](const QVariant &value) -> std::optional<QString> {
        const QString t = value.toString().trimmed();
        if (t.isEmpty() || !MultiEmailsTextFieldController::isEmail(t))
            return CustomerFormTexts::sentence(Tr::constantPleaseProvideTheValidEmailAddress());
        return std::nullopt;
    };
    email.style.glows = true;
    VDFormField website =
        CustomerFormParts::formField(kWebsiteKey, VDFormFieldKind::text, &Tr::constantCompanyWebsite,
                                     [] { return QString::fromLatin1(CustomerFormTexts::websiteHint); });
    website.prefix = [] { return QString::fromLatin1(CustomerFormTexts::websitePrefix); };
    // The prefix is drawn by the field itself, so a pasted full address would show it twice; it is
    // cut from the text. An address with a different scheme is left alone here, and
    // websiteToSend() then keeps an http or ftp scheme as typed.
    website.formatters = {[](const QString &text) {
        return text.startsWith(QLatin1String(CustomerFormTexts::websitePrefix))
                   ? QString(text).remove(QLatin1String(CustomerFormTexts::websitePrefix))
                   : text;
    }};
    website.style.glows = true;
    VDFormField telephone = CustomerFormParts::formField(kCustomerTelephoneKey, VDFormFieldKind::text,
                                                         &Tr::constantTelephone, &Tr::constantTelephone);
    // Keeps digits and dots and drops the rest, also from pasted text: "+91 98-76.5" becomes
    // "919876.5".
    telephone.formatters = {[](const QString &text) {
        QString kept;
        for (const QChar c : text)
            if (c.isDigit() || c == QLatin1Char('.'))
                kept.append(c);
        return kept;
    }};
    VDFormField secondary = customerLines(
        kSecondaryKey, &Tr::constantSecondaryEmail,
        [] { return QString::fromLatin1(CustomerFormTexts::secondaryEmailsHint); }, 4, 1);
    secondary.marksEmails = true;
    secondary.style.wide = true;
    email.style.sectionColumns = 3;
    return {&Tr::constantContactDetails, {email, website, telephone, secondary}};
}

// The toggle hides neither address. Both are sent as typed, and the toggle decides just the ship
// value of the request.
VDFormSection AddEditCustomerWidget::addressSection()
{
    VDFormField billing = customerLines(kBillingKey, &Tr::constantBillingAddress, &Tr::constantBillingAddress, 3, 3);
    VDFormField shipping =
        customerLines(kShippingKey, &Tr::constantShippingAddress, &Tr::constantShippingAddress, 3, 3);
    VDFormField different = CustomerFormParts::formField(kDifferentKey, VDFormFieldKind::toggle,
                                                         &Tr::constantBillingAndShippingAddressIfDifferent, {});
    billing.style.sectionColumns = 2;
    different.style.wide = true;
    return {&Tr::constantAddress, {billing, shipping, different}};
}

// The save row is a field of this section, so it is laid out by the form view along with the
// persons. The section itself has no title.
VDFormSection AddEditCustomerWidget::peopleSection()
{
    VDFormField users = customerWidget(kUsersKey, [this](QWidget *parent) { return makeUsers(parent); });
    VDFormField buttons = customerWidget(kButtonsKey, [this](QWidget *parent) { return makeButtons(parent); });
    users.style.sectionColumns = 1;
    return {{}, {users, buttons}};
}

QWidget *AddEditCustomerWidget::makePickers(QWidget *parent)
{
    CountryStateCitySelectorWidget::Params picker;
    picker.countryController = m_countryText;
    picker.stateController = m_stateText;
    picker.cityController = m_cityText;
    // The country found when the selector opens is just remembered. Sent through
    // onCountryChanged(), it would overwrite the stored currency and could replace an empty
    // billing address.
    picker.onInitialCountry = [this](const std::optional<CountryRemoteModel> &country) { m_selectedCountry = country; };
    picker.onCountryChanged = [this](const std::optional<CountryRemoteModel> &country) { onCountryChanged(country); };
    // The name check sends the country along with the name, so leaving the country field has to
    // start it again.
    picker.onCountryFocusChanged = [this](bool focused) {
        if (!focused)
            startCompanyNameCheck();
    };
    picker.onCountryTapped = [this] { setSignalForReq(std::nullopt); };
    return ShellFormCard::makePickers(parent, std::move(picker));
}

// Creates the list of contact persons. It gets functions instead of values for the form's texts
// and the country, so it reads what is entered at the moment it asks. The phone codes are passed
// as a list, which is why load() has to collect them before the form is built.
QWidget *AddEditCustomerWidget::makeUsers(QWidget *parent)
{
    QPointer<AddEditCustomerWidget> self(this);
    CustomerUsersWidget::Params users;
    users.details = m_details;
    users.customerId = m_customerId;
    users.primaryEmail = [self] { return self ? self->m_model->text(kEmailKey) : QString(); };
    users.secondaryEmails = [self] { return self ? self->m_model->text(kSecondaryKey) : QString(); };
    users.telephone = [self] { return self ? self->m_model->text(kCustomerTelephoneKey) : QString(); };
    users.selectedCountry = [self] { return self ? self->m_selectedCountry : std::nullopt; };
    users.phoneCodes = m_phoneCodes;
    // Such a deletion has already happened on the server, even if the form is cancelled later. The
    // ids are kept so that close() can remove the same persons from the working quote.
    users.onDeletedOnServer = [self](const QString &id) {
        if (self)
            self->m_deletedOnServer.append(id);
    };
    users.onHighlightTapped = [self] {
        if (self)
            self->setSignalForReq(std::nullopt);
    };
    m_users = new CustomerUsersWidget(users, parent);
    return m_users;
}

// The save button is worded for the mode the form has now. m_save keeps hold of it, because
// continueAsEdit() has to reword it when an added customer turns into an edited one.
QWidget *AddEditCustomerWidget::makeButtons(QWidget *parent)
{
    const QuoteToolCustomerStyle &style = QuoteToolCustomerStyle::defaults();
    const SaveRow row = makeSaveRow(
        parent, QStringLiteral("customerDialogCancel"),
        {isEditMode() ? Tr::constantSave() : Tr::constantSubmit(), [this] { return submit(); },
         QStringLiteral("customerDialogSubmit"), QStringLiteral("customer_dialog"), QStringLiteral("submit")},
        {AppSpacing::cardPadding, std::nullopt, style.customerProgressSize, style.customerProgressStroke});
    m_save = row.save;
    return row.row;
}

void AddEditCustomerWidget::buildForm()
{
    // One form per dialog: a second call leaves the existing form and the texts typed into it
    // alone.
    if (m_form)
        return;
    const CustomerDetailsRemoteModel &stored = m_details->details();
    // Starting values for a new customer; an edit replaces the currency below, and prefill()
    // writes the remaining stored texts.
    QVariantMap values{
        {kCurrencyKey, currencies().first()}, {kTrnKey, stored.trn.value_or(QString())}, {kDifferentKey, false}};
    if (isEditMode()) {
        m_countryText->setText(stored.country.value_or(QString()));
        m_stateText->setText(stored.state.value_or(QString()));
        m_cityText->setText(stored.city.value_or(QString()));
        values.insert(kCurrencyKey, prefillCurrency(stored.currency));
        const QString name = stored.companyName.value_or(QString());
        // Capitals start switched on if the stored name is empty or already in capitals, and off
        // for a name like "Acme", which would otherwise lose its spelling. This is settled before
        // prefill() writes the name, since the name's formatter reads the flag.
        m_allCaps = name.isEmpty() || name == name.toUpper();
    }
    m_model = new VDFormModel(this);
    m_model->load(values);
    m_view = new VDFormView(fieldSet(), m_model, nullptr, VDFormStyle::dialog());
    m_view->setObjectName(QStringLiteral("customerDialogScroll"));
    m_view->setEditing(true);
    m_form = m_view;
    // While a save runs, the form and the close button are locked together, so the texts being
    // sent stay as they were when submit was pressed.
    lockWhileSaving(m_view, m_closeButton);
    showInBody(m_view);
    // Has to come before prefill(), which can start the checks: they redraw the marks, and
    // refreshIndicators() uses the capitals button created here.
    attachFieldActions();
    prefill();
    // When prefill() starts no check, as for a new customer, nothing has placed the capitals
    // button yet; this call does.
    refreshIndicators();
}

// Adds what the field descriptions do not cover: the capitals and copy buttons, the press filter
// that clears highlights and the checks that start when a field is left.
void AddEditCustomerWidget::attachFieldActions()
{
    QPointer<AddEditCustomerWidget> self(this);
    auto *caps = new ProductActionIconButton(
        styles().icons().tickCircle.glyph(), styles().colors().mutedTextColor, Tr::constantCapitalizeAll(),
        [self] {
            if (self)
                self->setCompanyNameAllCaps(!self->m_allCaps);
        },
        QuoteToolCustomerStyle::defaults().customerActionIconSize);
    caps->setObjectName(QStringLiteral("customerAllCaps"));
    m_allCapsButton = caps; // placed by refreshIndicators
    auto *copy = new ProductActionIconButton(
        styles().icons().copy.glyph(), styles().colors().mutedTextColor, Tr::buttonCopy(),
        [self] {
            if (!self)
                return;
            QString text = self->secondaryEmailsField()->text().trimmed();
            text.replace(QLatin1Char(' '), QStringLiteral(", "));
            if (QClipboard *clipboard = QGuiApplication::clipboard()) {
                clipboard->setText(text);
                CustomerFormParts::notify(NotificationType::success, Tr::messageBannerCopied());
            }
        },
        QuoteToolCustomerStyle::defaults().customerActionIconSize);
    copy->setObjectName(QStringLiteral("customerCopySecondary"));
    secondaryEmailsField()->setSuffix(copy);
    for (textfields::VDTextField *field : {companyNameField(), primaryEmailField(), websiteField()})
        field->installEventFilter(this);
    // The check waits until the field is left, so it does not run for each typed letter. The marks
    // are redrawn on gaining focus as well, because they are hidden while the field is being
    // edited.
    connect(companyNameField(), &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        if (!focused)
            startCompanyNameCheck();
        refreshIndicators();
    });
    connect(primaryEmailField(), &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        if (!focused)
            startPrimaryEmailCheck();
        refreshIndicators();
    });
    connect(secondaryEmailsField(), &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        // Removes a selection when the field gains focus, so the next key does not replace the
        // addresses. textCursor() returns a copy, which has to be set back to take effect.
        if (QPlainTextEdit *edit = secondaryEmailsField()->textEdit(); focused && edit) {
            QTextCursor cursor = edit->textCursor();
            cursor.clearSelection();
            edit->setTextCursor(cursor);
        }
    });
}

// Null until the view exists, and also if the key's editor is not a text field. The accessors
// below pass that null on, so code that may run before buildForm() has to test for it.
textfields::VDTextField *AddEditCustomerWidget::textField(const QString &key) const
{
    return m_view ? m_view->editorAs<textfields::VDTextField>(key) : nullptr;
}

textfields::VDTextField *AddEditCustomerWidget::companyNameField() const
{
    return textField(kNameKey);
}

textfields::VDTextField *AddEditCustomerWidget::primaryEmailField() const
{
    return textField(kEmailKey);
}

textfields::VDTextField *AddEditCustomerWidget::secondaryEmailsField() const
{
    return textField(kSecondaryKey);
}

textfields::VDTextField *AddEditCustomerWidget::websiteField() const
{
    return textField(kWebsiteKey);
}

textfields::VDTextField *AddEditCustomerWidget::telephoneField() const
{
    return textField(kCustomerTelephoneKey);
}

textfields::VDTextField *AddEditCustomerWidget::billingField() const
{
    return textField(kBillingKey);
}

textfields::VDTextField *AddEditCustomerWidget::shippingField() const
{
    return textField(kShippingKey);
}

textfields::VDTextField *AddEditCustomerWidget::trnField() const
{
    return textField(kTrnKey);
}

// The choice editor wraps the suggestion field, so this takes two steps, either of which can give
// null.
VDSuggestionTextField *AddEditCustomerWidget::currencyField() const
{
    auto *choice = m_view ? m_view->editorAs<VDFormChoiceField>(kCurrencyKey) : nullptr;
    return choice ? choice->suggestions() : nullptr;
}

// Writes the stored record into the form, once. The flag is set for a new customer too, so a later
// call writes nothing over typed texts after continueAsEdit() has given the form an id.
void AddEditCustomerWidget::prefill()
{
    if (!isEditMode() || m_prefilled) {
        m_prefilled = true;
        return;
    }
    m_prefilled = true;
    const CustomerDetailsRemoteModel &stored = m_details->details();
    m_model->writeText(kNameKey, stored.companyName.value_or(QString()));
    m_model->writeText(kEmailKey, stored.email.value_or(QString()));
    m_model->writeText(kSecondaryKey, prefillSecondaryEmails(stored.email2));
    m_model->writeText(kWebsiteKey,
                       stored.website.value_or(QString()).remove(QLatin1String(CustomerFormTexts::websitePrefix)));
    m_model->writeText(kCustomerTelephoneKey, stored.office.value_or(QString()));
    m_model->writeText(kBillingKey, stored.billingAddress.value_or(QString()));
    m_model->writeText(kShippingKey, stored.shippingAddress.value_or(QString()));
    // The toggle is worked out from the two texts, not read from the record. Absent and blank
    // addresses count as equal, so a customer with neither starts with it off.
    m_model->writeSwitch(kDifferentKey, stored.billingAddress.value_or(QString()).trimmed()
                                            != stored.shippingAddress.value_or(QString()).trimmed());
    // The stored texts were not typed, so no field loses focus to start the checks; they are
    // started here if there is something to check.
    if (!m_model->text(kNameKey).trimmed().isEmpty())
        startCompanyNameCheck();
    if (MultiEmailsTextFieldController::isEmail(m_model->text(kEmailKey).trimmed()))
        startPrimaryEmailCheck();
}

bool AddEditCustomerWidget::hasRunningCheck() const
{
    return (m_companyNameCheck && !m_companyNameCheck->isFinished())
           || (m_primaryEmailCheck && !m_primaryEmailCheck->isFinished());
}

bool AddEditCustomerWidget::isTrnShown() const
{
    return m_view && m_view->isShown(kTrnKey);
}

// Turns the form into an edit of the customer just saved. submit() calls this before it sends the
// persons, so if one of those fails, the next try updates this customer instead of adding a second
// one. The title and button are reworded only on the change from adding.
void AddEditCustomerWidget::continueAsEdit(const QString &customerId)
{
    const bool wasAdding = !isEditMode();
    m_customerId = customerId;
    CustomerDetailsRemoteModel details = m_details->details();
    details.customerId = customerId;
    m_details->setDetails(details);
    if (!wasAdding)
        return;
    m_title->setText(Tr::constantEdit() + QLatin1Char(' ') + Tr::constantCustomer());
    if (m_save)
        m_save->setText(Tr::constantSave());
}

// Switching on also converts the name already entered; switching off leaves its letters as they
// are, as the earlier spelling is not kept. The flag is set before the text is written, so the
// name's formatter already works by the new setting.
void AddEditCustomerWidget::setCompanyNameAllCaps(bool on)
{
    m_allCaps = on;
    if (on && m_model)
        m_model->writeText(kNameKey, m_model->text(kNameKey).toUpper());
    if (auto *button = qobject_cast<ProductActionIconButton *>(m_allCapsButton))
        button->setActive(on);
}

void AddEditCustomerWidget::onCountryChanged(const std::optional<CountryRemoteModel> &country)
{
    // Has to be read before the selection is replaced, as it tells below whether the billing
    // address is still the one filled in from the last country.
    const QString previous = m_selectedCountry ? m_selectedCountry->countryName.trimmed() : QString();
    m_selectedCountry = country;
    if (!m_model)
        return;
    if (country)
        m_model->writeText(kCurrencyKey, currencyForCountry(*country));
    // A billing address is replaced only if it is blank or just the previous country's name. Going
    // from India to Oman turns "INDIA" into "OMAN" but leaves "12 Main St" alone. Case is ignored
    // because the name is written in capitals while the selection holds its own spelling. With the
    // country cleared, a filled-in name is cleared too.
    const QString billing = m_model->text(kBillingKey).trimmed();
    if (billing.isEmpty() || billing.toLower() == previous.toLower())
        m_model->writeText(kBillingKey, country ? country->countryName.toUpper() : QString());
}

// --- Live checks ------------------------------------------------------------------------------

void AddEditCustomerWidget::startCompanyNameCheck()
{
    // With no name there is no check, and passing that on is deliberate: followCheck() then drops
    // the earlier check, so an emptied field does not keep the mark of its old text.
    const QString name = m_model ? m_model->text(kNameKey).trimmed() : QString();
    std::optional<SharedResult<QuoteToolCompanyNameCheckResult>> check;
    if (!name.isEmpty()) {
        QuoteToolCheckCustomerCompanyNameValidationParamsModel params{name, m_countryText->text().trimmed(),
                                                                      m_customerId};
        // The request's values are copied into the function, so it does not depend on the fields
        // or on this widget while it runs.
        check = SharedResult<QuoteToolCompanyNameCheckResult>::start(
            [params]() { return QuoteToolManagerController::instance().checkCustomerCompanyNameValidation(params); });
    }
    followCheck(&AddEditCustomerWidget::m_companyNameCheck, check, QStringLiteral("name check"));
}

void AddEditCustomerWidget::startPrimaryEmailCheck()
{
    const QString email = m_model ? m_model->text(kEmailKey).trimmed() : QString();
    std::optional<SharedResult<QuoteToolPrimaryEmailCheckResult>> check;
    // A malformed address is not sent to the server. The empty check that results removes the mark
    // of the address before it.
    if (MultiEmailsTextFieldController::isEmail(email)) {
        QuoteToolCheckCustomerPrimaryEmailValidationParamsModel params{email, m_customerId};
        check = SharedResult<QuoteToolPrimaryEmailCheckResult>::start(
            [params]() { return QuoteToolManagerController::instance().checkCustomerPrimaryEmailValidation(params); });
    }
    followCheck(&AddEditCustomerWidget::m_primaryEmailCheck, check, QStringLiteral("email check"));
}

// Stores a check and redraws the marks when it ends. The pointer to member says which of the two
// checks it is, so name and email share this code while each keeps its own latest result. Passing
// no check clears that slot.
template<class Result>
void AddEditCustomerWidget::followCheck(std::optional<SharedResult<Result>> AddEditCustomerWidget::*kept,
                                        const std::optional<SharedResult<Result>> &check, const QString &what)
{
    this->*kept = check;
    if (check) {
        // The lambda captures nothing and gets what it needs as parameters. It is a coroutine: its
        // parameters are copied into its frame, whereas captures would live in the lambda object,
        // which is gone once this function returns. By comparing with the stored check at the end,
        // a slow answer for an older text is ignored.
        auto follow = [](QPointer<AddEditCustomerWidget> self,
                         std::optional<SharedResult<Result>> AddEditCustomerWidget::*kept,
                         SharedResult<Result> check) -> QCoro::Task<void> {
            // A failed check is not reported from here. It ends like the others with a redraw,
            // which finds no result and draws no mark.
            try {
                (void)co_await check.wait();
            } catch (...) {
            }
            // Only the latest check is shown.
            if (self && self.data()->*kept == check)
                QTimer::singleShot(0, self.data(), &AddEditCustomerWidget::refreshIndicators);
        };
        launchDetached(follow(QPointer<AddEditCustomerWidget>(this), kept, *check), QStringLiteral("customer_dialog"),
                       what);
    }
    // Draws at once, without waiting for the answer: a new check shows its spinner, a cleared one
    // loses its mark.
    refreshIndicators();
}

// Rebuilds the marks and outlines of the name and email fields from the two stored checks and the
// focus. It holds no state of its own, so it can be called after each change. A field being edited
// shows no mark, as the result belongs to the text before the edit.
void AddEditCustomerWidget::refreshIndicators()
{
    textfields::VDTextField *companyName = companyNameField();
    textfields::VDTextField *primaryEmail = primaryEmailField();
    if (!companyName)
        return;
    const AppColors &colors = styles().colors();
    // Makes one mark: a spinner while the check runs, nothing when there is no answer, else a
    // warning sign for a taken value or a tick for a free one. The taken property carries the same
    // answer on the label.
    const auto indicator = [&](bool running, std::optional<bool> taken, const QString &tip, QWidget *tipCard,
                               const char *name) -> QWidget * {
        if (running) {
            const QuoteToolCustomerStyle &style = QuoteToolCustomerStyle::defaults();
            auto *spinner = new VDCircularProgressIndicator(style.customerIndicatorSize, style.customerIndicatorStroke,
                                                            colors.accentColor);
            spinner->setObjectName(QLatin1String(name));
            return spinner;
        }
        if (!taken)
            return nullptr;
        auto *label = PlainLabel::make();
        label->setObjectName(QLatin1String(name));
        label->setFont(AppFonts::iconFont(QuoteToolCustomerStyle::defaults().customerIndicatorSize));
        label->setText(*taken ? styles().icons().warning.glyph() : styles().icons().tickCircle.glyph());
        label->setStyleSheet(
            QStringLiteral("color: %1;").arg(AppColors::toCss(*taken ? colors.errorColor : colors.successColor)));
        label->setToolTip(PlainLabel::toolTip(tip));
        label->setProperty("taken", *taken);
        if (tipCard) {
            tipCard->setParent(label);
            tipCard->hide();
        }
        return label;
    };
    // The company name.
    QWidget *nameSuffix = nullptr;
    if (!companyName->inputHasFocus() && m_companyNameCheck) {
        const auto &check = *m_companyNameCheck;
        if (!check.isFinished())
            nameSuffix = indicator(true, std::nullopt, QString(), nullptr, "companyNameChecking");
        else if (const auto result = check.valueIfReady())
            nameSuffix =
                indicator(false, result->exists,
                          result->exists ? companyNameTakenText(result->countries) : Tr::constantValidCompanyName(),
                          nullptr, "companyNameChecked");
    }
    // The capitals toggle stays; the check's mark comes before it.
    auto *nameBox = new QWidget;
    auto *nameRow = new QHBoxLayout(nameBox);
    nameRow->setContentsMargins(0, 0, AppSpacing::gap, 0);
    if (nameSuffix)
        nameRow->addWidget(nameSuffix);
    // The button is moved into the new box before setSuffix() replaces the box that held it, so it
    // outlasts the change. The same button is used throughout; only the box around it is new.
    m_allCapsButton->setParent(nameBox);
    nameRow->addWidget(m_allCapsButton);
    // Changing its parent hides a widget in Qt, so the button has to be shown again after each
    // move.
    m_allCapsButton->show();
    if (auto *button = qobject_cast<ProductActionIconButton *>(m_allCapsButton))
        button->setActive(m_allCaps);
    companyName->setSuffix(nameBox);

    QWidget *emailSuffix = nullptr;
    if (!primaryEmail->inputHasFocus() && m_primaryEmailCheck) {
        const auto &check = *m_primaryEmailCheck;
        if (!check.isFinished()) {
            emailSuffix = indicator(true, std::nullopt, QString(), nullptr, "primaryEmailChecking");
        } else if (const auto result = check.valueIfReady()) {
            const QString tip =
                result->emailExists ? Tr::constantEmailAlreadyExists() : Tr::constantValidEmailAddress();
            emailSuffix = indicator(false, result->emailExists, tip, nullptr, "primaryEmailChecked");
            // Only a taken address whose account came with the answer gets the card; without the
            // account the plain tooltip remains.
            if (result->emailExists && result->existAccount)
                attachAccountCard(emailSuffix, *result->existAccount, tip);
        }
    }
    m_emailIndicator = emailSuffix;
    primaryEmail->setSuffix(emailSuffix);

    // Starts from the default style each time, so the colour of an earlier result does not linger.
    // Running gives the accent colour, taken the error colour and free the success colour; a
    // focused field, or a check that ended without an answer, keeps the default border.
    const auto outline = [&](textfields::VDTextField *field, bool hasCheck, std::optional<bool> taken, bool running) {
        VDTextFieldStyle style = textfields::VDTextField::defaultStyle();
        if (!field->inputHasFocus() && hasCheck) {
            if (running)
                style.enabledBorder = {colors.accentColor, 1.5};
            else if (taken)
                style.enabledBorder = {*taken ? colors.errorColor : colors.successColor, 1.5};
        }
        field->setFieldStyle(style);
    };
    const auto nameResult = m_companyNameCheck ? m_companyNameCheck->valueIfReady() : std::nullopt;
    outline(companyName, m_companyNameCheck.has_value(),
            nameResult ? std::optional<bool>(nameResult->exists) : std::nullopt,
            m_companyNameCheck && !m_companyNameCheck->isFinished());
    const auto emailResult = m_primaryEmailCheck ? m_primaryEmailCheck->valueIfReady() : std::nullopt;
    outline(primaryEmail, m_primaryEmailCheck.has_value(),
            emailResult ? std::optional<bool>(emailResult->emailExists) : std::nullopt,
            m_primaryEmailCheck && !m_primaryEmailCheck->isFinished());
}

// The taken mark's card: the existing account's details and, for a user who may edit it, its
// edit button. It stays while the pointer is on it and is not closed by a press inside.
void AddEditCustomerWidget::attachAccountCard(QWidget *mark, const CustomerRemoteModel &account, const QString &heading)
{
    QPointer<AddEditCustomerWidget> self(this);
    // The account and the heading are references to locals of refreshIndicators(), and the card's
    // content can be built after that has returned, so the function copies them. The widget is
    // guarded for the same reason.
    auto *card = new HoverTooltip(
        mark,
        [self, account, heading](QWidget *parent) -> QWidget * {
            if (!self)
                return nullptr;
            const std::optional<LoginLocalModel> login = AuthController::instance().loginModel();
            // Stays null when nobody is logged in or the login has no profile; the card is built
            // with that null.
            const LoginProfileLocalModel *profile = login && login->profile ? &*login->profile : nullptr;
            const QString id = account.id.value_or(QString());
            return CustomerValidationCard::buildCustomerValidationTooltip(
                account, heading, self->isRightToLeft(),
                [self, id] {
                    if (self)
                        self->onEditPressed(id);
                },
                profile, parent);
        },
        200, AppSpacing::itemGap);
    card->setInteractive(true);
    card->setObjectName(QStringLiteral("existingAccountCard"));
}

void AddEditCustomerWidget::onEditPressed(const QString &accountId)
{
    // Without an id there is nothing to open, and during a save close() would do nothing, so a
    // second form would open over this one.
    if (accountId.isEmpty() || isSaving())
        return;
    // This form goes; the account opens in a form of its own, for itself alone.
    auto *shell = qobject_cast<ShellModalDialog *>(window());
    // Found before close(), while this form is still in its dialog. The dialog's parent is taken,
    // not the dialog, because the new form needs an owner that outlasts this one.
    QPointer<QWidget> context = shell ? shell->parentWidget() : parentWidget();
    close();
    // The timer belongs to the application, not to this widget, which may be destroyed before it
    // fires. Waiting for the next turn of the event loop lets this dialog finish closing first.
    QTimer::singleShot(0, qApp, [context, accountId] {
        if (!context)
            return;
        AddEditCustomerWidget::Params params;
        params.customerId = accountId;
        launchDetached(AddEditCustomerWidget::open(context, std::move(params)), QStringLiteral("customer_dialog"),
                       QStringLiteral("existing account"));
    });
}

// --- Highlights and closing -------------------------------------------------------------------

void AddEditCustomerWidget::setSignalForReq(std::optional<CustomerFormRequirePropertyEnum> signal)
{
    // Marks the one requirement that is unmet and unmarks the others, since each highlight is set
    // to whether it equals the signal. An empty signal equals none of them and so clears the form.
    // Calling it before the form is built just stores the signal.
    m_signalForReq = signal;
    if (!m_form)
        return;
    using E = CustomerFormRequirePropertyEnum;
    m_view->setHighlighted(kNameKey, signal == E::companyName);
    m_view->setHighlighted(kEmailKey, signal == E::primaryEmail);
    m_view->setHighlighted(kWebsiteKey, signal == E::validWebsiteUrl);
    pickers()->setCountryGlow(signal == E::country);
    m_users->setHighlight(signal == E::addUser      ? CustomerUsersWidget::Highlight::addUser
                          : signal == E::activeUser ? CustomerUsersWidget::Highlight::activeUser
                                                    : CustomerUsersWidget::Highlight::none);
    QString target;
    // The fallback value serves the switch alone: with an empty signal the target is worked out
    // but not used. Both signals about persons lead to the same field.
    switch (signal.value_or(E::companyName)) {
    case E::companyName: target = kNameKey; break;
    case E::primaryEmail: target = kEmailKey; break;
    case E::country: target = kPickersKey; break;
    case E::validWebsiteUrl: target = kWebsiteKey; break;
    case E::addUser:
    case E::activeUser: target = kUsersKey; break;
    }
    // Only a new signal scrolls; clearing a highlight leaves the form where the user is.
    if (signal)
        m_view->reveal(target);
}

void AddEditCustomerWidget::close(bool submitted)
{
    // Closing is ignored during a save, whose outcome would otherwise be lost to the caller.
    // submitted lifts that.
    if (isSaving() && !submitted)
        return;
    // Persons deleted on the server stay deleted in the working quote's copy of this customer.
    if (!submitted && !m_deletedOnServer.isEmpty()) {
        QuoteToolController *quote = QuoteToolController::current();
        if (quote && quote->customerDetails() && quote->customerDetails()->customerId == m_customerId) {
            QList<CustomerUserRemoteModel> users = quote->customerDetails()->cusUserList;
            // Persons without an id are kept, as they cannot be among those deleted on the server.
            users.removeIf(
                [this](const CustomerUserRemoteModel &u) { return u.id && m_deletedOnServer.contains(*u.id); });
            QuoteToolManagerController::updateUsers(users);
        }
    }
    // An empty result tells open() that no customer was saved by this dialog.
    emit finished(std::nullopt);
}

bool AddEditCustomerWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Pressing into one of these fields takes the highlight away, as the user is about to act on
    // it. The press is passed on, so the field still gets its focus and cursor.
    if (event->type() == QEvent::MouseButtonPress
        && (watched == companyNameField() || watched == primaryEmailField() || watched == websiteField()))
        setSignalForReq(std::nullopt);
    return ShellFormCard::eventFilter(watched, event);
}

// --- Saving -----------------------------------------------------------------------------------

AddEditCustomerWidget::FormTexts AddEditCustomerWidget::formTexts() const
{
    // Gathers the raw texts from their three sources: the model, the place controllers and the
    // selected country. Without a form, only the two ids are filled in.
    FormTexts form;
    form.customerId = m_customerId;
    form.partnerId = Session::current().partnerId;
    if (!m_form)
        return form;
    form.companyName = m_model->text(kNameKey);
    form.primaryEmail = m_model->text(kEmailKey);
    form.secondaryEmails = m_model->text(kSecondaryKey);
    form.website = m_model->text(kWebsiteKey);
    form.telephone = m_model->text(kCustomerTelephoneKey);
    form.country = m_countryText->text();
    form.state = m_stateText->text();
    form.city = m_cityText->text();
    form.billingAddress = m_model->text(kBillingKey);
    form.shippingAddress = m_model->text(kShippingKey);
    form.differentAddresses = m_model->isOn(kDifferentKey);
    form.currency = m_model->text(kCurrencyKey);
    form.trn = m_model->text(kTrnKey);
    // Comes from the selected country, not from the country text, so a text without a selection
    // gives an empty code.
    form.phoneCode = m_selectedCountry ? m_selectedCountry->phonecode : QString();
    return form;
}

// Validates in a fixed order, name, email, country, website, persons, and stops at the first
// failure, so the user sees one message at a time. Then it saves the customer, then the persons,
// and only after both updates the quote and the caller. An exception from these steps ends in
// handleSubmitFailure().
QCoro::Task<void> AddEditCustomerWidget::submit()
{
    if (isSaving() || !m_form)
        co_return;
    QPointer<AddEditCustomerWidget> self(this);
    using E = CustomerFormRequirePropertyEnum;
    // Ends a refused attempt: it marks the field, shows the message and unlocks the form. It uses
    // this directly, so after a wait it may be called only once self has been tested.
    const auto stop = [this](E signal, NotificationType type, const QString &text) {
        setSignalForReq(signal);
        CustomerFormParts::notify(type, CustomerFormTexts::sentence(text));
        setSaving(false);
    };
    // Set before the first wait, so a second press during the save returns at the test above.
    setSaving(true);
    try {
        if (m_model->text(kNameKey).trimmed().isEmpty()) {
            stop(E::companyName, NotificationType::error, Tr::constantPleaseProvideAValidCompanyName());
            co_return;
        }
        // Waits for a check that is still running so that the save does not overtake it. The
        // answer itself is not read here: a name or email that is taken comes back from the save
        // as a failure and is handled in handleSubmitFailure(). A check that fails with an
        // exception stops the submit.
        if (m_companyNameCheck) {
            (void)co_await m_companyNameCheck->wait();
            if (!self)
                co_return;
        }
        const QString email = m_model->text(kEmailKey).trimmed();
        if (email.isEmpty() || !MultiEmailsTextFieldController::isEmail(email)) {
            stop(E::primaryEmail, NotificationType::error, Tr::constantPleaseProvideTheValidEmailAddress());
            co_return;
        }
        if (m_primaryEmailCheck) {
            (void)co_await m_primaryEmailCheck->wait();
            if (!self)
                co_return;
        }
        if (m_countryText->text().trimmed().isEmpty()) {
            stop(E::country, NotificationType::error, Tr::constantPleaseSelectCountry());
            co_return;
        }
        if (!isWebsiteValid(m_model->text(kWebsiteKey))) {
            stop(E::validWebsiteUrl, NotificationType::error, Tr::constantPleaseProvideAValidWebsiteLink());
            co_return;
        }
        QList<CustomerUserRemoteModel> users = m_details->users();
        if (users.isEmpty()) {
            stop(E::addUser, NotificationType::info, Tr::constantPleaseAddAtleast1User());
            co_return;
        }
        // A customer needs an active person. With one person the choice is clear, so that one is
        // made active; with two or more the user has to choose.
        if (std::none_of(users.cbegin(), users.cend(), [](const CustomerUserRemoteModel &u) { return u.isActive; })) {
            if (users.size() > 1) {
                stop(E::activeUser, NotificationType::info, Tr::constantPleaseMakeAny1UserActive());
                co_return;
            }
            users.first().isActive = true;
            // Written back so that saveUsers(), which reads m_details, sees the change and sends
            // this person.
            m_details->setUsers(users);
        }

        // Read before continueAsEdit() switches the mode. For a customer being added it stays
        // false during this attempt, so saveUsers() sends the whole list of persons and does not
        // compare them with the base.
        const bool editMode = isEditMode();
        const CustomerRemoteModel saved =
            co_await QuoteToolManagerController::instance().updateCustomerDetails(buildRequest(formTexts()));
        if (!self)
            co_return;
        // From here on the customer exists: a retry edits it instead of adding it again.
        if (saved.id && !saved.id->isEmpty())
            self->continueAsEdit(*saved.id);
        co_await self->saveUsers(saved.id.value_or(QString()), editMode);
        if (!self)
            co_return;

        if (self->m_params.forWorkingQuote) {
            if (QuoteToolController *quote = QuoteToolController::current()) {
                // Remembered before setCustomer(), which can start a new load. If the future is a
                // different one afterwards, the record is being fetched anew and the update below
                // is skipped.
                const auto loadBefore = quote->customerDetailsFuture();
                quote->setCustomer(saved);
                // The quote kept this customer (nothing of its listing changed, so nothing is
                // loaded again): its copy of the record takes the contact persons just saved.
                if (quote->customerDetailsFuture() == loadBefore && quote->customerDetails()
                    && quote->customerDetails()->customerId == saved.id)
                    QuoteToolManagerController::updateUsers(self->m_details->users());
                co_await QuoteToolCustomerApplication::updateQuoteToolPropertyAsPerSelectedCustomer(saved, true, quote);
                if (!self)
                    co_return;
            }
        }
        if (self->m_params.customerNameController && saved.companyName)
            self->m_params.customerNameController->setText(*saved.companyName);
        // Read after saveUsers(), so the name is that of the person as the server returned it.
        if (self->m_params.customerUserNameController)
            self->m_params.customerUserNameController->setText(customerActiveName(self->m_details->users()));
        // A customer this form added is reported as added, also when a retry finished the save.
        const bool opened = self->m_params.customerId.has_value();
        CustomerFormParts::notify(NotificationType::success,
                                  CustomerFormTexts::sentence(opened ? Tr::constantCustomerUpdatedSuccessfully()
                                                                     : Tr::constantCustomerAddedSuccessfully()));
        if (self->m_params.onDone)
            self->m_params.onDone(saved);
        // onDone is the caller's code and may have closed or destroyed the dialog, so the widget
        // is tested again before it emits.
        if (!self)
            co_return;
        emit self->finished(saved);
    } catch (...) {
        if (self)
            self->handleSubmitFailure(std::current_exception());
    }
}

// Sends the new and changed persons of one customer and brings the answers back into the form. One
// failure does not stop the others: what was saved is recorded first, then the first failure is
// thrown on to submit(). If the dialog is gone by then, answers and failure are dropped.
QCoro::Task<void> AddEditCustomerWidget::saveUsers(QString customerId, bool editMode)
{
    QPointer<AddEditCustomerWidget> self(this);
    const QList<CustomerUserRemoteModel> sent = usersToSend(m_details->users(), m_baseUsers, editMode);
    if (sent.isEmpty())
        co_return;
    const QString userId = Session::current().userId;
    // All at once; each answer is read in order.
    std::vector<QCoro::Task<CustomerUserRemoteModel>> requests;
    // A QCoro task starts running when it is created, so this loop sets the requests going side by
    // side; the loop further down only collects them.
    for (const CustomerUserRemoteModel &user : sent)
        requests.push_back(QuoteToolManagerController::instance().saveCustomerUser({customerId, userId, user}));
    std::exception_ptr failure;
    QList<std::optional<CustomerUserRemoteModel>> replies;
    // Each request is awaited even after a failure, and a failed one leaves an empty entry. So
    // replies and sent stay the same length, and the same index means the same person in both.
    for (auto &request : requests) {
        try {
            replies.append(co_await std::move(request));
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
            replies.append(std::nullopt);
        }
    }
    if (!self)
        co_return;
    // The saved persons keep their server ids also when another one failed, so a retry sends them
    // as edits, never as new persons.
    QList<CustomerUserRemoteModel> working = self->m_details->users();
    for (qsizetype i = 0; i < sent.size(); ++i) {
        if (!replies.at(i))
            continue;
        CustomerUserRemoteModel reply = *replies.at(i);
        // An answer without an id would make a known person look new at the next save, so the id
        // that was sent is put back.
        if (!reply.id)
            reply.id = sent.at(i).id;
        reply.tmpId = sent.at(i).tmpId;
        // The base takes the saved state, so the next usersToSend() finds the person unchanged. If
        // the second of three fails, the first and third enter the base here and a retry sends
        // just the second. Testing b.id first keeps two records without ids from being taken for
        // the same person.
        const auto known = std::find_if(self->m_baseUsers.begin(), self->m_baseUsers.end(),
                                        [&](const CustomerUserRemoteModel &b) { return b.id && b.id == reply.id; });
        if (known != self->m_baseUsers.end())
            *known = reply;
        else
            self->m_baseUsers.append(reply);
        for (CustomerUserRemoteModel &user : working)
            if (user.isSamePerson(sent.at(i)))
                user = reply;
    }
    // Has to happen before the failure is thrown on, or the ids just received would be lost.
    self->m_details->setUsers(working);
    if (failure)
        std::rethrow_exception(failure);
}

// Unlocks the form first, so the user can correct and retry, then throws the error again to sort
// it by type. Status -2 leads to the email field and -1 to the company name; another AppException
// shows its own message without a highlight.
void AddEditCustomerWidget::handleSubmitFailure(std::exception_ptr error)
{
    setSaving(false);
    using E = CustomerFormRequirePropertyEnum;
    try {
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        if (failure.statusCode() == -2) {
            setSignalForReq(E::primaryEmail);
            CustomerFormParts::notify(NotificationType::error,
                                      CustomerFormTexts::sentence(Tr::constantEmailAlreadyExists()));
        } else if (failure.statusCode() == -1) {
            setSignalForReq(E::companyName);
            CustomerFormParts::notify(NotificationType::error,
                                      CustomerFormTexts::sentence(Tr::constantCompanyNameAlreadyExists()));
        } else {
            CustomerFormParts::notify(NotificationType::error, failure.message());
        }
        return;
    } catch (...) {
    }
    // Reached for errors that are not an AppException, since that branch returns. These are
    // reported, and the user gets a general message because their text is not meant for the form.
    reportUnexpectedError(error, QStringLiteral("customer_dialog"), QStringLiteral("submit"));
    CustomerFormParts::notify(NotificationType::error, Tr::messageBannerSomethingWentWrong());
}
