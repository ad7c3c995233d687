#include "presentations/menu/quote_tool/widgets/add_edit_from_company_widget.h"

#include "l10n/text_accessors.h"
#include "widgets/base/dialog_completion.h"
#include "constants/app_colors.h"
#include "constants/app_type_scale.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "functions/phone_code_and_number_separator.h"
#include "presentations/menu/quote_tool/widgets/country_state_city_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_form_parts.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "presentations/root/shell_modal_dialog.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/widget_glow.h"
#include "widgets/products/product_action_icon_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kSenderCardMinWidth = 700;
constexpr int kSenderCardMaxWidth = 860;
constexpr int kSenderCardRadius = 18;
constexpr int kSenderTitleSize = AppTypeScale::pageTitle;

// The reason of an AppException, else "Something went wrong" after reporting it.
void senderShowFailure(std::exception_ptr error, const char *context)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        CustomerFormParts::notify(NotificationType::error, failure.message());
        return;
    } catch (...) {
    }
    reportUnexpectedError(error, QStringLiteral("sender_company_dialog"), QLatin1String(context));
    CustomerFormParts::notify(NotificationType::error, Tr::messageBannerSomethingWentWrong());
}
} // namespace

AddEditFromCompanyWidget::AddEditFromCompanyWidget(std::optional<FromCompanyBranchRemoteModel> branch, QWidget *parent)
    : QWidget(parent), m_branch(std::move(branch))
{
    setObjectName(QStringLiteral("addEditFromCompany"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#addEditFromCompany { background: %1; border-radius: %2px; }")
                      .arg(AppColors::toCss(styles().colors().backgroundColor))
                      .arg(kSenderCardRadius));
    setMinimumWidth(kSenderCardMinWidth);
    setMaximumWidth(kSenderCardMaxWidth);
    const FromCompanyBranchRemoteModel stored = m_branch.value_or(FromCompanyBranchRemoteModel{});
    m_countryText = new VDTextController(stored.country.value_or(QString()), this);
    m_stateText = new VDTextController(stored.state.value_or(QString()), this);
    m_cityText = new VDTextController(stored.city.value_or(QString()), this);
    m_telephoneText = new VDTextController(QString(), this);
    m_mobileText = new VDTextController(QString(), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap);
    column->setSpacing(AppSpacing::blockGap);
    auto *head = new QHBoxLayout;
    auto *title = CustomerFormParts::title((isEditMode() ? Tr::constantEdit() : Tr::constantAdd()) + QLatin1Char(' ')
                                               + Tr::constantCompany(),
                                           "senderDialogTitle", this);
    head->addWidget(title, 1);
    QPointer<AddEditFromCompanyWidget> self(this);
    m_closeButton = new ProductActionIconButton(
        styles().icons().close.glyph(), styles().colors().textColor, Tr::buttonTooltipCloseWithEsc(),
        [self] {
            if (self)
                self->close();
        },
        kSenderTitleSize, this);
    head->addWidget(m_closeButton);
    column->addLayout(head);

    const auto glowing = [this](QWidget *child, FromCompanyFormRequirePropertyEnum value) {
        WidgetGlow *glow = CustomerFormParts::restingGlow(child, this);
        m_glows.append({value, glow});
        child->installEventFilter(this);
        return glow;
    };
    auto *first = new QHBoxLayout;
    first->setSpacing(AppSpacing::fieldGap);
    m_companyName = CustomerFormParts::textField(Tr::constantCompanyName() + QLatin1Char('*'),
                                                 Tr::constantCompanyName(), 1, "senderCompanyName", this);
    m_companyName->setText(stored.companyName);
    m_companyName->setValidator([](const QString &text) -> std::optional<QString> {
        return text.trimmed().isEmpty()
                   ? std::optional<QString>(CustomerFormTexts::sentence(Tr::constantPleaseProvideAValidCompanyName()))
                   : std::nullopt;
    });
    first->addWidget(glowing(m_companyName, FromCompanyFormRequirePropertyEnum::companyName), 7);
    m_email =
        CustomerFormParts::textField(Tr::constantEmail() + QLatin1Char('*'),
                                     QString::fromLatin1(CustomerFormTexts::senderEmailHint), 1, "senderEmail", this);
    m_email->setText(stored.email.value_or(QString()));
    m_email->setValidator([](const QString &text) -> std::optional<QString> {
        const QString t = text.trimmed();
        return t.isEmpty() || !MultiEmailsTextFieldController::isEmail(t) ? std::optional<QString>(
                   CustomerFormTexts::sentence(Tr::constantPleaseProvideTheValidEmailAddress()))
                                                                          : std::nullopt;
    });
    first->addWidget(glowing(m_email, FromCompanyFormRequirePropertyEnum::email), 4);
    column->addLayout(first);

    CountryStateCitySelectorWidget::Params picker;
    picker.countryController = m_countryText;
    picker.stateController = m_stateText;
    picker.cityController = m_cityText;
    picker.variant = CountryStateCitySelectorWidget::Variant::sender;
    picker.onCountryChanged = [self](const std::optional<CountryRemoteModel> &country) {
        if (self)
            self->onCountryChanged(country);
    };
    picker.onCountryTapped = [self] {
        if (self)
            self->setSignalForReq(std::nullopt);
    };
    m_pickers = new CountryStateCitySelectorWidget(picker, this);
    column->addWidget(m_pickers);

    auto *phones = new QHBoxLayout;
    phones->setSpacing(AppSpacing::fieldGap);
    const QString required = CustomerFormTexts::sentence(Tr::constantKindlyProvideTheRequiredInformation());
    const auto phoneField = [&](QProperty<QString> *code, VDTextController *text, const QString &label,
                                const char *name) {
        PhonecodeTextfieldParams params;
        params.phoneCode = code;
        params.controller = text;
        params.labelText = label + QLatin1Char('*');
        params.hintText = label;
        params.validator = [required](const QString &t) -> std::optional<QString> {
            return t.trimmed().isEmpty() ? std::optional<QString>(required) : std::nullopt;
        };
        auto *field = new PhonecodeTextfield(params, this);
        field->setObjectName(QLatin1String(name));
        return field;
    };
    m_telephone = phoneField(&m_telephoneCode, m_telephoneText, Tr::constantTelephone(), "senderTelephone");
    m_mobile = phoneField(&m_mobileCode, m_mobileText, Tr::constantMobile(), "senderMobile");
    phones->addWidget(glowing(m_telephone, FromCompanyFormRequirePropertyEnum::telephone), 1);
    phones->addWidget(glowing(m_mobile, FromCompanyFormRequirePropertyEnum::mobile), 1);
    phones->addStretch(1);
    column->addLayout(phones);
    m_address = CustomerFormParts::textField(Tr::constantAddress(), Tr::constantAddress(), 3, "senderAddress", this);
    m_address->setText(stored.address.value_or(QString()));
    column->addWidget(m_address);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_buttons = new QWidget(this);
    auto *buttonRow = new QHBoxLayout(m_buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(AppSpacing::controlPadding);
    auto *cancel = new VDSecondaryTextButton(Tr::buttonCancel(), m_buttons);
    cancel->setObjectName(QStringLiteral("senderDialogCancel"));
    cancel->setOnPressed([self] {
        if (self)
            self->close();
    });
    buttonRow->addWidget(cancel);
    auto *save = new VDPrimaryTextButton(isEditMode() ? Tr::constantSave() : Tr::constantAdd(), m_buttons);
    save->setObjectName(QStringLiteral("senderDialogSave"));
    save->setOnPressed([self] {
        if (self && !self->m_isLoading)
            launchDetached(self->save(), QStringLiteral("sender_company_dialog"), QStringLiteral("save"));
    });
    buttonRow->addWidget(save);
    bottom->addWidget(m_buttons);
    m_progress = new VDCircularProgressIndicator(40, 3, styles().colors().accentColor, this);
    m_progress->hide();
    bottom->addWidget(m_progress);
    column->addLayout(bottom);

    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    if (!manager.fromCompanyFuture())
        (void)manager.fromCompanies();
    if (isEditMode())
        launchDetached(prefillNumbers(), QStringLiteral("sender_company_dialog"), QStringLiteral("numbers"));
}

AddEditFromCompanyWidget::~AddEditFromCompanyWidget() = default;

QCoro::Task<void> AddEditFromCompanyWidget::open(QWidget *context, std::optional<FromCompanyBranchRemoteModel> branch)
{
    auto *content = new AddEditFromCompanyWidget(std::move(branch));
    QPointer<ShellModalDialog> dialog = new ShellModalDialog(content, context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(content, &AddEditFromCompanyWidget::finished, dialog, [dialog] {
        if (dialog)
            dialog->accept();
    });
    dialog->installEventFilter(content);
    co_await openDialogAndWait(dialog);
}

QString AddEditFromCompanyWidget::numberWithCode(const QString &code, const std::optional<CountryRemoteModel> &country,
                                                 const QString &number)
{
    QString prefix = code.trimmed();
    if (prefix.isEmpty() && country)
        prefix = country->phonecode.trimmed();
    return prefix + number.trimmed();
}

QCoro::Task<void> AddEditFromCompanyWidget::prefillNumbers()
{
    QPointer<AddEditFromCompanyWidget> self(this);
    const FromCompanyBranchRemoteModel branch = *m_branch;
    QString telephone = branch.companyTel.value_or(QString());
    QString mobile = branch.mobile.value_or(QString());
    try {
        QList<CountryRemoteModel> countries;
        try {
            countries = co_await VDCountriesSource::shared().countries();
        } catch (...) {
        }
        if (!self)
            co_return;
        QStringList codes;
        for (const CountryRemoteModel &c : std::as_const(countries))
            codes.append(c.phonecode);
        const PhoneCodeAndNumber tel = phoneCodeAndNumberSeparator(branch.companyTel, codes);
        self->m_telephoneCode = tel.phoneCode.value_or(branch.phoneCode.value_or(QString()));
        telephone = tel.number.value_or(QString());
        const PhoneCodeAndNumber mob = phoneCodeAndNumberSeparator(branch.mobile, codes);
        self->m_mobileCode = mob.phoneCode.value_or(branch.phoneCode.value_or(QString()));
        mobile = mob.number.value_or(QString());
        for (const CountryRemoteModel &c : std::as_const(countries))
            if (branch.country && c.countryName == *branch.country) {
                self->m_selectedCountry = c;
                if (self->m_telephoneCode.value().isEmpty())
                    self->m_telephoneCode = c.phonecode;
                if (self->m_mobileCode.value().isEmpty())
                    self->m_mobileCode = c.phonecode;
                break;
            }
    } catch (...) {
        telephone = branch.companyTel.value_or(QString());
        mobile = branch.mobile.value_or(QString());
    }
    if (!self)
        co_return;
    self->m_telephoneText->setText(telephone);
    self->m_mobileText->setText(mobile);
}

void AddEditFromCompanyWidget::onCountryChanged(const std::optional<CountryRemoteModel> &country)
{
    m_selectedCountry = country;
    // The start report of a stored branch keeps the codes read from its numbers.
    if (isEditMode() && !m_startReportSeen && m_branch->country && !m_branch->country->isEmpty()) {
        m_startReportSeen = true;
        return;
    }
    m_startReportSeen = true;
    if (country) {
        m_telephoneCode = country->phonecode;
        m_mobileCode = country->phonecode;
    }
}

FromCompanyBranchParamsModel AddEditFromCompanyWidget::request() const
{
    FromCompanyBranchParamsModel params;
    if (m_branch)
        params.branchCompanyId = m_branch->branchCompanyId;
    params.companyName = m_companyName->text().trimmed();
    params.country = m_countryText->text().trimmed();
    params.iso = m_selectedCountry ? m_selectedCountry->iso2 : QString();
    params.phoneCode = m_selectedCountry ? m_selectedCountry->phonecode : QString();
    params.state = m_stateText->text().trimmed();
    params.city = m_cityText->text().trimmed();
    params.address = m_address->text().trimmed();
    params.email = m_email->text().trimmed();
    params.companyTel = numberWithCode(m_telephoneCode.value(), m_selectedCountry, m_telephoneText->text());
    params.mobile = numberWithCode(m_mobileCode.value(), m_selectedCountry, m_mobileText->text());
    return params;
}

void AddEditFromCompanyWidget::setSignalForReq(std::optional<FromCompanyFormRequirePropertyEnum> signal)
{
    m_signalForReq = signal;
    for (const auto &[value, glow] : std::as_const(m_glows)) {
        CustomerFormParts::setGlowing(glow, signal == value, styles().colors().errorColor);
    }
    m_pickers->setCountryGlow(signal == FromCompanyFormRequirePropertyEnum::country);
}

void AddEditFromCompanyWidget::setSaving(bool saving)
{
    m_isLoading = saving;
    for (textfields::VDTextField *field : {m_companyName, m_email, m_address, m_telephone->field(), m_mobile->field()})
        field->setFieldEnabled(!saving);
    m_pickers->setDisabled(saving);
    m_closeButton->setEnabled(!saving);
    m_buttons->setVisible(!saving);
    m_progress->setVisible(saving);
}

QCoro::Task<void> AddEditFromCompanyWidget::save()
{
    if (m_isLoading)
        co_return;
    QPointer<AddEditFromCompanyWidget> self(this);
    using E = FromCompanyFormRequirePropertyEnum;
    setSaving(true);
    const auto stop = [this](E signal, const QString &text) {
        setSignalForReq(signal);
        CustomerFormParts::notify(NotificationType::error, CustomerFormTexts::sentence(text));
        setSaving(false);
    };
    const QString email = m_email->text().trimmed();
    if (m_companyName->text().trimmed().isEmpty())
        co_return stop(E::companyName, Tr::constantPleaseProvideAValidCompanyName());
    if (email.isEmpty() || !MultiEmailsTextFieldController::isEmail(email))
        co_return stop(E::email, Tr::constantPleaseProvideTheValidEmailAddress());
    if (m_countryText->text().trimmed().isEmpty())
        co_return stop(E::country, Tr::constantPleaseSelectCountry());
    if (m_telephoneText->text().trimmed().isEmpty())
        co_return stop(E::telephone, Tr::constantKindlyProvideTheRequiredInformation());
    if (m_mobileText->text().trimmed().isEmpty())
        co_return stop(E::mobile, Tr::constantKindlyProvideTheRequiredInformation());

    const std::optional<FromCompanyBranchRemoteModel> previous =
        QuoteToolController::current() ? QuoteToolController::current()->fromCompany() : std::nullopt;
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    try {
        co_await manager.saveFromCompany(request());
    } catch (...) {
        if (self) {
            self->setSaving(false);
            senderShowFailure(std::current_exception(), "save");
        }
        co_return;
    }
    if (!self)
        co_return;
    const bool editMode = self->isEditMode();
    // Saved: the dialog closes whatever the reload brings; a failed reload is reported alone.
    CustomerFormParts::notify(NotificationType::success,
                              CustomerFormTexts::sentence(editMode ? Tr::constantCompanyUpdatedSuccessfully()
                                                                   : Tr::constantCompanyAddedSuccessfully()));
    self->m_isLoading = false;
    emit self->finished();
    QPointer<QuoteToolManagerController> owner(&manager);
    manager.clearFromCompanyFuture();
    try {
        const QList<FromCompanyBranchRemoteModel> branches = co_await manager.loadFromCompany();
        if (!owner)
            co_return;
        QuoteToolController *quote = QuoteToolController::current();
        if (editMode && quote && !branches.isEmpty()) {
            std::optional<FromCompanyBranchRemoteModel> same;
            for (const FromCompanyBranchRemoteModel &b : branches)
                if (previous && b.branchCompanyId == previous->branchCompanyId) {
                    same = b;
                    break;
                }
            quote->setFromCompany(same);
        }
    } catch (...) {
        senderShowFailure(std::current_exception(), "reload");
    }
}

void AddEditFromCompanyWidget::close()
{
    if (m_isLoading)
        return;
    emit finished();
}

void AddEditFromCompanyWidget::keyPressEvent(QKeyEvent *event)
{
    if (CustomerFormParts::isPlainEscape(event)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AddEditFromCompanyWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (CustomerFormParts::shellAsksToClose(this, watched, event)) {
        close();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress)
        for (const auto &[value, glow] : std::as_const(m_glows))
            if (glow->isAncestorOf(qobject_cast<QWidget *>(watched)))
                setSignalForReq(std::nullopt);
    return QWidget::eventFilter(watched, event);
}
