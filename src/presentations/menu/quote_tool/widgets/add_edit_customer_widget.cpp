#include "presentations/menu/quote_tool/widgets/add_edit_customer_widget.h"

#include "widgets/base/plain_label.h"
#include "l10n/text_accessors.h"
#include "widgets/base/dialog_completion.h"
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
#include "presentations/root/shell_modal_dialog.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/widget_glow.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/shared/customer_validation_card.h"
#include "widgets/shared/hover_tooltip.h"
#include "functions/failure_reason.h"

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
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCustomerCardMinWidth = 600;
constexpr int kCustomerCardMaxWidth = 1100;
constexpr int kCustomerCardMaxHeight = 760;
// The card's share of the window it opens over.
constexpr double kCustomerCardWindowWidth = 0.975;
constexpr double kCustomerCardWindowHeight = 0.925;
constexpr int kCustomerCardRadius = 18;
constexpr int kCustomerCaptionSize = AppTypeScale::note;
constexpr int kCustomerTrnWidth = 260;
constexpr int kCustomerIndicatorSize = 16;

const QRegularExpression &customerSpaces()
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return spaces;
}

QLabel *customerCaption(const QString &text, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(VDKitPalette::font(kCustomerCaptionSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    return label;
}

bool customerHasScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^(https?|ftps?)://"),
                                           QRegularExpression::CaseInsensitiveOption);
    return scheme.match(text).hasMatch();
}

QString customerActiveName(const QList<CustomerUserRemoteModel> &users)
{
    for (const CustomerUserRemoteModel &user : users)
        if (user.isActive)
            return (user.fname.value_or(QString()).trimmed() + QLatin1Char(' ')
                    + user.lname.value_or(QString()).trimmed())
                .trimmed();
    return QString();
}

bool customerUserChanged(const CustomerUserRemoteModel &a, const CustomerUserRemoteModel &b)
{
    return a.fname != b.fname || a.lname != b.lname || a.email != b.email || a.mobile != b.mobile
           || a.whatsapp != b.whatsapp || a.designation != b.designation || a.isActive != b.isActive;
}
} // namespace

AddEditCustomerWidget::AddEditCustomerWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)), m_customerId(m_params.customerId)
{
    setObjectName(QStringLiteral("addEditCustomer"));
    m_details = new CustomerFormDetails(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("addEditCustomerCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#addEditCustomerCard { background: %1; border-radius: %2px; }")
                              .arg(AppColors::toCss(styles().colors().backgroundColor))
                              .arg(kCustomerCardRadius));
    m_card->setMinimumWidth(kCustomerCardMinWidth);
    m_card->setMaximumSize(kCustomerCardMaxWidth, kCustomerCardMaxHeight);
    outer->addWidget(m_card);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(AppSpacing::panelPadding, AppSpacing::blockGap, AppSpacing::panelPadding,
                               AppSpacing::blockGap);
    column->setSpacing(AppSpacing::groupGap);

    auto *head = new QHBoxLayout;
    m_title = CustomerFormParts::title((isEditMode() ? Tr::constantEdit() : Tr::constantAdd()) + QLatin1Char(' ')
                                           + Tr::constantCustomer(),
                                       "customerDialogTitle", m_card);
    head->addWidget(m_title, 1);
    QPointer<AddEditCustomerWidget> self(this);
    m_closeButton = new ProductActionIconButton(
        styles().icons().close.glyph(), styles().colors().textColor, Tr::buttonTooltipCloseWithEsc(),
        [self] {
            if (self)
                self->close();
        },
        22, m_card);
    m_closeButton->setObjectName(QStringLiteral("customerDialogClose"));
    head->addWidget(m_closeButton);
    column->addLayout(head);
    m_body = new QStackedLayout;
    column->addLayout(m_body, 1);

    m_countryText = new VDTextController(QString(), this);
    m_stateText = new VDTextController(QString(), this);
    m_cityText = new VDTextController(QString(), this);
    m_currencyText = new VDTextController(isEditMode() ? QString() : currencies().first(), this);

    // The customer list of the quote tool, for the selectors that follow a save.
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    if (!manager.customersFuture())
        (void)manager.customers();
    launchDetached(load(), QStringLiteral("customer_dialog"), QStringLiteral("load"));
}

AddEditCustomerWidget::~AddEditCustomerWidget() = default;

QCoro::Task<std::optional<CustomerRemoteModel>> AddEditCustomerWidget::open(QWidget *context, Params params)
{
    auto *content = new AddEditCustomerWidget(std::move(params));
    if (context)
        content->fitToWindow(context->window()->size());
    QPointer<ShellModalDialog> dialog = new ShellModalDialog(content, context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    std::optional<CustomerRemoteModel> result;
    QObject::connect(content, &AddEditCustomerWidget::finished, dialog,
                     [&result, dialog](std::optional<CustomerRemoteModel> saved) {
                         result = std::move(saved);
                         if (dialog)
                             dialog->accept();
                     });
    // The shell's own closing (a press beside the card, Escape) goes through the form's rules.
    dialog->installEventFilter(content);
    co_await openDialogAndWait(dialog);
    co_return result;
}

void AddEditCustomerWidget::fitToWindow(const QSize &window)
{
    const int width = std::clamp(qRound(window.width() * kCustomerCardWindowWidth), kCustomerCardMinWidth,
                                 std::max(kCustomerCardMinWidth, kCustomerCardMaxWidth));
    setFixedSize(width, std::min(qRound(window.height() * kCustomerCardWindowHeight), kCustomerCardMaxHeight));
}

// --- Rules ------------------------------------------------------------------------------------

const QStringList &AddEditCustomerWidget::currencies()
{
    static const QStringList list{QStringLiteral("USD - $"), QStringLiteral("UAE - AED"), QStringLiteral("RMB - ¥"),
                                  QStringLiteral("INR - ₹")};
    return list;
}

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

QString AddEditCustomerWidget::currencyForCountry(const CountryRemoteModel &country)
{
    const VDCurrencyEnum wanted = SettingsController::getCurrencyEnum(country.currency);
    for (const QString &choice : currencies())
        for (const QString &part : choice.split(QLatin1Char('-')))
            if (SettingsController::getCurrencyEnum(part.trimmed()) == wanted)
                return choice;
    return currencies().first();
}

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

bool AddEditCustomerWidget::isWebsiteValid(const QString &website)
{
    const QString sent = websiteToSend(website);
    return sent.isEmpty() || TextConversions::isValidWebsite(sent);
}

QString AddEditCustomerWidget::companyNameTakenText(const QStringList &countries)
{
    if (countries.isEmpty())
        return CustomerFormTexts::sentence(Tr::constantCompanyNameAlreadyExists());
    QStringList quoted;
    for (const QString &country : countries)
        quoted.append(QLatin1Char('"') + country + QLatin1Char('"'));
    return Tr::constantCompanyNameAlreadyExistsInCustom(quoted.join(QStringLiteral(", ")));
}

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
    const bool bothEmpty = billing.isEmpty() && shipping.isEmpty();
    params.baddress = bothEmpty ? params.country : billing;
    params.saddress = bothEmpty ? params.country : shipping;
    params.ship = form.differentAddresses ? QStringLiteral("1") : QStringLiteral("0");
    params.currency = form.currency.trimmed().split(QLatin1Char('-')).last().trimmed();
    params.trn = form.trn.trimmed();
    params.countrycode = form.phoneCode;
    return params;
}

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
    QPointer<AddEditCustomerWidget> self(this);
    showLoading();
    try {
        const QList<CountryRemoteModel> countries = co_await VDCountriesSource::shared().countries();
        if (!self)
            co_return;
        self->m_phoneCodes.clear();
        for (const CountryRemoteModel &country : countries)
            self->m_phoneCodes.append(country.phonecode);
        if (self->isEditMode() && !self->m_prefilled) {
            // The working quote's record when it is this customer's and complete, else our own load.
            std::optional<CustomerDetailsRemoteModel> details;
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
            for (const CustomerUserRemoteModel &user : details->cusUserList)
                self->m_baseUsers.append(user.copy());
        }
    } catch (...) {
        if (self)
            self->showFailed(std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    self->buildForm();
}

void AddEditCustomerWidget::showLoading()
{
    if (m_placeholder) {
        m_body->removeWidget(m_placeholder);
        m_placeholder->deleteLater();
    }
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("customerDialogLoading"));
    auto *grid = new QGridLayout(box);
    grid->setSpacing(AppSpacing::cardPadding);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c) {
            auto *bar = new VDShimmerBox(18, box);
            bar->setFixedHeight(36);
            grid->addWidget(bar, r, c);
        }
    m_placeholder = box;
    m_body->addWidget(box);
    m_body->setCurrentWidget(box);
}

QString AddEditCustomerWidget::failureText(const std::exception_ptr &error)
{
    return FailureReason::textFor(error, Tr::constantSomethingWentWrongPleaseCheckYourInternetConnectionAndRetry());
}

void AddEditCustomerWidget::showFailed(const std::exception_ptr &error)
{
    if (m_placeholder) {
        m_body->removeWidget(m_placeholder);
        m_placeholder->deleteLater();
    }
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
        VDCountriesSource::shared().reload();
        launchDetached(self->load(), QStringLiteral("customer_dialog"), QStringLiteral("retry"));
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_placeholder = box;
    m_body->addWidget(box);
    m_body->setCurrentWidget(box);
}

// --- The form ---------------------------------------------------------------------------------

void AddEditCustomerWidget::buildForm()
{
    if (m_form)
        return;
    QPointer<AddEditCustomerWidget> self(this);
    const CustomerDetailsRemoteModel &stored = m_details->details();
    if (isEditMode()) {
        m_countryText->setText(stored.country.value_or(QString()));
        m_stateText->setText(stored.state.value_or(QString()));
        m_cityText->setText(stored.city.value_or(QString()));
        m_currencyText->setText(prefillCurrency(stored.currency));
        const QString name = stored.companyName.value_or(QString());
        m_allCaps = name.isEmpty() || name == name.toUpper();
    }

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("customerDialogScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, AppSpacing::gap, AppSpacing::gap, AppSpacing::gap);
    column->setSpacing(AppSpacing::cardPadding);

    // Company details.
    column->addWidget(customerCaption(Tr::constantCompanyDetails(), form));
    auto *companyRow = new QHBoxLayout;
    companyRow->setSpacing(AppSpacing::fieldGap);
    m_companyName = CustomerFormParts::textField(Tr::constantCompanyName() + QLatin1Char('*'),
                                                 Tr::constantCompanyName(), 1, "customerCompanyName", form);
    m_companyName->setInputFormatters(
        {[self](const QString &text) { return self && self->m_allCaps ? text.toUpper() : text; }});
    auto *caps = new ProductActionIconButton(
        styles().icons().tickCircle.glyph(), styles().colors().mutedTextColor, Tr::constantCapitalizeAll(),
        [self] {
            if (self)
                self->setCompanyNameAllCaps(!self->m_allCaps);
        },
        18);
    caps->setObjectName(QStringLiteral("customerAllCaps"));
    m_allCapsButton = caps; // placed by refreshIndicators
    m_nameGlow = CustomerFormParts::restingGlow(m_companyName, form);
    companyRow->addWidget(m_nameGlow, 5);
    m_currency = new VDSuggestionTextField(m_currencyText, {}, form);
    m_currency->setObjectName(QStringLiteral("customerCurrency"));
    m_currency->field()->setLabelText(Tr::constantCurrency());
    m_currency->field()->setHintText(Tr::constantCurrency());
    m_currency->field()->setShowClearButton(false);
    QList<VDDropDownTileDataEntity> choices;
    for (const QString &choice : currencies()) {
        VDDropDownTileDataEntity entry;
        entry.title = choice;
        entry.value = choice;
        choices.append(entry);
    }
    m_currency->setSuggestions(choices);
    connect(m_currencyText, &VDTextController::textChanged, this,
            [this](const QString &text) { onCurrencyChanged(text); });
    companyRow->addWidget(m_currency, 2);
    m_trn = CustomerFormParts::textField(Tr::constantTrn(), Tr::constantTrnHint(), 1, "customerTrn", form);
    m_trn->setFixedWidth(kCustomerTrnWidth);
    m_trn->setText(stored.trn.value_or(QString()));
    companyRow->addWidget(m_trn);
    column->addLayout(companyRow);

    // Country, state and city.
    CountryStateCitySelectorWidget::Params picker;
    picker.countryController = m_countryText;
    picker.stateController = m_stateText;
    picker.cityController = m_cityText;
    picker.onInitialCountry = [self](const std::optional<CountryRemoteModel> &country) {
        if (self)
            self->m_selectedCountry = country;
    };
    picker.onCountryChanged = [self](const std::optional<CountryRemoteModel> &country) {
        if (self)
            self->onCountryChanged(country);
    };
    picker.onCountryFocusChanged = [self](bool focused) {
        if (self && !focused)
            self->startCompanyNameCheck();
    };
    picker.onCountryTapped = [self] {
        if (self)
            self->setSignalForReq(std::nullopt);
    };
    m_pickers = new CountryStateCitySelectorWidget(picker, form);
    column->addWidget(m_pickers);

    // Contact details.
    column->addWidget(customerCaption(Tr::constantContactDetails(), form));
    auto *contactRow = new QHBoxLayout;
    contactRow->setSpacing(AppSpacing::fieldGap);
    m_primaryEmail = CustomerFormParts::textField(Tr::constantPrimaryEmail() + QLatin1Char('*'),
                                                  Tr::constantPrimaryEmail(), 1, "customerPrimaryEmail", form);
    m_primaryEmail->setValidator([](const QString &text) -> std::optional<QString> {
        const QString t = text.trimmed();
        if (t.isEmpty() || !MultiEmailsTextFieldController::isEmail(t))
            return CustomerFormTexts::sentence(Tr::constantPleaseProvideTheValidEmailAddress());
        return std::nullopt;
    });
    m_emailGlow = CustomerFormParts::restingGlow(m_primaryEmail, form);
    contactRow->addWidget(m_emailGlow, 1);
    m_website = CustomerFormParts::textField(
        Tr::constantCompanyWebsite(), QString::fromLatin1(CustomerFormTexts::websiteHint), 1, "customerWebsite", form);
    auto *prefix = PlainLabel::make(QString::fromLatin1(CustomerFormTexts::websitePrefix));
    prefix->setContentsMargins(AppSpacing::groupGap, 0, 0, 0);
    prefix->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    m_website->setPrefix(prefix);
    m_website->setInputFormatters({[](const QString &text) {
        return text.startsWith(QLatin1String(CustomerFormTexts::websitePrefix))
                   ? QString(text).remove(QLatin1String(CustomerFormTexts::websitePrefix))
                   : text;
    }});
    m_websiteGlow = CustomerFormParts::restingGlow(m_website, form);
    contactRow->addWidget(m_websiteGlow, 1);
    m_telephone =
        CustomerFormParts::textField(Tr::constantTelephone(), Tr::constantTelephone(), 1, "customerTelephone", form);
    m_telephone->setInputFormatters({[](const QString &text) {
        QString kept;
        for (const QChar c : text)
            if (c.isDigit() || c == QLatin1Char('.'))
                kept.append(c);
        return kept;
    }});
    contactRow->addWidget(m_telephone, 1);
    column->addLayout(contactRow);
    m_secondaryEmails = CustomerFormParts::textField(Tr::constantSecondaryEmail(),
                                                     QString::fromLatin1(CustomerFormTexts::secondaryEmailsHint), 4,
                                                     "customerSecondaryEmails", form);
    m_secondaryEmails->setMinLines(1);
    if (QPlainTextEdit *edit = m_secondaryEmails->textEdit())
        new MultiEmailsTextFieldController(edit->document());
    auto *copy = new ProductActionIconButton(
        styles().icons().copy.glyph(), styles().colors().mutedTextColor, Tr::buttonCopy(),
        [self] {
            if (!self)
                return;
            QString text = self->m_secondaryEmails->text().trimmed();
            text.replace(QLatin1Char(' '), QStringLiteral(", "));
            if (QClipboard *clipboard = QGuiApplication::clipboard()) {
                clipboard->setText(text);
                CustomerFormParts::notify(NotificationType::success, Tr::messageBannerCopied());
            }
        },
        18);
    copy->setObjectName(QStringLiteral("customerCopySecondary"));
    m_secondaryEmails->setSuffix(copy);
    column->addWidget(m_secondaryEmails);

    // Addresses.
    column->addWidget(customerCaption(Tr::constantAddress(), form));
    auto *addressRow = new QHBoxLayout;
    addressRow->setSpacing(AppSpacing::fieldGap);
    m_billing = CustomerFormParts::textField(Tr::constantBillingAddress(), Tr::constantBillingAddress(), 3,
                                             "customerBilling", form);
    m_shipping = CustomerFormParts::textField(Tr::constantShippingAddress(), Tr::constantShippingAddress(), 3,
                                              "customerShipping", form);
    addressRow->addWidget(m_billing, 1);
    addressRow->addWidget(m_shipping, 1);
    column->addLayout(addressRow);
    auto *switchRow = new QHBoxLayout;
    m_different = new CustomSwitchWidget(
        false, 40, [](bool) {}, form);
    m_different->setObjectName(QStringLiteral("customerDifferentAddresses"));
    switchRow->addWidget(m_different);
    auto *switchText = PlainLabel::make(Tr::constantBillingAndShippingAddressIfDifferent(), form);
    switchRow->addWidget(switchText, 1);
    column->addLayout(switchRow);

    // Contact persons.
    CustomerUsersWidget::Params users;
    users.details = m_details;
    users.customerId = m_customerId;
    users.primaryEmail = [self] { return self ? self->m_primaryEmail->text() : QString(); };
    users.secondaryEmails = [self] { return self ? self->m_secondaryEmails->text() : QString(); };
    users.telephone = [self] { return self ? self->m_telephone->text() : QString(); };
    users.selectedCountry = [self] { return self ? self->m_selectedCountry : std::nullopt; };
    users.phoneCodes = m_phoneCodes;
    users.onDeletedOnServer = [self](const QString &id) {
        if (self)
            self->m_deletedOnServer.append(id);
    };
    users.onHighlightTapped = [self] {
        if (self)
            self->setSignalForReq(std::nullopt);
    };
    m_users = new CustomerUsersWidget(users, form);
    column->addWidget(m_users);

    // Buttons.
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_buttons = new QWidget(form);
    auto *buttonRow = new QHBoxLayout(m_buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto *cancel = new VDSecondaryTextButton(Tr::buttonCancel(), m_buttons);
    cancel->setObjectName(QStringLiteral("customerDialogCancel"));
    cancel->setOnPressed([self] {
        if (self)
            self->close();
    });
    buttonRow->addWidget(cancel);
    m_save = new VDPrimaryTextButton(isEditMode() ? Tr::constantSave() : Tr::constantSubmit(), m_buttons);
    m_save->setObjectName(QStringLiteral("customerDialogSubmit"));
    m_save->setOnPressed([self] {
        if (self && !self->m_isLoading)
            launchDetached(self->submit(), QStringLiteral("customer_dialog"), QStringLiteral("submit"));
    });
    buttonRow->addWidget(m_save);
    bottom->addWidget(m_buttons);
    m_progress = new VDCircularProgressIndicator(28, 3, styles().colors().accentColor, form);
    m_progress->hide();
    bottom->addWidget(m_progress);
    column->addLayout(bottom);
    column->addStretch(1);

    m_scroll->setWidget(form);
    // The scroll area fills its widget's background when it takes it: the form shows the card.
    form->setAutoFillBackground(false);
    m_form = m_scroll;
    m_body->addWidget(m_scroll);
    m_body->setCurrentWidget(m_scroll);
    if (m_placeholder) {
        m_body->removeWidget(m_placeholder);
        m_placeholder->deleteLater();
    }

    for (textfields::VDTextField *field : {m_companyName, m_primaryEmail, m_website})
        field->installEventFilter(this);
    connect(m_companyName, &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        if (!focused)
            startCompanyNameCheck();
        refreshIndicators();
    });
    connect(m_primaryEmail, &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        if (!focused)
            startPrimaryEmailCheck();
        refreshIndicators();
    });
    connect(m_secondaryEmails, &VDTextFieldBase::inputFocusChanged, this, [this](bool focused) {
        if (QPlainTextEdit *edit = m_secondaryEmails->textEdit(); focused && edit) {
            QTextCursor cursor = edit->textCursor();
            cursor.clearSelection();
            edit->setTextCursor(cursor);
        }
    });
    prefill();
    onCurrencyChanged(m_currencyText->text());
    refreshIndicators();
}

void AddEditCustomerWidget::prefill()
{
    if (!isEditMode() || m_prefilled) {
        m_prefilled = true;
        return;
    }
    m_prefilled = true;
    const CustomerDetailsRemoteModel &stored = m_details->details();
    m_companyName->setText(stored.companyName.value_or(QString()));
    m_primaryEmail->setText(stored.email.value_or(QString()));
    m_secondaryEmails->setText(prefillSecondaryEmails(stored.email2));
    m_website->setText(stored.website.value_or(QString()).remove(QLatin1String(CustomerFormTexts::websitePrefix)));
    m_telephone->setText(stored.office.value_or(QString()));
    m_billing->setText(stored.billingAddress.value_or(QString()));
    m_shipping->setText(stored.shippingAddress.value_or(QString()));
    m_different->setValue(stored.billingAddress.value_or(QString()).trimmed()
                          != stored.shippingAddress.value_or(QString()).trimmed());
    if (!m_companyName->text().trimmed().isEmpty())
        startCompanyNameCheck();
    if (MultiEmailsTextFieldController::isEmail(m_primaryEmail->text().trimmed()))
        startPrimaryEmailCheck();
}

bool AddEditCustomerWidget::hasRunningCheck() const
{
    return (m_companyNameCheck && !m_companyNameCheck->isFinished())
           || (m_primaryEmailCheck && !m_primaryEmailCheck->isFinished());
}

bool AddEditCustomerWidget::isTrnShown() const
{
    return m_trn && !m_trn->isHidden();
}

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

void AddEditCustomerWidget::onCurrencyChanged(const QString &text)
{
    if (m_trn)
        m_trn->setVisible(showsTrn(text));
}

void AddEditCustomerWidget::setCompanyNameAllCaps(bool on)
{
    m_allCaps = on;
    if (on && m_companyName)
        m_companyName->setText(m_companyName->text().toUpper());
    if (auto *button = qobject_cast<ProductActionIconButton *>(m_allCapsButton))
        button->setActive(on);
}

void AddEditCustomerWidget::onCountryChanged(const std::optional<CountryRemoteModel> &country)
{
    const QString previous = m_selectedCountry ? m_selectedCountry->countryName.trimmed() : QString();
    m_selectedCountry = country;
    if (country)
        m_currencyText->setText(currencyForCountry(*country));
    if (!m_billing)
        return;
    const QString billing = m_billing->text().trimmed();
    if (billing.isEmpty() || billing.toLower() == previous.toLower())
        m_billing->setText(country ? country->countryName.toUpper() : QString());
}

// --- Live checks ------------------------------------------------------------------------------

void AddEditCustomerWidget::startCompanyNameCheck()
{
    const QString name = m_companyName ? m_companyName->text().trimmed() : QString();
    if (name.isEmpty()) {
        m_companyNameCheck.reset();
        refreshIndicators();
        return;
    }
    QuoteToolCheckCustomerCompanyNameValidationParamsModel params{name, m_countryText->text().trimmed(), m_customerId};
    m_companyNameCheck = SharedResult<QuoteToolCompanyNameCheckResult>::start(
        [params]() { return QuoteToolManagerController::instance().checkCustomerCompanyNameValidation(params); });
    QPointer<AddEditCustomerWidget> self(this);
    const auto check = *m_companyNameCheck;
    auto follow = [](QPointer<AddEditCustomerWidget> self,
                     SharedResult<QuoteToolCompanyNameCheckResult> check) -> QCoro::Task<void> {
        try {
            (void)co_await check.wait();
        } catch (...) {
        }
        // Only the latest check is shown.
        if (self && self->m_companyNameCheck == check)
            QTimer::singleShot(0, self.data(), [self] {
                if (self)
                    self->refreshIndicators();
            });
    };
    launchDetached(follow(self, check), QStringLiteral("customer_dialog"), QStringLiteral("name check"));
    refreshIndicators();
}

void AddEditCustomerWidget::startPrimaryEmailCheck()
{
    const QString email = m_primaryEmail ? m_primaryEmail->text().trimmed() : QString();
    if (!MultiEmailsTextFieldController::isEmail(email)) {
        m_primaryEmailCheck.reset();
        refreshIndicators();
        return;
    }
    QuoteToolCheckCustomerPrimaryEmailValidationParamsModel params{email, m_customerId};
    m_primaryEmailCheck = SharedResult<QuoteToolPrimaryEmailCheckResult>::start(
        [params]() { return QuoteToolManagerController::instance().checkCustomerPrimaryEmailValidation(params); });
    QPointer<AddEditCustomerWidget> self(this);
    const auto check = *m_primaryEmailCheck;
    auto follow = [](QPointer<AddEditCustomerWidget> self,
                     SharedResult<QuoteToolPrimaryEmailCheckResult> check) -> QCoro::Task<void> {
        try {
            (void)co_await check.wait();
        } catch (...) {
        }
        if (self && self->m_primaryEmailCheck == check)
            QTimer::singleShot(0, self.data(), [self] {
                if (self)
                    self->refreshIndicators();
            });
    };
    launchDetached(follow(self, check), QStringLiteral("customer_dialog"), QStringLiteral("email check"));
    refreshIndicators();
}

void AddEditCustomerWidget::refreshIndicators()
{
    if (!m_companyName)
        return;
    const AppColors &colors = styles().colors();
    const auto indicator = [&](bool running, std::optional<bool> taken, const QString &tip, QWidget *tipCard,
                               const char *name) -> QWidget * {
        if (running) {
            auto *spinner = new VDCircularProgressIndicator(kCustomerIndicatorSize, 2, colors.accentColor);
            spinner->setObjectName(QLatin1String(name));
            return spinner;
        }
        if (!taken)
            return nullptr;
        auto *label = PlainLabel::make();
        label->setObjectName(QLatin1String(name));
        label->setFont(AppFonts::iconFont(kCustomerIndicatorSize));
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
    if (!m_companyName->inputHasFocus() && m_companyNameCheck) {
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
    m_allCapsButton->setParent(nameBox);
    nameRow->addWidget(m_allCapsButton);
    m_allCapsButton->show();
    if (auto *button = qobject_cast<ProductActionIconButton *>(m_allCapsButton))
        button->setActive(m_allCaps);
    m_nameIndicator = nameSuffix;
    m_companyName->setSuffix(nameBox);

    QWidget *emailSuffix = nullptr;
    if (!m_primaryEmail->inputHasFocus() && m_primaryEmailCheck) {
        const auto &check = *m_primaryEmailCheck;
        if (!check.isFinished()) {
            emailSuffix = indicator(true, std::nullopt, QString(), nullptr, "primaryEmailChecking");
        } else if (const auto result = check.valueIfReady()) {
            const QString tip =
                result->emailExists ? Tr::constantEmailAlreadyExists() : Tr::constantValidEmailAddress();
            emailSuffix = indicator(false, result->emailExists, tip, nullptr, "primaryEmailChecked");
            if (result->emailExists && result->existAccount)
                attachAccountCard(emailSuffix, *result->existAccount, tip);
        }
    }
    m_emailIndicator = emailSuffix;
    m_primaryEmail->setSuffix(emailSuffix);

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
    outline(m_companyName, m_companyNameCheck.has_value(),
            nameResult ? std::optional<bool>(nameResult->exists) : std::nullopt,
            m_companyNameCheck && !m_companyNameCheck->isFinished());
    const auto emailResult = m_primaryEmailCheck ? m_primaryEmailCheck->valueIfReady() : std::nullopt;
    outline(m_primaryEmail, m_primaryEmailCheck.has_value(),
            emailResult ? std::optional<bool>(emailResult->emailExists) : std::nullopt,
            m_primaryEmailCheck && !m_primaryEmailCheck->isFinished());
}

// The taken mark's card: the existing account's details and, for a user who may edit it, its
// edit button. It stays while the pointer is on it and is not closed by a press inside.
void AddEditCustomerWidget::attachAccountCard(QWidget *mark, const CustomerRemoteModel &account, const QString &heading)
{
    QPointer<AddEditCustomerWidget> self(this);
    auto *card = new HoverTooltip(
        mark,
        [self, account, heading](QWidget *parent) -> QWidget * {
            if (!self)
                return nullptr;
            const std::optional<LoginLocalModel> login = AuthController::instance().loginModel();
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
        200, 6);
    card->setInteractive(true);
    card->setObjectName(QStringLiteral("existingAccountCard"));
}

void AddEditCustomerWidget::onEditPressed(const QString &accountId)
{
    if (accountId.isEmpty() || m_isLoading)
        return;
    // This form goes; the account opens in a form of its own, for itself alone.
    auto *shell = qobject_cast<ShellModalDialog *>(window());
    QPointer<QWidget> context = shell ? shell->parentWidget() : parentWidget();
    close();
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
    m_signalForReq = signal;
    if (!m_form)
        return;
    using E = CustomerFormRequirePropertyEnum;
    CustomerFormParts::setGlowing(m_nameGlow, signal == E::companyName, styles().colors().errorColor);
    CustomerFormParts::setGlowing(m_emailGlow, signal == E::primaryEmail, styles().colors().errorColor);
    CustomerFormParts::setGlowing(m_websiteGlow, signal == E::validWebsiteUrl, styles().colors().errorColor);
    m_pickers->setCountryGlow(signal == E::country);
    m_users->setHighlight(signal == E::addUser      ? CustomerUsersWidget::Highlight::addUser
                          : signal == E::activeUser ? CustomerUsersWidget::Highlight::activeUser
                                                    : CustomerUsersWidget::Highlight::none);
    QWidget *target = nullptr;
    switch (signal.value_or(E::companyName)) {
    case E::companyName: target = m_nameGlow; break;
    case E::primaryEmail: target = m_emailGlow; break;
    case E::country: target = m_pickers; break;
    case E::validWebsiteUrl: target = m_websiteGlow; break;
    case E::addUser:
    case E::activeUser: target = m_users; break;
    }
    if (signal && target && m_scroll)
        m_scroll->ensureWidgetVisible(target, 0, m_scroll->viewport()->height() * 3 / 10);
}

void AddEditCustomerWidget::setSaving(bool saving)
{
    m_isLoading = saving;
    if (!m_form)
        return;
    for (textfields::VDTextField *field :
         {m_companyName, m_primaryEmail, m_secondaryEmails, m_website, m_telephone, m_billing, m_shipping, m_trn})
        field->setFieldEnabled(!saving);
    m_currency->setEnabledField(!saving);
    m_pickers->setDisabled(saving);
    m_different->setEnabled(!saving);
    m_closeButton->setEnabled(!saving);
    m_buttons->setVisible(!saving);
    m_progress->setVisible(saving);
}

void AddEditCustomerWidget::close(bool submitted)
{
    if (m_isLoading && !submitted)
        return;
    // Persons deleted on the server stay deleted in the working quote's copy of this customer.
    if (!submitted && !m_deletedOnServer.isEmpty()) {
        QuoteToolController *quote = QuoteToolController::current();
        if (quote && quote->customerDetails() && quote->customerDetails()->customerId == m_customerId) {
            QList<CustomerUserRemoteModel> users = quote->customerDetails()->cusUserList;
            users.removeIf(
                [this](const CustomerUserRemoteModel &u) { return u.id && m_deletedOnServer.contains(*u.id); });
            QuoteToolManagerController::updateUsers(users);
        }
    }
    emit finished(std::nullopt);
}

void AddEditCustomerWidget::keyPressEvent(QKeyEvent *event)
{
    if (CustomerFormParts::isPlainEscape(event)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AddEditCustomerWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The shell's Escape and presses beside the card follow the form's own closing rules.
    if (CustomerFormParts::shellAsksToClose(this, watched, event)) {
        close();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress
        && (watched == m_companyName || watched == m_primaryEmail || watched == m_website))
        setSignalForReq(std::nullopt);
    return QWidget::eventFilter(watched, event);
}

// --- Saving -----------------------------------------------------------------------------------

AddEditCustomerWidget::FormTexts AddEditCustomerWidget::formTexts() const
{
    FormTexts form;
    form.customerId = m_customerId;
    form.partnerId = Session::current().partnerId;
    if (!m_form)
        return form;
    form.companyName = m_companyName->text();
    form.primaryEmail = m_primaryEmail->text();
    form.secondaryEmails = m_secondaryEmails->text();
    form.website = m_website->text();
    form.telephone = m_telephone->text();
    form.country = m_countryText->text();
    form.state = m_stateText->text();
    form.city = m_cityText->text();
    form.billingAddress = m_billing->text();
    form.shippingAddress = m_shipping->text();
    form.differentAddresses = m_different->value();
    form.currency = m_currencyText->text();
    form.trn = m_trn->text();
    form.phoneCode = m_selectedCountry ? m_selectedCountry->phonecode : QString();
    return form;
}

QCoro::Task<void> AddEditCustomerWidget::submit()
{
    if (m_isLoading || !m_form)
        co_return;
    QPointer<AddEditCustomerWidget> self(this);
    using E = CustomerFormRequirePropertyEnum;
    const auto stop = [this](E signal, NotificationType type, const QString &text) {
        setSignalForReq(signal);
        CustomerFormParts::notify(type, CustomerFormTexts::sentence(text));
        setSaving(false);
    };
    setSaving(true);
    try {
        if (m_companyName->text().trimmed().isEmpty()) {
            stop(E::companyName, NotificationType::error, Tr::constantPleaseProvideAValidCompanyName());
            co_return;
        }
        if (m_companyNameCheck) {
            (void)co_await m_companyNameCheck->wait();
            if (!self)
                co_return;
        }
        const QString email = m_primaryEmail->text().trimmed();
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
        if (!isWebsiteValid(m_website->text())) {
            stop(E::validWebsiteUrl, NotificationType::error, Tr::constantPleaseProvideAValidWebsiteLink());
            co_return;
        }
        QList<CustomerUserRemoteModel> users = m_details->users();
        if (users.isEmpty()) {
            stop(E::addUser, NotificationType::info, Tr::constantPleaseAddAtleast1User());
            co_return;
        }
        if (std::none_of(users.cbegin(), users.cend(), [](const CustomerUserRemoteModel &u) { return u.isActive; })) {
            if (users.size() > 1) {
                stop(E::activeUser, NotificationType::info, Tr::constantPleaseMakeAny1UserActive());
                co_return;
            }
            users.first().isActive = true;
            m_details->setUsers(users);
        }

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
        if (self->m_params.customerUserNameController)
            self->m_params.customerUserNameController->setText(customerActiveName(self->m_details->users()));
        // A customer this form added is reported as added, also when a retry finished the save.
        const bool opened = self->m_params.customerId.has_value();
        CustomerFormParts::notify(NotificationType::success,
                                  CustomerFormTexts::sentence(opened ? Tr::constantCustomerUpdatedSuccessfully()
                                                                     : Tr::constantCustomerAddedSuccessfully()));
        if (self->m_params.onDone)
            self->m_params.onDone(saved);
        if (!self)
            co_return;
        emit self->finished(saved);
    } catch (...) {
        if (self)
            self->handleSubmitFailure(std::current_exception());
    }
}

QCoro::Task<void> AddEditCustomerWidget::saveUsers(QString customerId, bool editMode)
{
    QPointer<AddEditCustomerWidget> self(this);
    const QList<CustomerUserRemoteModel> sent = usersToSend(m_details->users(), m_baseUsers, editMode);
    if (sent.isEmpty())
        co_return;
    const QString userId = Session::current().userId;
    // All at once; each answer is read in order.
    std::vector<QCoro::Task<CustomerUserRemoteModel>> requests;
    for (const CustomerUserRemoteModel &user : sent)
        requests.push_back(QuoteToolManagerController::instance().saveCustomerUser({customerId, userId, user}));
    std::exception_ptr failure;
    QList<std::optional<CustomerUserRemoteModel>> replies;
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
        if (!reply.id)
            reply.id = sent.at(i).id;
        reply.tmpId = sent.at(i).tmpId;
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
    self->m_details->setUsers(working);
    if (failure)
        std::rethrow_exception(failure);
}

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
    reportUnexpectedError(error, QStringLiteral("customer_dialog"), QStringLiteral("submit"));
    CustomerFormParts::notify(NotificationType::error, Tr::messageBannerSomethingWentWrong());
}
