/*
 * Joins a dial code selector and a digits-only number field into one input and reports each part
 * through its own callback. The code is held in m_code, while the number lives in the text field
 * and is read from there. Typing reaches the number callback through the field's change signal; a
 * keyboard paste is caught by the event filter and goes through paste(), which can set both parts.
 * The selector's options are rebuilt whenever the countries list settles.
 */
#include "partner_form_phone_field.h"

#include "controllers/countries_load_controller.h"
#include "presentations/auth/partner_form/partner_form_drop_down_selector.h"
#include "widgets/base/phonecode_paste_split.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/custom/vd_custom_textfield.h"
#include "constants/app_spacing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Spaces, dashes, brackets and the plus sign all go: "50-123 (45)" becomes "5012345". Text without
// a digit gives an empty string.
QString digitsOnly(const QString &text)
{
    QString kept;
    for (QChar c : text)
        if (c.isDigit())
            kept += c;
    return kept;
}
} // namespace

PartnerFormPhoneField::PartnerFormPhoneField(const QString &label, const QString &hint, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppSpacing::space6);
    m_codes = new PartnerFormDropDownSelector(this);
    m_codes->setFixedWidth(104);
    m_codes->setPlaceholder(QStringLiteral("+"));
    // m_code is stored before the callback runs, so a listener that calls code() sees the new
    // value.
    m_codes->setOnChanged([this](const QString &code) {
        m_code = code;
        if (m_onCode)
            m_onCode(m_code);
    });
    row->addWidget(m_codes);
    m_number = new custom::VDTextField(this);
    m_number->setLabelText(label);
    m_number->setHintText(hint);
    m_number->setInputFormatters({[](const QString &text) { return digitsOnly(text); }});
    m_number->lineEdit()->installEventFilter(this);
    connect(m_number, &VDTextFieldBase::changed, this, [this](const QString &text) {
        if (m_onNumber)
            m_onNumber(text);
    });
    row->addWidget(m_number, 1);

    auto &countries = CountriesLoadController::instance();
    // The list may settle before or after this field is built, so the codes are filled once right
    // away and again on each signal.
    connect(&countries, &CountriesLoadController::settled, this, [this] { refreshCodes(); });
    refreshCodes();
}

void PartnerFormPhoneField::refreshCodes()
{
    QStringList values;
    QStringList shown;
    for (const CountryRemoteModel &country : CountriesLoadController::instance().list()) {
        // A code shared by several countries is listed once, under the first of them. `values` and
        // `shown` grow together, as entry n of one labels entry n of the other.
        if (country.phonecode.isEmpty() || values.contains(country.phonecode))
            continue;
        values << country.phonecode;
        shown << country.phonecode + QStringLiteral("  ") + country.countryName;
    }
    m_codes->setOptions(values, shown);
    m_codes->setTitleFor([](const QString &code) { return code; });
    // Selecting again after the options are replaced puts back the code chosen earlier.
    m_codes->setSelected(m_code);
}

// Unlike setNumber, this reports to the callback, even when the code is the same as before or
// cleared.
void PartnerFormPhoneField::setCode(const std::optional<QString> &code)
{
    m_code = code;
    m_codes->setSelected(code);
    if (m_onCode)
        m_onCode(m_code);
}

void PartnerFormPhoneField::setNumber(const QString &number)
{
    m_number->controller()->setText(digitsOnly(number));
}

QString PartnerFormPhoneField::number() const
{
    return m_number->text();
}

void PartnerFormPhoneField::setValidator(std::function<std::optional<QString>(const QString &)> validator)
{
    m_number->setValidator(std::move(validator));
}

void PartnerFormPhoneField::paste(const QString &pasted)
{
    // Without a recognised code the earlier one stays. The number is replaced whole, not inserted
    // at the cursor.
    const PhonecodePasteSplit split = PhonecodePasteSplit::split(pasted, CountriesLoadController::instance().list());
    if (split.phoneCode)
        setCode(split.phoneCode);
    const QString digits = digitsOnly(split.number);
    m_number->controller()->setText(digits);
    // A pasted number is an edit like a typed one.
    if (m_onNumber)
        m_onNumber(digits);
}

bool PartnerFormPhoneField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_number->lineEdit()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Qt sends ShortcutOverride ahead of the key press; accepting it makes the paste arrive
        // here as an ordinary key press. Only that press pastes, so the text is taken once, and
        // returning true keeps the line edit from inserting the raw text as well.
        if (key->matches(QKeySequence::Paste)) {
            if (event->type() == QEvent::KeyPress)
                paste(QGuiApplication::clipboard()->text());
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
