/*
 * Shows a modal form for one contact person and hands the finished record back through a
 * coroutine. openForWorkingQuote loads the countries, derives the form's parameters from the
 * working quote's customer and awaits open, which puts the widget into a dialog and waits for it
 * to end. Inside the widget, Cancel, the close button, Escape and a successful save all end in the
 * finished signal, with no record for the first three. Both dialling codes live in the widget's
 * own properties, which the phone fields are given by address and save reads back. A saved record
 * reaches the quote through applyToList and updateUsers, after a check that the quote still has
 * the same customer.
 */
#include "presentations/menu/quote_tool/widgets/add_edit_customer_user_widget.h"

#include "l10n/caption_word_order.h"
#include "presentations/menu/quote_tool/widgets/customer_form_parts.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_customer_style.h"
#include "widgets/products/product_action_icon_button.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/general/notification_model.h"
#include "functions/phone_code_and_number_separator.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/shared/card_ground.h"
#include "widgets/shared/dialog_actions.h"

#include <QCoroSignal>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Takes the text by value, so the caller's string stays as it was. Spaces are kept: "+49 30-12"
// becomes "49 3012".
QString userDialogSanitized(QString text)
{
    return text.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
}

textfields::VDTextField *userDialogField(const QString &label, const QString &hint, QWidget *parent)
{
    auto *field = new textfields::VDTextField(1, parent);
    field->setLabelText(label);
    field->setHintText(hint);
    field->setShowClearButton(false);
    return field;
}

void userDialogError(const QString &text)
{
    showNotification(NotificationModel(NotificationType::error, {.body = text}));
}

// Used by both the name field's validator and save, so the field and the notification word the
// failure alike.
QString userDialogNameMessage()
{
    return Tr::constantPleaseProvideTheValidName();
}

QString userDialogEmailMessage()
{
    return Tr::constantPleaseProvideTheValidEmailAddress();
}
} // namespace

AddEditCustomerUserWidget::AddEditCustomerUserWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params))
{
    // isEdit reads m_params, which the initialiser list has already filled; the title, the
    // prefilled values and the save button's words depend on it.
    CardGround::apply(this, QStringLiteral("addEditCustomerUser"), QuoteToolCustomerStyle::defaults().userDialogRadius);
    setFixedWidth(QuoteToolCustomerStyle::defaults().userDialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::panelPadding, AppSpacing::blockGap, AppSpacing::panelPadding,
                               AppSpacing::blockGap);
    column->setSpacing(AppSpacing::cardPadding);

    const QString title = (isEdit() ? Tr::constantUpdate() : Tr::constantAdd()) + QLatin1Char(' ') + Tr::constantUser();
    const CustomerFormParts::Heading head = CustomerFormParts::heading(
        title, "userDialogTitle", QuoteToolCustomerStyle::defaults().dialogCloseGlyph,
        [this] { emit finished(std::nullopt); }, this);
    head.close->setObjectName(QStringLiteral("userDialogClose"));
    column->addLayout(head.row);

    const QString nameLabel = CaptionWordOrder::required(Tr::constantName());
    m_name = userDialogField(nameLabel, Tr::constantEnterYourFullName() + QStringLiteral("..."), this);
    // The same limit as in save: after trimming, one character fails and two pass. A change here
    // has to be made there too, as save tests the text itself and does not ask the validator.
    m_name->setValidator([](const QString &text) -> std::optional<QString> {
        return text.trimmed().size() < 2 ? std::optional<QString>(userDialogNameMessage()) : std::nullopt;
    });
    column->addWidget(m_name);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(AppSpacing::cardPadding);
    grid->setVerticalSpacing(AppSpacing::cardPadding);
    const QString email = Tr::constantEmail();
    m_email = userDialogField(CaptionWordOrder::required(email), email, this);
    m_email->setValidator([](const QString &text) -> std::optional<QString> {
        const QString t = text.trimmed();
        return t.isEmpty() || !MultiEmailsTextFieldController::isEmail(t)
                   ? std::optional<QString>(userDialogEmailMessage())
                   : std::nullopt;
    });
    const QString designation = Tr::constantDesignation();
    m_designation = userDialogField(designation, designation, this);
    grid->addWidget(m_email, 0, 0);
    grid->addWidget(m_designation, 0, 1);

    // Has to come before the two addWidget calls below, because it creates m_whatsapp and
    // m_mobile.
    buildPhoneFields();
    grid->addWidget(m_whatsapp, 1, 0);
    grid->addWidget(m_mobile, 1, 1);
    column->addLayout(grid);

    // Needs the name, e-mail and designation fields to exist; the phone fields got their values in
    // buildPhoneFields.
    fillFromUser();

    column->addLayout(buttonsRow(title));
    // The zero timer puts the focus off until control is back in the event loop, after this
    // constructor has returned. With m_name as the context, the call is dropped if the field is
    // destroyed first.
    QTimer::singleShot(0, m_name, &VDTextFieldBase::focusInput);
}

// WhatsApp and mobile, each a dialling code and a number. Codes and numbers: a new person starts
// with the country's code and the customer's number.
void AddEditCustomerUserWidget::buildPhoneFields()
{
    const std::optional<QString> countryCode =
        m_params.country ? std::optional<QString>(m_params.country->phonecode) : std::nullopt;
    // Without a country there is no code to cut off, so numberFromTelephone gives none and both
    // numbers start empty even when the customer has a telephone.
    const QString customerNumber = numberFromTelephone(countryCode, m_params.office).value_or(QString());
    QString whatsappNumber = customerNumber;
    QString mobileNumber = customerNumber;
    m_whatsappCode = countryCode.value_or(QString());
    m_mobileCode = countryCode.value_or(QString());
    if (m_params.user) {
        // Overwrites the defaults with a stored number, piece by piece. An empty stored value
        // returns early and leaves the country's code and the customer's number in place; a text
        // without a recognised code keeps the country's code, and one without a separate number is
        // shown whole.
        const auto split = [&](const std::optional<QString> &stored, QProperty<QString> &code, QString &number) {
            const QString trimmed = stored.value_or(QString()).trimmed();
            if (trimmed.isEmpty())
                return;
            const PhoneCodeAndNumber parts = phoneCodeAndNumberSeparator(trimmed, m_params.phoneCodes);
            if (parts.phoneCode)
                code = *parts.phoneCode;
            number = parts.number.value_or(trimmed);
        };
        split(m_params.user->whatsapp, m_whatsappCode, whatsappNumber);
        split(m_params.user->mobile, m_mobileCode, mobileNumber);
    }
    m_whatsappNumber = new VDTextController(whatsappNumber, this);
    m_mobileNumber = new VDTextController(mobileNumber, this);
    PhonecodeTextfieldParams whatsapp;
    // The field gets the address of the member, not a copy of the code, so save can take the
    // current code from m_whatsappCode.
    whatsapp.phoneCode = &m_whatsappCode;
    whatsapp.controller = m_whatsappNumber;
    whatsapp.country = m_params.country;
    whatsapp.hintText = QStringLiteral("WhatsApp");
    whatsapp.labelText = QStringLiteral("WhatsApp");
    m_whatsapp = new PhonecodeTextfield(whatsapp, this);
    m_whatsapp->setObjectName(QStringLiteral("userWhatsapp"));
    // Copied for the shared country. Code, controller and captions must all be replaced below, or
    // both fields would work on the WhatsApp values.
    PhonecodeTextfieldParams mobile = whatsapp;
    mobile.phoneCode = &m_mobileCode;
    mobile.controller = m_mobileNumber;
    mobile.hintText = Tr::constantMobile();
    mobile.labelText = mobile.hintText;
    m_mobile = new PhonecodeTextfield(mobile, this);
    m_mobile->setObjectName(QStringLiteral("userMobile"));
}

// The person's name, e-mail and designation as stored; a new person's e-mail as given.
void AddEditCustomerUserWidget::fillFromUser()
{
    if (m_params.user) {
        // The outer trim removes the joining space when one half is missing: "Anna" without a last
        // name gives "Anna", not "Anna ".
        m_name->setText((m_params.user->fname.value_or(QString()).trimmed() + QLatin1Char(' ')
                         + m_params.user->lname.value_or(QString()).trimmed())
                            .trimmed());
        // The customer's e-mail steps in only when the person has none stored; a stored empty
        // string counts as a value and is shown empty.
        m_email->setText(m_params.user->email.value_or(m_params.email.value_or(QString())));
        m_designation->setText(m_params.user->designation.value_or(QString()));
    } else {
        m_email->setText(m_params.email.value_or(QString()));
    }
}

// Cancel, and the save under the title's words.
QHBoxLayout *AddEditCustomerUserWidget::buttonsRow(const QString &title)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    DialogActions::addCancelAnd(buttons, this, [this] { emit finished(std::nullopt); },
                                QStringLiteral("userDialogCancel"),
                                {title,
                                 [this] {
                                     // A failed check gives none and emits nothing, so the dialog
                                     // stays open with the entries for correction.
                                     if (const std::optional<CustomerUserRemoteModel> saved = save())
                                         emit finished(saved);
                                 },
                                 QStringLiteral("userDialogSave")});
    return buttons;
}

AddEditCustomerUserWidget::~AddEditCustomerUserWidget() = default;

QCoro::Task<std::optional<CustomerUserRemoteModel>> AddEditCustomerUserWidget::open(QWidget *context, Params params)
{
    auto *content = new AddEditCustomerUserWidget(std::move(params));
    QPointer<ShellModalDialog> dialog = new ShellModalDialog(content, context);
    std::optional<CustomerUserRemoteModel> result;
    bool answered = false;
    // The lambda refers to locals of this coroutine, which stay alive while it is suspended at
    // openAndWait. The dialog is the receiver, so the connection ends with it.
    QObject::connect(content, &AddEditCustomerUserWidget::finished, dialog,
                     [&result, &answered, dialog](std::optional<CustomerUserRemoteModel> saved) {
                         // Stored before accept, which ends the wait; the code after co_await
                         // reads both variables.
                         result = std::move(saved);
                         answered = true;
                         if (dialog)
                             dialog->accept();
                     });
    co_await dialog->openAndWait();
    // The result lives in this frame until here; a close from outside gives none.
    co_return answered ? result : std::nullopt;
}

QCoro::Task<bool> AddEditCustomerUserWidget::openForWorkingQuote(QPointer<QWidget> context,
                                                                 std::optional<CustomerUserRemoteModel> person)
{
    QList<CountryRemoteModel> countries;
    try {
        countries = co_await SettingsController::instance().loadCountriesStatesCities();
    } catch (...) {
        // Reported by the load; the form opens without a country.
    }
    // Fetched after the countries have loaded, since the quote can change during that wait; the
    // context is a QPointer for the same reason and may be null by now.
    QPointer<QuoteToolController> quote(QuoteToolController::current());
    if (!context || !quote || !quote->customerDetails())
        co_return false;
    // A copy, because the quote's details can be replaced while the dialog is open; its customerId
    // is what the later comparison relies on.
    const CustomerDetailsRemoteModel details = *quote->customerDetails();
    Params params;
    // Runs through the whole list even after a match, as phoneCodes needs the code of each
    // country. The first country that fits by name or by code is kept.
    for (const CountryRemoteModel &country : std::as_const(countries)) {
        params.phoneCodes.append(country.phonecode);
        if (!params.country
            && ((details.country && country.countryName == *details.country)
                || (details.countryCode && country.phonecode == *details.countryCode)))
            params.country = country;
    }
    params.email = details.email;
    params.office = details.office;
    params.user = person;
    const bool isEdit = person.has_value();
    const std::optional<CustomerUserRemoteModel> saved = co_await open(context, params);
    // Nothing is written when the form was cancelled, the quote is gone or it now belongs to
    // another customer; otherwise the person would land in the wrong customer's list.
    if (!saved || !quote || !quote->customerDetails() || quote->customerDetails()->customerId != details.customerId)
        co_return false;
    // Read afresh from the quote, not from the copy in details, so changes made to the list while
    // the dialog was open are kept.
    QList<CustomerUserRemoteModel> users = quote->customerDetails()->cusUserList;
    applyToList(users, *saved, isEdit);
    QuoteToolManagerController::updateUsers(users);
    co_return true;
}

std::optional<QString> AddEditCustomerUserWidget::numberFromTelephone(const std::optional<QString> &phoneCode,
                                                                      const std::optional<QString> &office)
{
    if (!phoneCode || !office)
        return std::nullopt;
    const QString code = userDialogSanitized(*phoneCode);
    const QString phone = userDialogSanitized(*office);
    // With code "+49" and telephone "+49-30123", the cleaned "4930123" splits at "49" into "" and
    // "30123", and the last piece is the number. A telephone without the code stays one piece and
    // comes back whole, as it does for an empty code.
    const QStringList pieces = code.isEmpty() ? QStringList{phone} : phone.split(code);
    if (pieces.isEmpty())
        return std::nullopt;
    if (pieces.size() >= 3)
        return pieces.mid(1).join(QString());
    return pieces.last();
}

std::pair<QString, std::optional<QString>> AddEditCustomerUserWidget::splitName(const QString &name)
{
    // Skipping empty parts makes repeated spaces harmless: "Anna  Maria Berg" gives "Anna Maria"
    // and "Berg". For a blank name the list is empty, and value(0) below yields an empty string
    // where at(0) would be out of range.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() <= 1)
        return {words.value(0), std::nullopt};
    return {words.mid(0, words.size() - 1).join(QLatin1Char(' ')), words.last()};
}

void AddEditCustomerUserWidget::applyToList(QList<CustomerUserRemoteModel> &list, const CustomerUserRemoteModel &saved,
                                            bool isEdit)
{
    if (!isEdit) {
        // Clears the flag on everyone already listed before the new person goes in, as save marks
        // a new person active.
        for (CustomerUserRemoteModel &person : list)
            person.isActive = false;
        list.prepend(saved);
        return;
    }
    // Replaces the first match in place, so the order of the list holds; without a match the list
    // stays unchanged.
    for (CustomerUserRemoteModel &person : list) {
        if (person.isSamePerson(saved)) {
            person = saved;
            return;
        }
    }
}

// A code without a number counts as no number at all, so the prefilled code alone is not saved.
// Code "49" and number " 30123 " give "49 30123".
std::optional<QString> AddEditCustomerUserWidget::numberWithCode(PhonecodeTextfield *field, const QString &code) const
{
    const QString number = field->field()->text().trimmed();
    if (number.isEmpty())
        return std::nullopt;
    return code.isEmpty() ? number : code + QLatin1Char(' ') + number;
}

std::optional<CustomerUserRemoteModel> AddEditCustomerUserWidget::save()
{
    const QString name = m_name->text().trimmed();
    if (name.size() < 2) {
        userDialogError(userDialogNameMessage());
        return std::nullopt;
    }
    const QString email = m_email->text().trimmed();
    if (email.isEmpty() || !MultiEmailsTextFieldController::isEmail(email)) {
        userDialogError(userDialogEmailMessage());
        return std::nullopt;
    }
    const auto [first, last] = splitName(name);
    // Starts as an empty record, not as a copy of the edited person, so whatever an edit must
    // preserve has to be carried over below, as the ids and the active flag are.
    CustomerUserRemoteModel saved;
    // An edited person keeps both ids, by which applyToList finds the entry to replace. A new one
    // gets a generated temporary id and no server id.
    saved.tmpId = isEdit() ? m_params.user->tmpId
                           : std::optional<QString>(QuoteToolManagerController::generateCustomerUserTmpId());
    saved.id = isEdit() ? m_params.user->id : std::nullopt;
    saved.fname = first;
    saved.lname = last;
    saved.email = email;
    saved.whatsapp = numberWithCode(m_whatsapp, m_whatsappCode.value());
    saved.mobile = numberWithCode(m_mobile, m_mobileCode.value());
    saved.designation = m_designation->text().trimmed();
    saved.isActive = isEdit() ? m_params.user->isActive : true;
    return saved;
}

void AddEditCustomerUserWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape takes the same way out as Cancel. Returning without the base call leaves the event
    // accepted, so it does not travel on to the parent widget.
    if (event->key() == Qt::Key_Escape) {
        emit finished(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}
