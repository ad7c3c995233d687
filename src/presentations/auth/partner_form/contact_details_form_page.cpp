#include "contact_details_form_page.h"

#include "core/reactive.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "controllers/partner_form_controller.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/partner_form/partner_form_glow_frame.h"
#include "presentations/auth/partner_form/partner_form_parts.h"
#include "presentations/auth/partner_form/partner_form_phone_field.h"
#include "presentations/auth/partner_form/partner_form_tick_box.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/custom/vd_custom_textfield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
using R = PartnerFormReqEnum;

std::function<bool()> names(PartnerFormController *form, R requirement)
{
    return [form, requirement] { return form->formError.value() == requirement; };
}
} // namespace

ContactDetailsFormPage::ContactDetailsFormPage(QWidget *parent)
    : QWidget(parent), m_form(&PartnerFormController::instance())
{
    auto *form = m_form;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::space30);

    auto *people = new QHBoxLayout;
    people->setSpacing(AppSpacing::space30);
    m_name = PartnerFormParts::textField(AuthTexts::name() + QLatin1Char('*'),
                                         AuthTexts::enterFullName() + QStringLiteral("..."), form->contactName,
                                         [form](const QString &text) { form->contactName = text; }, this);
    m_name->setValidator(&PartnerFormParts::requiredText);
    people->addWidget(new PartnerFormGlowFrame(m_name, names(form, R::nameContactDetails), 1000, this), 1);
    m_primaryEmail = PartnerFormParts::textField(AuthTexts::primaryEmail() + QLatin1Char('*'), AuthTexts::primaryEmail(),
                                                 form->primaryEmail,
                                                 [form](const QString &text) { form->primaryEmail = text; }, this);
    m_primaryEmail->setValidator(&PartnerFormParts::requiredText);
    people->addWidget(new PartnerFormGlowFrame(m_primaryEmail, names(form, R::primaryEmailContactDetails), 1000, this), 1);
    layout->addLayout(people);

    // Several addresses separated by spaces: a multi-line field so that the address chips can be
    // drawn on its document.
    m_secondaryEmails = new custom::VDTextField(std::nullopt, this);
    m_secondaryEmails->setLabelText(AuthTexts::secondaryEmail());
    m_secondaryEmails->setInitialText(form->secondaryEmails);
    m_secondaryEmailsController = new MultiEmailsTextFieldController(m_secondaryEmails->textEdit()->document());
    connect(m_secondaryEmails, &VDTextFieldBase::changed, this,
            [form](const QString &text) { form->secondaryEmails = text; });
    layout->addWidget(m_secondaryEmails);

    auto *phones = new QHBoxLayout;
    phones->setSpacing(AppSpacing::space30);
    m_mobile = new PartnerFormPhoneField(AuthTexts::mobile(), AuthTexts::mobile() + QStringLiteral(" #"), this);
    m_mobile->setNumber(form->mobile);
    m_whatsapp = new PartnerFormPhoneField(QStringLiteral("WhatsApp*"), QStringLiteral("WhatsApp #"), this);
    m_whatsapp->setNumber(form->whatsapp);
    m_whatsapp->setValidator(&PartnerFormParts::requiredText);
    m_landline = new PartnerFormPhoneField(AuthTexts::landline(), AuthTexts::landline() + QStringLiteral(" #"), this);
    m_landline->setNumber(form->companyTel.value_or(QString()));

    m_mobile->setOnNumberChanged([this](const QString &number) {
        m_form->mobile = number;
        // The mobile number is taken for WhatsApp too; a different WhatsApp number is typed after.
        m_whatsapp->setNumber(number);
        m_form->whatsapp = number;
    });
    m_whatsapp->setOnNumberChanged([form](const QString &number) { form->whatsapp = number; });
    m_landline->setOnNumberChanged([form](const QString &number) { form->companyTel = number; });
    m_mobile->setOnCodeChanged([form](const std::optional<QString> &code) { form->mobilePhoneCode = code; });
    m_whatsapp->setOnCodeChanged([form](const std::optional<QString> &code) { form->whatsappPhoneCode = code; });
    m_landline->setOnCodeChanged([form](const std::optional<QString> &code) { form->companyTelPhoneCode = code; });
    phones->addWidget(m_mobile, 1);
    phones->addWidget(new PartnerFormGlowFrame(m_whatsapp, names(form, R::whatsAppContactDetails), 1000, this), 1);
    phones->addWidget(m_landline, 1);
    layout->addLayout(phones);

    // The company's country gives the three dial codes; the user may pick others after.
    Reactive::watch<std::optional<QString>>(
        this,
        [form] {
            const auto country = form->country.value();
            return country ? std::optional<QString>(country->phonecode) : std::nullopt;
        },
        [this](const std::optional<QString> &code) {
            m_mobile->setCode(code);
            m_whatsapp->setCode(code);
            m_landline->setCode(code);
        },
        false);

    auto *terms = new QHBoxLayout;
    terms->setSpacing(AppSpacing::space20);
    m_terms = new PartnerFormTickBox;
    m_terms->setChecked(form->termsAccepted);
    connect(m_terms, &QAbstractButton::toggled, this, [form](bool on) { form->termsAccepted = on; });
    terms->addWidget(new PartnerFormGlowFrame(m_terms, names(form, R::acceptTermsContactDetails), 1000, this), 0,
                     Qt::AlignTop);
    const auto &colors = styles().colors();
    auto *text = new QLabel(QStringLiteral("<span style=\"color:%1;\">*</span>%2.")
                                .arg(AppColors::toCss(colors.errorColor), AuthTexts::acceptPoint().toHtmlEscaped()),
                            this);
    text->setWordWrap(true);
    QFont font = text->font();
    font.setPixelSize(AppTypeScale::size18);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    terms->addWidget(text, 1);
    layout->addSpacing(AppSpacing::space30);
    layout->addLayout(terms);
    layout->addSpacing(AppSpacing::space30);
}
