/*
 * Builds the input widget for each kind of form field and keeps it in step with the field's value.
 * Values leave an editor through edited(), called from the widget's change signal or callback, and
 * come back through paint(), which reads value() and mayEdit() and sets the widget to match.
 * Constructors build the widget, hook up its signals and then call repaint(); the address editor
 * repaints before its selector exists. Writing to a widget can itself signal a change, so the
 * phone and address editors read the whole value before they write any part.
 */
#include "vd_form_editor_kinds.h"

#include "constants/app_spacing.h"
#include "functions/phone_code_and_number_separator.h"
#include "functions/profile_form_rules.h"
#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/form/vd_form_choice_field.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"
#include "widgets/base/vd_single_date_picker_widget.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

QString formHint(const VDFormField &field)
{
    // Falls back to the label, then to an empty text; calling an unset std::function would throw.
    if (field.hint)
        return field.hint();
    return field.label ? field.label() : QString();
}

// The field's rule as the text field's own check, so that its message shows on the field.
VDTextValidator formTextValidator(const VDFormRule &rule)
{
    // No rule gives an empty validator, not one that calls an empty function. The rule is captured
    // by copy, so the validator does not hang on the reference passed in.
    if (!rule)
        return {};
    return [rule](const QString &trimmed) { return rule(QVariant(trimmed)); };
}

const QString dateLayout = QStringLiteral("MMM dd, yyyy");

} // namespace

VDFormTextEditor::VDFormTextEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    // Only a multi-line field follows its style's line count, where none lets it grow with its
    // text; a plain text field gets one line whatever the style says.
    const std::optional<int> lines = field.kind == VDFormFieldKind::multiLine ? field.style.lines : 1;
    m_field = new textfields::VDTextField(lines, parent);
    m_field->setObjectName(field.key);
    m_field->setHintText(formHint(field));
    m_field->setValidator(formTextValidator(field.rule));
    connect(m_field->controller(), &VDTextController::textChanged, this,
            [this](const QString &text) { edited(taken(text)); });
    repaint();
}

QWidget *VDFormTextEditor::widget() const
{
    return m_field;
}

QList<QWidget *> VDFormTextEditor::focusWidgets() const
{
    return {m_field->input()};
}

void VDFormTextEditor::paint()
{
    m_field->setReadOnly(!mayEdit());
    const QString text = value().toString();
    // The raw value goes in while the field may change, so that a text made for reading is never
    // what the user starts to edit.
    m_field->setText(mayEdit() ? text : shown(text));
}

VDFormChoiceEditor::VDFormChoiceEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_text = new VDTextController(QString(), this);
    m_choice = new VDFormChoiceField(
        m_text, field.options, std::nullopt, [this](const VDFormOption &option) { edited(option.value); }, parent);
    m_choice->setObjectName(field.key);
    m_choice->setHintText(formHint(field));
    repaint();
}

QWidget *VDFormChoiceEditor::widget() const
{
    return m_choice;
}

QList<QWidget *> VDFormChoiceEditor::focusWidgets() const
{
    return {m_choice->suggestions()->field()->input()};
}

void VDFormChoiceEditor::paint()
{
    m_choice->showValue(value().toString());
    m_choice->setEnabledField(mayEdit());
}

VDFormMultiChoiceEditor::VDFormMultiChoiceEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_row = new QWidget(parent);
    m_row->setObjectName(field.key);
    auto *layout = new QHBoxLayout(m_row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::inlineGap);
    for (const VDFormOption &option : field.options) {
        const QString value = option.value;
        auto *chip = new VDChipWidget(
            false, [this, value] { toggle(value); }, option.text, m_row);
        chip->setObjectName(value);
        // Tab reaches the chips, while a click does not move the focus to them.
        chip->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(chip);
        m_chips.append(chip);
    }
    layout->addStretch(1);
    repaint();
}

QList<QWidget *> VDFormMultiChoiceEditor::focusWidgets() const
{
    QList<QWidget *> chips;
    for (VDChipWidget *chip : m_chips)
        chips.append(chip);
    return chips;
}

// Adds the option if it is not chosen and takes it out if it is. With options A, B, C and the
// value [C], a tap on A first gives [C, A], and the walk over the options turns that into [A, C].
// The delayed redraw is tied to this editor, so it is dropped if the editor goes first.
void VDFormMultiChoiceEditor::toggle(const QString &option)
{
    if (!mayEdit())
        return;
    QStringList chosen = value().toStringList();
    if (!chosen.removeOne(option))
        chosen.append(option);
    // Kept in the options' order, whatever the order of the taps.
    QStringList ordered;
    // A chosen value that matches no option is dropped here, and one held twice is kept once.
    for (const VDFormOption &entry : field().options)
        if (chosen.contains(entry.value))
            ordered.append(entry.value);
    edited(ordered);
    // The chips are redrawn once the tap that got here has finished with its button.
    QTimer::singleShot(0, this, [this] { repaint(); });
}

void VDFormMultiChoiceEditor::paint()
{
    const QStringList chosen = value().toStringList();
    // Chip i stands for option i: the constructor adds one chip per option in order, and the two
    // lists must stay in step.
    for (int i = 0; i < m_chips.size(); ++i) {
        m_chips.at(i)->setSelected(chosen.contains(field().options.at(i).value));
        m_chips.at(i)->setEnabled(mayEdit());
    }
}

VDFormPhoneEditor::VDFormPhoneEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_number = new VDTextController(QString(), this);
    PhonecodeTextfieldParams params;
    params.phoneCode = &m_code;
    params.controller = m_number;
    params.hintText = formHint(field);
    m_widget = new PhonecodeTextfield(std::move(params), parent);
    m_widget->setObjectName(field.key);
    connect(m_number, &VDTextController::textChanged, this, [this] {
        // Before the codes arrive the number is still blank, and reporting it would replace the
        // stored value.
        if (m_codes)
            edited(composed());
    });
    // The notifier object must be kept, as its callback is unregistered when it is destroyed.
    m_codeNotifier = m_code.addNotifier([this] {
        if (m_codes)
            edited(composed());
    });
    repaint();
}

VDFormPhoneEditor::~VDFormPhoneEditor() = default;

QWidget *VDFormPhoneEditor::widget() const
{
    return m_widget;
}

QList<QWidget *> VDFormPhoneEditor::focusWidgets() const
{
    return {m_widget->field()->input()};
}

void VDFormPhoneEditor::setPhoneCodes(const QStringList &codes)
{
    // Set before the repaint, as paint() leaves the code and number alone until there are codes.
    m_codes = codes;
    repaint();
    // The value as the split number gives it back.
    const QString normal = composed();
    if (normal != value().toString())
        edited(normal);
}

QString VDFormPhoneEditor::composed() const
{
    const QString code = m_code.value();
    return ProfileFormRules::phoneValue(code.isEmpty() ? std::nullopt : std::optional<QString>(code), m_number->text());
}

void VDFormPhoneEditor::paint()
{
    m_widget->field()->setFieldEnabled(mayEdit());
    // Inputs that already make up the value are left alone, so a repaint does not rewrite the
    // number under the user's cursor.
    if (!m_codes || composed() == value().toString())
        return;
    const QString trimmed = value().toString().trimmed();
    // Split in full before either part is written: setting m_code to a new code runs the notifier
    // at once, which reports that code with the old number.
    const PhoneCodeAndNumber split = phoneCodeAndNumberSeparator(trimmed, *m_codes);
    m_code = split.phoneCode.value_or(QString());
    // Without a number in the split the whole trimmed value goes here, so that the text is still
    // shown.
    m_number->setText(split.number.value_or(trimmed).trimmed());
}

VDFormEmailListEditor::VDFormEmailListEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_field = new textfields::VDTextField(std::nullopt, parent);
    m_field->setObjectName(field.key);
    m_field->setHintText(formHint(field));
    new MultiEmailsTextFieldController(m_field->textEdit()->document());
    connect(m_field->controller(), &VDTextController::textChanged, this, [this](const QString &text) {
        QStringList addresses;
        // Words of other kinds stay in the text but are left out of the value.
        for (const MultiEmailsTextFieldController::Word &word : MultiEmailsTextFieldController::words(text))
            if (word.kind == MultiEmailsTextFieldController::WordKind::email)
                addresses.append(text.mid(word.start, word.length));
        edited(addresses);
    });
    repaint();
}

QWidget *VDFormEmailListEditor::widget() const
{
    return m_field;
}

QList<QWidget *> VDFormEmailListEditor::focusWidgets() const
{
    return {m_field->input()};
}

void VDFormEmailListEditor::paint()
{
    m_field->setReadOnly(!mayEdit());
    const QStringList addresses = value().toStringList();
    // The list [x, y] becomes "x y "; the closing space keeps what is typed next from running into
    // the last address.
    const QString text = addresses.isEmpty() ? QString() : addresses.join(QLatin1Char(' ')) + QLatin1Char(' ');
    if (mayEdit() || !addresses.isEmpty())
        m_field->setText(text);
    else
        m_field->setText(shown(text));
}

VDFormDateEditor::VDFormDateEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_field = new textfields::VDTextField(1, parent);
    m_field->setObjectName(field.key);
    m_field->setHintText(formHint(field));
    m_field->setReadOnly(true);
    connect(m_field, &textfields::VDTextField::tapped, this, [this] { openPicker(); });
    repaint();
}

QWidget *VDFormDateEditor::widget() const
{
    return m_field;
}

QList<QWidget *> VDFormDateEditor::focusWidgets() const
{
    return {m_field->input()};
}

void VDFormDateEditor::openPicker()
{
    // A tap while a calendar is up does nothing. m_picker is a QPointer and turns null by itself
    // once that calendar is deleted, which lets the next one open.
    if (!mayEdit() || m_picker)
        return;
    VDSingleDatePickerParams params;
    const QDate day = value().toDate();
    if (day.isValid())
        params.initialDate = day;
    params.anchor = m_field;
    params.firstDate = field().firstDate;
    params.lastDate = field().lastDate;
    params.onChanged = [this](std::optional<QDate> picked) {
        // Deleted later and not at once, because this callback is called by the picker itself.
        if (m_picker)
            m_picker->deleteLater();
        // A call without a day closes the calendar and leaves the stored value as it was.
        if (picked)
            edited(*picked);
        repaint();
    };
    m_picker = new VDSingleDatePickerWidget(std::move(params), m_field->window());
    m_picker->show();
}

void VDFormDateEditor::paint()
{
    const QDate day = value().toDate();
    // Month names are English whatever the application's locale: 5 March 2024 reads "Mar 05,
    // 2024". An invalid day gives an empty text.
    const QString text = day.isValid() ? QLocale(QLocale::English).toString(day, dateLayout) : QString();
    m_field->setText(mayEdit() ? text : shown(text));
}

VDFormAddressEditor::VDFormAddressEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    // One text each for country, state and city, in the order the parts have in the value.
    for (int i = 0; i < 3; ++i) {
        auto *text = new VDTextController(QString(), this);
        connect(text, &VDTextController::textChanged, this, [this] { takeTexts(); });
        m_texts.append(text);
    }
    VDCountryStateCitySelectorParams address;
    address.countryController = m_texts.at(0);
    address.stateController = m_texts.at(1);
    address.cityController = m_texts.at(2);
    address.countryTitle = field.label ? field.label() : QString();
    address.stateTitle = field.stateLabel ? field.stateLabel() : QString();
    address.cityTitle = field.cityLabel ? field.cityLabel() : QString();
    address.showLabel = true;
    address.onCountryChanged = field.onCountryChosen;
    // The texts are preset before the selector is made, so that it matches them once the list is in.
    repaint();
    m_selector = new VDCountryStateCitySelectorWidget(std::move(address), parent);
    m_selector->setObjectName(field.key);
    // The repaint above ran while m_selector was still null and skipped this step.
    m_selector->setEnabled(mayEdit());
}

QWidget *VDFormAddressEditor::widget() const
{
    return m_selector;
}

QList<QWidget *> VDFormAddressEditor::focusWidgets() const
{
    QList<QWidget *> inputs;
    for (const auto level :
         {VDCountryStateCitySelectorWidget::Level::country, VDCountryStateCitySelectorWidget::Level::state,
          VDCountryStateCitySelectorWidget::Level::city})
        if (custom::VDTextField *part = m_selector->field(level))
            inputs.append(part->input());
    return inputs;
}

// A change in one text reports all three parts, so the value is a full list each time.
void VDFormAddressEditor::takeTexts()
{
    QStringList parts;
    for (VDTextController *text : std::as_const(m_texts))
        parts.append(taken(text->text()));
    edited(parts);
}

void VDFormAddressEditor::paint()
{
    // Read before the loop, since a setText below can run takeTexts(), which reports the new part
    // together with texts not yet painted.
    const QStringList parts = value().toStringList();
    for (int i = 0; i < m_texts.size(); ++i) {
        // A missing part reads as empty, so the list may be shorter than three.
        const QString part = parts.value(i);
        const QString text = isEditing() ? part : shown(part);
        if (m_texts.at(i)->text() != text)
            m_texts.at(i)->setText(text);
    }
    if (m_selector)
        m_selector->setEnabled(mayEdit());
}

VDFormSwitchEditor::VDFormSwitchEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_switch = new CustomSwitchWidget(
        false, std::nullopt,
        [this](bool on) {
            // The repaint that follows puts the stored value back on the switch, so it shows what
            // the form holds and not just what was tapped.
            edited(on);
            repaint();
        },
        parent);
    m_switch->setObjectName(field.key);
    repaint();
}

QWidget *VDFormSwitchEditor::widget() const
{
    return m_switch;
}

QList<QWidget *> VDFormSwitchEditor::focusWidgets() const
{
    return {m_switch};
}

void VDFormSwitchEditor::paint()
{
    m_switch->setValue(value().toBool());
    m_switch->setEnabled(mayEdit());
}
