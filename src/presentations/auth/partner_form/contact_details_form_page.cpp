/*
 * Builds the form section where an applicant gives contact data and accepts the terms. There is no
 * separate load or save step: each input starts from the value held by the shared
 * PartnerFormController, and its change handler writes back there at once. Dial codes take a
 * longer path, through properties of this page whose notifiers pass them on, so a pick in a phone
 * field and a change of company country reach the controller the same way. Those properties must
 * be filled before the notifiers are attached and must outlive the phone fields that point to
 * them.
 */
#include "contact_details_form_page.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/partner_form_controller.h"
#include "core/reactive.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/partner_form/partner_form_glow_frame.h"
#include "presentations/auth/partner_form/partner_form_parts.h"
#include "presentations/auth/partner_form/partner_form_tick_box.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
using R = PartnerFormReqEnum;

} // namespace

ContactDetailsFormPage::ContactDetailsFormPage(QWidget *parent)
    : QWidget(parent), m_form(&PartnerFormController::instance())
{
    // The three builders append to this one layout, so their call order is the order on screen.
    // They read m_form, which the initializer list has already set.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::pagePadding);
    addPeople(layout);
    addPhones(layout);
    addTerms(layout);
}

void ContactDetailsFormPage::addPeople(QVBoxLayout *layout)
{
    auto *form = m_form;
    auto *people = new QHBoxLayout;
    people->setSpacing(AppSpacing::pagePadding);
    m_name = PartnerFormParts::textField(
        CaptionWordOrder::required(Tr::constantName()), Tr::constantEnterYourFullName() + QStringLiteral("..."),
        form->contactName(), [form](const QString &text) { form->setContactName(text); }, this);
    // The validator is separate from the glow frame below: the frame gets its own condition from
    // showsError, tied to this answer's requirement value.
    m_name->setValidator(&PartnerFormParts::requiredText);
    people->addWidget(
        new PartnerFormGlowFrame(m_name, PartnerFormParts::showsError(form, R::nameContactDetails), 1000, this), 1);
    m_primaryEmail = PartnerFormParts::textField(
        CaptionWordOrder::required(Tr::constantPrimaryEmail()), Tr::constantPrimaryEmail(), form->primaryEmail(),
        [form](const QString &text) { form->setPrimaryEmail(text); }, this);
    m_primaryEmail->setValidator(&PartnerFormParts::requiredText);
    people->addWidget(new PartnerFormGlowFrame(m_primaryEmail,
                                               PartnerFormParts::showsError(form, R::primaryEmailContactDetails), 1000,
                                               this),
                      1);
    layout->addLayout(people);

    // Several addresses separated by spaces: a multi-line field so that the address chips can be
    // drawn on its document.
    m_secondaryEmails = new custom::VDTextField(std::nullopt, this);
    m_secondaryEmails->setLabelText(Tr::constantSecondaryEmail());
    m_secondaryEmails->setInitialText(form->secondaryEmails());
    m_secondaryEmailsController = new MultiEmailsTextFieldController(m_secondaryEmails->textEdit()->document());
    // Connected after the initial text is set, so filling in the stored addresses is not sent back
    // as an edit.
    connect(m_secondaryEmails, &VDTextFieldBase::changed, this,
            [form](const QString &text) { form->setSecondaryEmails(text); });
    layout->addWidget(m_secondaryEmails);
}

void ContactDetailsFormPage::addPhones(QVBoxLayout *layout)
{
    auto *form = m_form;
    auto *phones = new QHBoxLayout;
    phones->setSpacing(AppSpacing::pagePadding);
    // The kit's phone fields: the dial code in a property of this section, the number in a text
    // controller; each change reaches the application at once.
    m_mobileCode = form->mobilePhoneCode().value_or(QString());
    // A code the application does not hold becomes an empty string here; codeOf below turns it
    // back into nullopt on the way out.
    m_whatsappCode = form->whatsappPhoneCode().value_or(QString());
    m_landlineCode = form->companyTelPhoneCode().value_or(QString());
    m_mobileNumber = new VDTextController(form->mobile(), this);
    m_whatsappNumber = new VDTextController(form->whatsapp(), this);
    m_landlineNumber = new VDTextController(form->companyTel().value_or(QString()), this);
    // The code parameter is a reference to a member property, so the address stored in params
    // stays valid after this lambda returns. Passing a local property instead would leave the
    // field with a dangling pointer.
    const auto phoneField = [this](const QString &label, const QString &hint, QProperty<QString> &code,
                                   VDTextController *number, std::function<void(const QString &)> onChanged) {
        PhonecodeTextfieldParams params;
        params.phoneCode = &code;
        params.controller = number;
        params.labelText = label;
        params.hintText = hint;
        params.onChanged = std::move(onChanged);
        params.filled = true;
        return new PhonecodeTextfield(params, this);
    };
    m_mobile = phoneField(Tr::constantMobile(), Tr::constantMobile() + QStringLiteral(" #"), m_mobileCode,
                          m_mobileNumber, [this](const QString &number) {
                              m_form->setMobile(number);
                              // The mobile number is taken for WhatsApp too; a different WhatsApp
                              // number is typed after.
                              m_whatsappNumber->setText(number);
                              // Written directly, so the application's WhatsApp answer does not
                              // depend on setText also running that field's onChanged. The copy
                              // goes one way, and only for the number: typing 55 as the mobile
                              // number makes WhatsApp 55, while the WhatsApp dial code stays as it
                              // was.
                              m_form->setWhatsapp(number);
                          });
    m_whatsapp = phoneField(QStringLiteral("WhatsApp*"), QStringLiteral("WhatsApp #"), m_whatsappCode, m_whatsappNumber,
                            [form](const QString &number) { form->setWhatsapp(number); });
    // Of the three phone fields, only WhatsApp gets the required-text validator and a glow frame
    // here.
    m_whatsapp->field()->setValidator(&PartnerFormParts::requiredText);
    m_landline = phoneField(Tr::constantLandline(), Tr::constantLandline() + QStringLiteral(" #"), m_landlineCode,
                            m_landlineNumber, [form](const QString &number) { form->setCompanyTel(number); });
    const auto codeOf = [](const QProperty<QString> &code) {
        return code.value().isEmpty() ? std::nullopt : std::optional<QString>(code.value());
    };
    // The returned notifier objects must be kept, because destroying one unregisters its callback.
    // addNotifier does not call back on registration, so the starting codes are not written back,
    // and setting a property to the value it already has does not notify either.
    m_codeNotifiers[0] = m_mobileCode.addNotifier([this, codeOf] { m_form->setMobilePhoneCode(codeOf(m_mobileCode)); });
    m_codeNotifiers[1] =
        m_whatsappCode.addNotifier([this, codeOf] { m_form->setWhatsappPhoneCode(codeOf(m_whatsappCode)); });
    m_codeNotifiers[2] =
        m_landlineCode.addNotifier([this, codeOf] { m_form->setCompanyTelPhoneCode(codeOf(m_landlineCode)); });
    phones->addWidget(m_mobile, 1);
    phones->addWidget(
        new PartnerFormGlowFrame(m_whatsapp, PartnerFormParts::showsError(form, R::whatsAppContactDetails), 1000, this),
        1);
    phones->addWidget(m_landline, 1);
    layout->addLayout(phones);

    // The company's country gives the three dial codes; the user may pick others after.
    Reactive::watch<std::optional<QString>>(
        this,
        [form] {
            // Only the dial code is handed on; with no country chosen the result is nullopt.
            const auto country = form->country();
            return country ? std::optional<QString>(country->phonecode) : std::nullopt;
        },
        [this](const std::optional<QString> &code) {
            // These assignments reach the application through the notifiers above. A country code
            // of "49" puts "49" in all three properties and from there in the three answers; no
            // country empties the properties, and codeOf then stores nullopt.
            m_mobileCode = code.value_or(QString());
            m_whatsappCode = code.value_or(QString());
            m_landlineCode = code.value_or(QString());
        },
        false);
}

void ContactDetailsFormPage::addTerms(QVBoxLayout *layout)
{
    auto *form = m_form;
    auto *terms = new QHBoxLayout;
    terms->setSpacing(AppSpacing::blockGap);
    m_terms = new PartnerFormTickBox;
    // Set before toggled is connected, so restoring an earlier acceptance does not count as a
    // click.
    m_terms->setChecked(form->termsAccepted());
    connect(m_terms, &QAbstractButton::toggled, this, [form](bool on) { form->setTermsAccepted(on); });
    // Top alignment keeps the box beside the first line when the terms text wraps.
    terms->addWidget(
        new PartnerFormGlowFrame(m_terms, PartnerFormParts::showsError(form, R::acceptTermsContactDetails), 1000, this),
        0, Qt::AlignTop);
    const auto &colors = styles().colors();
    // The translated text is escaped because the label renders HTML; a "<" or "&" in it would
    // otherwise be read as markup. Both values go into one arg call, which replaces in a single
    // pass, so a "%1" inside the translation stays as it is.
    auto *text = PlainLabel::make(
        QStringLiteral("<span style=\"color:%1;\">*</span>%2.")
            .arg(AppColors::toCss(colors.errorColor), Tr::constantPartnershipFormAcceptPoint().toHtmlEscaped()),
        this);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    VDKitPalette::setPixelSize(text, AppTypeScale::subtitle);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    terms->addWidget(text, 1);
    layout->addSpacing(AppSpacing::pagePadding);
    layout->addLayout(terms);
    layout->addSpacing(AppSpacing::pagePadding);
}

// The phone fields hold pointers to this page's dial-code properties. Members are destroyed before
// the QWidget base deletes its children, so leaving the fields to the base would let them outlive
// those properties. A deleted child removes itself from its parent, so nothing is deleted twice.
ContactDetailsFormPage::~ContactDetailsFormPage()
{
    delete m_mobile;
    delete m_whatsapp;
    delete m_landline;
}
