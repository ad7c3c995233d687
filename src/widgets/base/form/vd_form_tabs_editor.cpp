/*
 * Maps a tab index to an option value and back. The titles follow the options' order, so a tap's
 * index picks the option whose value goes to edited(), while paint() looks for the option equal to
 * the value and moves the controller to its index. The controller is made before the bar, which
 * needs it.
 */
#include "vd_form_tabs_editor.h"

#include "widgets/base/form/vd_form_style.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"

VDFormTabsEditor::VDFormTabsEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent,
                                   const VDFormStyle &style)
    : VDFormEditor(field, set, parent)
{
    QStringList titles;
    for (const VDFormOption &option : field.options)
        titles.append(option.text);
    m_controller = new VDTabController(int(titles.size()), 0);
    VDPrimaryTabbarWidget::Options options;
    options.width = style.tabsWidth;
    if (style.tabsPadding)
        options.labelPadding = *style.tabsPadding;
    if (field.style.textSize)
        options.fontSize = *field.style.textSize;
    m_bar = new VDPrimaryTabbarWidget(
        titles, m_controller,
        [this](int index) {
            // A tap that may not edit is answered with a repaint, to put the selection back on the
            // value's tab. The this-> is needed because the constructor's parameter hides field().
            if (mayEdit() && index >= 0 && index < this->field().options.size())
                edited(this->field().options.at(index).value);
            else
                repaint();
        },
        parent, options);
    m_bar->setObjectName(field.key);
    // The bar holds its selection: a screen that watches the tabs finds it there.
    m_controller->setParent(m_bar);
    repaint();
}

QWidget *VDFormTabsEditor::widget() const
{
    return m_bar;
}

void VDFormTabsEditor::paint()
{
    const QList<VDFormOption> &options = field().options;
    // A value that matches no option leaves the selection where it was.
    for (int i = 0; i < options.size(); ++i)
        if (options.at(i).value == value().toString())
            m_controller->setIndex(i);
    m_bar->setEnabled(!isLocked());
}
