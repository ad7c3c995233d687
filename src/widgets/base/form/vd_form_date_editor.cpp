/*
 * Shows a date in a read-only text field and changes it through a calendar. A tap opens the picker
 * if editing is allowed; its answer is stored through the base class, and the field is then
 * painted again.
 */
#include "vd_form_date_editor.h"

#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_single_date_picker_widget.h"

#include <QLocale>

namespace {

const QString dateLayout = QStringLiteral("MMM dd, yyyy");

} // namespace

VDFormDateEditor::VDFormDateEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent)
    : VDFormTextFieldEditor(field, set, parent, 1)
{
    textField()->setReadOnly(true);
    connect(textField(), &textfields::VDTextField::tapped, this, [this] { openPicker(); });
    repaint();
}

void VDFormDateEditor::openPicker()
{
    // The guarded pointer turns null when the picker is destroyed, so a second one cannot open
    // while the first still exists.
    if (!mayEdit() || m_picker)
        return;
    VDSingleDatePickerParams params;
    const QDate day = value().toDate();
    if (day.isValid())
        params.initialDate = day;
    params.anchor = textField();
    params.firstDate = field().firstDate;
    params.lastDate = field().lastDate;
    params.onChanged = [this](std::optional<QDate> picked) {
        // Deleted later because the picker's own callback is still running.
        if (m_picker)
            m_picker->deleteLater();
        if (picked)
            edited(*picked);
        // Storing an edit does not redraw the field, so the new day is painted here.
        repaint();
    };
    m_picker = new VDSingleDatePickerWidget(std::move(params), textField()->window());
    m_picker->show();
}

void VDFormDateEditor::paint()
{
    const QDate day = value().toDate();
    // The fixed English locale keeps the month names independent of the system language.
    const QString text = day.isValid() ? QLocale(QLocale::English).toString(day, dateLayout) : QString();
    textField()->setText(mayEdit() ? text : shown(text));
}
