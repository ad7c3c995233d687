#include "vd_form_date_editor.h"

#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_single_date_picker_widget.h"

#include <QLocale>

namespace {

const QString dateLayout = QStringLiteral("MMM dd, yyyy");

} // namespace

VDFormDateEditor::VDFormDateEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormEditor(field, set, parent)
{
    m_field = new textfields::VDTextField(1, parent);
    m_field->setObjectName(field.key);
    m_field->setHintText(hintOf(field));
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
        if (m_picker)
            m_picker->deleteLater();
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
    const QString text = day.isValid() ? QLocale(QLocale::English).toString(day, dateLayout) : QString();
    m_field->setText(mayEdit() ? text : shown(text));
}
