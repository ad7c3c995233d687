/*
 * Builds one chip per option and turns taps into a list of chosen option values. A tap goes
 * through toggle(), which works out the new list from the editor's value and hands it to edited();
 * paint() then sets the chips from that value. Chips and options share one order, and paint()
 * pairs them by index.
 */
#include "vd_form_multi_choice_editor.h"

#include "constants/app_spacing.h"
#include "widgets/base/vd_chip_widget.h"

#include <QHBoxLayout>
#include <QTimer>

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
        chip->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(chip);
        m_chips.append(chip);
    }
    // Takes the spare width, so the chips keep together at the start of the row.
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

void VDFormMultiChoiceEditor::toggle(const QString &option)
{
    if (!mayEdit())
        return;
    QStringList chosen = value().toStringList();
    // removeOne() tells whether the option was chosen; if it was not, it is added. With options a,
    // b, c and c chosen, a tap on a gives c, a here and a, c below. A chosen value that is no
    // option drops out there.
    if (!chosen.removeOne(option))
        chosen.append(option);
    // Kept in the options' order, whatever the order of the taps.
    QStringList ordered;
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
    for (int i = 0; i < m_chips.size(); ++i) {
        m_chips.at(i)->setSelected(chosen.contains(field().options.at(i).value));
        m_chips.at(i)->setEnabled(mayEdit());
    }
}
