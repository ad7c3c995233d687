/*
 * Puts a text value into the kit's text field and reads it back. The constructor applies what the
 * field declares, such as its label, formatters and prefix, then passes each text change through
 * taken() to edited(). paint() goes the other way and picks between the raw text and the form
 * shown() gives it.
 */
#include "vd_form_text_editor.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// A fixed text before the input, in the muted colour.
QLabel *formPrefix(const QString &text)
{
    auto *prefix = PlainLabel::make(text);
    prefix->setContentsMargins(AppSpacing::groupGap, 0, 0, 0);
    VDKitPalette::setTextColor(prefix, styles().colors().mutedTextColor);
    return prefix;
}

} // namespace

// A multi-line field takes its line count from its style, and none there lets it grow; any other
// kind is held to one line.
VDFormTextEditor::VDFormTextEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormTextFieldEditor(field, set, parent,
                            field.kind == VDFormFieldKind::multiLine ? field.style.lines : std::optional<int>(1))
{
    textfields::VDTextField *box = textField();
    if (field.style.labelInside && field.label)
        box->setLabelText(field.label());
    if (field.style.minLines)
        box->setMinLines(field.style.minLines);
    box->setInputFormatters(field.formatters);
    if (field.maxLength)
        box->setMaxLength(field.maxLength);
    if (field.prefix)
        box->setPrefix(formPrefix(field.prefix()));
    if (field.marksEmails && box->textEdit())
        new MultiEmailsTextFieldController(box->textEdit()->document());
    box->setValidator(textValidator(field.rule));
    connect(box->controller(), &VDTextController::textChanged, this,
            [this](const QString &text) { edited(taken(text)); });
    repaint();
}

void VDFormTextEditor::paint()
{
    textfields::VDTextField *box = textField();
    // Two separate states: a field that may not be edited is read-only, but only a lock disables
    // it.
    box->setReadOnly(!mayEdit());
    box->setFieldEnabled(!isLocked());
    const QString text = value().toString();
    // shown() is used only when the field is neither editable nor locked; while editing, the box
    // has to hold the text that typing continues from.
    box->setText(mayEdit() || isLocked() ? text : shown(text));
}
