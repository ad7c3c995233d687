#include "vd_form_text_editor.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "widgets/base/plain_label.h"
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
    QPalette palette = prefix->palette();
    palette.setColor(QPalette::WindowText, styles().colors().mutedTextColor);
    prefix->setPalette(palette);
    return prefix;
}

} // namespace

VDFormTextEditor::VDFormTextEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    const std::optional<int> lines = field.kind == VDFormFieldKind::multiLine ? field.style.lines : 1;
    m_field = new textfields::VDTextField(lines, parent);
    m_field->setObjectName(field.key);
    if (field.style.labelInside && field.label)
        m_field->setLabelText(field.label());
    m_field->setHintText(hintOf(field));
    if (field.style.minLines)
        m_field->setMinLines(field.style.minLines);
    m_field->setInputFormatters(field.formatters);
    if (field.maxLength)
        m_field->setMaxLength(field.maxLength);
    if (field.prefix)
        m_field->setPrefix(formPrefix(field.prefix()));
    if (field.marksEmails && m_field->textEdit())
        new MultiEmailsTextFieldController(m_field->textEdit()->document());
    m_field->setValidator(textValidator(field.rule));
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
    m_field->setFieldEnabled(!isLocked());
    const QString text = value().toString();
    m_field->setText(mayEdit() || isLocked() ? text : shown(text));
}
