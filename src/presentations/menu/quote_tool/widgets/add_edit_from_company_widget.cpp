/*
 * Builds a dialog card for adding or editing a sender company branch and sends it to the quote
 * tool manager. The plain texts live in a form model, the place texts in three text controllers
 * shared with the pickers, and the two numbers with their codes in the form view; request()
 * gathers all three sources. In edit mode a detached task splits the stored numbers once the
 * country list has arrived. save() checks the fields, sends the request, announces the end through
 * finished and only then reloads the branches, so its last part can outlive the card.
 */
#include "presentations/menu/quote_tool/widgets/add_edit_from_company_widget.h"

#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"

#include "functions/failure_notification.h"
#include "l10n/text_accessors.h"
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
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/form/vd_form_model.h"
#include "widgets/base/form/vd_form_view.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/shared/card_ground.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kSenderTitleSize = AppTypeScale::pageTitle;

// The form's fields, by the names the tests and styles know them by.
const QString kSenderNameKey = QStringLiteral("senderCompanyName");
const QString kSenderEmailKey = QStringLiteral("senderEmail");
const QString kSenderPickersKey = QStringLiteral("senderPickers");
const QString kSenderTelephoneKey = QStringLiteral("senderTelephone");
const QString kSenderMobileKey = QStringLiteral("senderMobile");
const QString kSenderAddressKey = QStringLiteral("senderAddress");
// The fields a failed check points at, by the check.
const QList<QPair<FromCompanyFormRequirePropertyEnum, QString>> kSenderGlows{
    {FromCompanyFormRequirePropertyEnum::companyName, kSenderNameKey},
    {FromCompanyFormRequirePropertyEnum::email, kSenderEmailKey},
    {FromCompanyFormRequirePropertyEnum::telephone, kSenderTelephoneKey},
    {FromCompanyFormRequirePropertyEnum::mobile, kSenderMobileKey}};

// A required number with its dialling code.
VDFormField senderPhone(const QString &key, QString (*label)())
{
    // The label comes in as a function and is used twice: wrapped as required for the field's
    // label, and plain as the last argument.
    VDFormField field =
        CustomerFormParts::formField(key, VDFormFieldKind::phone, CustomerFormParts::requiredLabel(label), label);
    // Built once with the field and captured by value, so the rule depends on nothing that could
    // be gone when it runs.
    const QString message = CustomerFormTexts::sentence(Tr::constantKindlyProvideTheRequiredInformation());
    field.rule = [message](const QVariant &value) -> std::optional<QString> {
        return value.toString().trimmed().isEmpty() ? std::optional<QString>(message) : std::nullopt;
    };
    return field;
}

} // namespace

// Without a branch the card starts empty and works as an add form; with one it edits that branch.
// The order matters: the text controllers and the loaded model must exist before the view is
// built, and the view before event filters, locking and phone codes can be applied to it.
AddEditFromCompanyWidget::AddEditFromCompanyWidget(std::optional<FromCompanyBranchRemoteModel> branch, QWidget *parent)
    : ShellFormCard(parent), m_branch(std::move(branch))
{
    CardGround::apply(this, QStringLiteral("addEditFromCompany"), QuoteToolCustomerStyle::defaults().senderCardRadius);
    setMinimumWidth(QuoteToolCustomerStyle::defaults().senderCardMinWidth);
    setMaximumWidth(QuoteToolCustomerStyle::defaults().senderCardMaxWidth);
    // An empty record stands in when adding, so one path fills the fields in both modes and the
    // missing values become empty texts.
    const FromCompanyBranchRemoteModel stored = m_branch.value_or(FromCompanyBranchRemoteModel{});
    m_countryText = new VDTextController(stored.country.value_or(QString()), this);
    m_stateText = new VDTextController(stored.state.value_or(QString()), this);
    m_cityText = new VDTextController(stored.city.value_or(QString()), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap);
    column->setSpacing(AppSpacing::blockGap);
    const CustomerFormParts::Heading head = CustomerFormParts::heading(
        (isEditMode() ? Tr::constantEdit() : Tr::constantAdd()) + QLatin1Char(' ') + Tr::constantCompany(),
        "senderDialogTitle", kSenderTitleSize, [this] { close(); }, this);
    column->addLayout(head.row);

    m_model = new VDFormModel(this);
    m_model->load({{kSenderNameKey, stored.companyName},
                   {kSenderEmailKey, stored.email.value_or(QString())},
                   {kSenderAddressKey, stored.address.value_or(QString())}});
    m_view = new VDFormView(fieldSet(), m_model, this, VDFormStyle::card());
    m_view->setEditing(true);
    // Watches the editors that can glow, so that a press on one clears the mark; eventFilter()
    // walks the same list.
    for (const auto &[value, key] : kSenderGlows)
        m_view->editor(key)->installEventFilter(this);
    lockWhileSaving(m_view, head.close);
    column->addWidget(m_view);
    column->addWidget(makeButtons());

    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    // Requests the branches only when the manager holds no future for them yet; the result is not
    // used here.
    if (!manager.fromCompanyFuture())
        (void)manager.fromCompanies();
    // A constructor cannot await, so the splitting of the numbers runs on its own and the number
    // fields are filled after the card has been built.
    if (isEditMode())
        launchDetached(prefillNumbers(), QStringLiteral("sender_company_dialog"), QStringLiteral("numbers"));
    else
        m_view->setPhoneCodes({}); // a new company's numbers are typed, never split
}

// Describes the fields and their layout for the view. The rules for name and e-mail test the same
// conditions as save(), so a change to one belongs in the other as well.
VDFormFieldSet AddEditFromCompanyWidget::fieldSet()
{
    VDFormField name = CustomerFormParts::formField(kSenderNameKey, VDFormFieldKind::text,
                                                    CustomerFormParts::requiredLabel(&Tr::constantCompanyName),
                                                    &Tr::constantCompanyName);
    // Tests the trimmed text, so a name of three spaces counts as missing.
    name.rule = [](const QVariant &value) -> std::optional<QString> {
        return value.toString().trimmed().isEmpty()
                   ? std::optional<QString>(CustomerFormTexts::sentence(Tr::constantPleaseProvideAValidCompanyName()))
                   : std::nullopt;
    };
    // Weighs 7 against the e-mail's 4, which gives the name the larger share of the row they sit
    // in.
    name.style.stretch = 7;
    VDFormField email = CustomerFormParts::formField(
        kSenderEmailKey, VDFormFieldKind::text, CustomerFormParts::requiredLabel(&Tr::constantEmail),
        [] { return QString::fromLatin1(CustomerFormTexts::senderEmailHint); });
    // Empty and malformed addresses give the same message; surrounding spaces are ignored, as they
    // are when the request is built.
    email.rule = [](const QVariant &value) -> std::optional<QString> {
        const QString t = value.toString().trimmed();
        return t.isEmpty() || !MultiEmailsTextFieldController::isEmail(t) ? std::optional<QString>(
                   CustomerFormTexts::sentence(Tr::constantPleaseProvideTheValidEmailAddress()))
                                                                          : std::nullopt;
    };
    email.style.stretch = 4;
    VDFormField pickers;
    pickers.key = kSenderPickersKey;
    pickers.kind = VDFormFieldKind::widget;
    // The view calls this when it needs the widget. The pickers keep their texts in the
    // controllers rather than in the form model, which is why save() and request() read them from
    // there.
    pickers.make = [this](VDFormWidgetEditor &, QWidget *parent) { return makePickers(parent); };
    VDFormField telephone = senderPhone(kSenderTelephoneKey, &Tr::constantTelephone);
    VDFormField mobile = senderPhone(kSenderMobileKey, &Tr::constantMobile);
    VDFormField address = CustomerFormParts::formField(kSenderAddressKey, VDFormFieldKind::multiLine,
                                                       &Tr::constantAddress, &Tr::constantAddress);
    address.style.lines = 3;
    address.style.minLines = 3;
    // Has to happen before the sections are put together, because they take copies of the fields
    // and would miss a later change.
    for (VDFormField *glowing : {&name, &email, &telephone, &mobile})
        glowing->style.glows = true;
    // The name and e-mail over the pickers; the two numbers in two thirds of a row; the address.
    name.style.sectionColumns = 2;
    pickers.style.wide = true;
    telephone.style.sectionColumns = 2;
    telephone.style.sectionSpare = 1;
    address.style.sectionColumns = 1;
    VDFormFieldSet set;
    set.sections = {VDFormSection{{}, {name, email, pickers}}, VDFormSection{{}, {telephone, mobile}},
                    VDFormSection{{}, {address}}};
    return set;
}

// Hands the card's own three controllers to the pickers, so that the stored place shows at once
// and a choice can be read back without asking the widget. Tapping the country clears the current
// mark, as a press does for the other fields.
QWidget *AddEditFromCompanyWidget::makePickers(QWidget *parent)
{
    CountryStateCitySelectorWidget::Params picker;
    picker.countryController = m_countryText;
    picker.stateController = m_stateText;
    picker.cityController = m_cityText;
    picker.variant = CountryStateCitySelectorWidget::Variant::sender;
    picker.onCountryChanged = [this](const std::optional<CountryRemoteModel> &country) { onCountryChanged(country); };
    picker.onCountryTapped = [this] { setSignalForReq(std::nullopt); };
    return ShellFormCard::makePickers(parent, std::move(picker));
}

QWidget *AddEditFromCompanyWidget::makeButtons()
{
    const QuoteToolCustomerStyle &style = QuoteToolCustomerStyle::defaults();
    // The action returns the save() task itself, and the place names given with it are the same
    // ones save() uses in its failure reports.
    return makeSaveRow(
               this, QStringLiteral("senderDialogCancel"),
               {isEditMode() ? Tr::constantSave() : Tr::constantAdd(), [this] { return save(); },
                QStringLiteral("senderDialogSave"), QStringLiteral("sender_company_dialog"), QStringLiteral("save")},
               {AppSpacing::blockGap, AppSpacing::controlPadding, style.senderProgressSize, style.senderProgressStroke})
        .row;
}

textfields::VDTextField *AddEditFromCompanyWidget::companyNameField() const
{
    return m_view->editorAs<textfields::VDTextField>(kSenderNameKey);
}

textfields::VDTextField *AddEditFromCompanyWidget::emailField() const
{
    return m_view->editorAs<textfields::VDTextField>(kSenderEmailKey);
}

textfields::VDTextField *AddEditFromCompanyWidget::addressField() const
{
    return m_view->editorAs<textfields::VDTextField>(kSenderAddressKey);
}

PhonecodeTextfield *AddEditFromCompanyWidget::telephoneField() const
{
    return m_view->editorAs<PhonecodeTextfield>(kSenderTelephoneKey);
}

PhonecodeTextfield *AddEditFromCompanyWidget::mobileField() const
{
    return m_view->editorAs<PhonecodeTextfield>(kSenderMobileKey);
}

// The code shown in the field, which can differ from that of the selected country;
// numberWithCode() falls back to the country only when this is empty.
QString AddEditFromCompanyWidget::telephoneCode() const
{
    return m_view->phoneCode(kSenderTelephoneKey);
}

QString AddEditFromCompanyWidget::mobileCode() const
{
    return m_view->phoneCode(kSenderMobileKey);
}

AddEditFromCompanyWidget::~AddEditFromCompanyWidget() = default;

// Resumes when the dialog has ended and returns no result, so a caller cannot tell a save from a
// cancel here; finished is emitted for both.
QCoro::Task<void> AddEditFromCompanyWidget::open(QWidget *context, std::optional<FromCompanyBranchRemoteModel> branch)
{
    auto *content = new AddEditFromCompanyWidget(std::move(branch));
    QObject::connect(content, &AddEditFromCompanyWidget::finished, content, &AddEditFromCompanyWidget::acceptDialog);
    co_await showInDialog(content, context);
}

// Joins code and number without a separator, trimming only the outer ends. Code " +49 " with
// number "301234" gives "+49301234"; an empty code with a country whose code is "49" gives
// "49301234"; with neither, the number stands alone.
QString AddEditFromCompanyWidget::numberWithCode(const QString &code, const std::optional<CountryRemoteModel> &country,
                                                 const QString &number)
{
    QString prefix = code.trimmed();
    if (prefix.isEmpty() && country)
        prefix = country->phonecode.trimmed();
    return prefix + number.trimmed();
}

// Splits the stored numbers into code and number. Runs only in edit mode, so m_branch has a value
// when it is dereferenced.
QCoro::Task<void> AddEditFromCompanyWidget::prefillNumbers()
{
    // The card may be closed while the countries load. After the await, members are reached only
    // through this pointer, and the branch is a copy for the same reason.
    QPointer<AddEditFromCompanyWidget> self(this);
    const FromCompanyBranchRemoteModel branch = *m_branch;
    QString telephone = branch.companyTel.value_or(QString());
    QString mobile = branch.mobile.value_or(QString());
    QString telephoneCode = m_view->phoneCode(kSenderTelephoneKey);
    QString mobileCode = m_view->phoneCode(kSenderMobileKey);
    try {
        // A failed load is swallowed and leaves the list empty: the numbers are then separated
        // without known codes, and no country is matched.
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
        // The code is chosen in steps: the one found in the number itself, then the branch's
        // stored code, and further down the code of the stored country. A number found to carry
        // "+44" keeps it even when the branch's country has "+49".
        const PhoneCodeAndNumber tel = phoneCodeAndNumberSeparator(branch.companyTel, codes);
        telephoneCode = tel.phoneCode.value_or(branch.phoneCode.value_or(QString()));
        telephone = tel.number.value_or(QString());
        const PhoneCodeAndNumber mob = phoneCodeAndNumberSeparator(branch.mobile, codes);
        mobileCode = mob.phoneCode.value_or(branch.phoneCode.value_or(QString()));
        mobile = mob.number.value_or(QString());
        // The match is by exact name and stops at the first hit. It also sets the selected
        // country, from which request() takes the iso and phone code.
        for (const CountryRemoteModel &c : std::as_const(countries))
            if (branch.country && c.countryName == *branch.country) {
                self->m_selectedCountry = c;
                if (telephoneCode.isEmpty())
                    telephoneCode = c.phonecode;
                if (mobileCode.isEmpty())
                    mobileCode = c.phonecode;
                break;
            }
    } catch (...) {
        // Should the separation throw, both numbers go into the fields whole, as they were stored.
        telephone = branch.companyTel.value_or(QString());
        mobile = branch.mobile.value_or(QString());
    }
    if (!self)
        co_return;
    self->m_view->setPhoneParts(kSenderTelephoneKey, telephoneCode, telephone);
    self->m_view->setPhoneParts(kSenderMobileKey, mobileCode, mobile);
}

// Takes over the country in every case, even when the codes are left alone, because request()
// needs it for iso and phone code. Apart from the first report described below, a new country
// replaces the code of both numbers and keeps their digits.
void AddEditFromCompanyWidget::onCountryChanged(const std::optional<CountryRemoteModel> &country)
{
    m_selectedCountry = country;
    // The start report of a stored branch keeps the codes read from its numbers.
    if (isEditMode() && !m_startReportSeen && m_branch->country && !m_branch->country->isEmpty()) {
        m_startReportSeen = true;
        return;
    }
    m_startReportSeen = true;
    // A cleared country leaves the codes in the fields as they are.
    if (country) {
        m_view->setPhoneParts(kSenderTelephoneKey, country->phonecode, m_view->phoneNumber(kSenderTelephoneKey));
        m_view->setPhoneParts(kSenderMobileKey, country->phonecode, m_view->phoneNumber(kSenderMobileKey));
    }
}

// Collects the form as it stands, trimmed. The branch id is set only when a branch was given,
// which is what tells an update from a new company in the request.
FromCompanyBranchParamsModel AddEditFromCompanyWidget::request() const
{
    FromCompanyBranchParamsModel params;
    if (m_branch)
        params.branchCompanyId = m_branch->branchCompanyId;
    params.companyName = m_model->text(kSenderNameKey).trimmed();
    params.country = m_countryText->text().trimmed();
    // Iso and phone code come from the selected country alone, not from the country text or the
    // codes in the number fields; without a selected country both are empty.
    params.iso = m_selectedCountry ? m_selectedCountry->iso2 : QString();
    params.phoneCode = m_selectedCountry ? m_selectedCountry->phonecode : QString();
    params.state = m_stateText->text().trimmed();
    params.city = m_cityText->text().trimmed();
    params.address = m_model->text(kSenderAddressKey).trimmed();
    params.email = m_model->text(kSenderEmailKey).trimmed();
    params.companyTel = numberWithCode(telephoneCode(), m_selectedCountry, m_view->phoneNumber(kSenderTelephoneKey));
    params.mobile = numberWithCode(mobileCode(), m_selectedCountry, m_view->phoneNumber(kSenderMobileKey));
    return params;
}

// Marks one field and clears the others in the same pass. With no signal the comparison fails for
// every field, so the call removes all marks. The country is handled apart because it glows inside
// the pickers and has no editor of its own in the list.
void AddEditFromCompanyWidget::setSignalForReq(std::optional<FromCompanyFormRequirePropertyEnum> signal)
{
    m_signalForReq = signal;
    for (const auto &[value, key] : kSenderGlows)
        m_view->setHighlighted(key, signal == value);
    pickers()->setCountryGlow(signal == FromCompanyFormRequirePropertyEnum::country);
}

QCoro::Task<void> AddEditFromCompanyWidget::save()
{
    // A second press while a save is running does nothing, so the same company is not sent twice.
    if (isSaving())
        co_return;
    QPointer<AddEditFromCompanyWidget> self(this);
    using E = FromCompanyFormRequirePropertyEnum;
    setSaving(true);
    // Ends a failed check: marks the field, shows the text and releases the card. Capturing the
    // bare this is sound because all checks run before the first await.
    const auto stop = [this](E signal, const QString &text) {
        setSignalForReq(signal);
        CustomerFormParts::notify(NotificationType::error, CustomerFormTexts::sentence(text));
        setSaving(false);
    };
    const QString email = m_model->text(kSenderEmailKey).trimmed();
    // The checks go from top to bottom and the first failure ends the save. With both name and
    // e-mail empty, only the name is marked and reported.
    if (m_model->text(kSenderNameKey).trimmed().isEmpty())
        co_return stop(E::companyName, Tr::constantPleaseProvideAValidCompanyName());
    if (email.isEmpty() || !MultiEmailsTextFieldController::isEmail(email))
        co_return stop(E::email, Tr::constantPleaseProvideTheValidEmailAddress());
    if (m_countryText->text().trimmed().isEmpty())
        co_return stop(E::country, Tr::constantPleaseSelectCountry());
    if (m_view->phoneNumber(kSenderTelephoneKey).trimmed().isEmpty())
        co_return stop(E::telephone, Tr::constantKindlyProvideTheRequiredInformation());
    if (m_view->phoneNumber(kSenderMobileKey).trimmed().isEmpty())
        co_return stop(E::mobile, Tr::constantKindlyProvideTheRequiredInformation());

    // Read before the await, so it is the branch the quote held when the save began, whatever
    // changes in the meantime.
    const std::optional<FromCompanyBranchRemoteModel> previous =
        QuoteToolController::current() ? QuoteToolController::current()->fromCompany() : std::nullopt;
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    // The reload goes on after the card is gone, so the manager is watched separately from it.
    QPointer<QuoteToolManagerController> owner(&manager);
    try {
        co_await manager.saveFromCompany(request());
    } catch (...) {
        // A failure is shown only while the card still exists; the form is released with its
        // contents, ready for another try.
        if (self) {
            self->setSaving(false);
            showFailureNotification(std::current_exception(), QStringLiteral("sender_company_dialog"),
                                    QStringLiteral("save"));
        }
        co_return;
    }
    if (!self)
        co_return;
    // Copied now because the card may be gone once finished has been emitted; from there on only
    // locals are used.
    const bool editMode = self->isEditMode();
    // Saved: the dialog closes whatever the reload brings; a failed reload is reported alone.
    CustomerFormParts::notify(NotificationType::success,
                              CustomerFormTexts::sentence(editMode ? Tr::constantCompanyUpdatedSuccessfully()
                                                                   : Tr::constantCompanyAddedSuccessfully()));
    self->endSavingLocked();
    emit self->finished();
    if (!owner)
        co_return;
    // Drops the branches kept from before the save, so that the list is loaded anew with the
    // change in it.
    manager.clearFromCompanyFuture();
    try {
        const QList<FromCompanyBranchRemoteModel> branches = co_await manager.loadFromCompany();
        if (!owner)
            co_return;
        // Asked for again after the await, since the current quote may have changed or ended
        // during the reload.
        QuoteToolController *quote = QuoteToolController::current();
        // Only an edit touches the quote; adding a company leaves its sender as it was, and so
        // does an empty list.
        if (editMode && quote && !branches.isEmpty()) {
            std::optional<FromCompanyBranchRemoteModel> same;
            // Finds the quote's earlier branch by id, so that the quote gets its reloaded values.
            // If the quote had branch 7 and branch 9 was edited, it gets branch 7 again; if the id
            // is no longer listed, or there was none, the quote's sender is cleared.
            for (const FromCompanyBranchRemoteModel &b : branches)
                if (previous && b.branchCompanyId == previous->branchCompanyId) {
                    same = b;
                    break;
                }
            quote->setFromCompany(same);
        }
    } catch (...) {
        showFailureNotification(std::current_exception(), QStringLiteral("sender_company_dialog"),
                                QStringLiteral("reload"));
    }
}

// Ignored while a save is running, so the card stays until the outcome is known; save() emits
// finished itself on success.
void AddEditFromCompanyWidget::close()
{
    if (isSaving())
        return;
    emit finished();
}

// Clears the mark on a press and passes the event on to the base card, so the press still reaches
// the field.
bool AddEditFromCompanyWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        for (const auto &[value, key] : kSenderGlows)
            if (watched == m_view->editor(key))
                setSignalForReq(std::nullopt);
    return ShellFormCard::eventFilter(watched, event);
}
