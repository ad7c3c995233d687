/*
 * Builds a form from its declared fields and keeps the editors and the model in step. build()
 * makes the grid, then one editor per field, and ends with the tab order and the conditional
 * fields. An edit goes from the editor to the model through onEdited; a change made elsewhere
 * arrives through valueChanged and is shown in the editor of that key. m_fromEditor tells the two
 * apart, and after either the conditions are asked again.
 */
#include "vd_form_view.h"

#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/form/vd_form_editor.h"
#include "widgets/base/form/vd_form_grid.h"
#include "widgets/base/form/vd_form_model.h"
#include "widgets/base/form/vd_form_phone_editor.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/widget_glow.h"

#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

VDFormView::VDFormView(VDFormFieldSet fields, VDFormModel *model, QWidget *parent, const VDFormStyle &style)
    : QWidget(parent), m_fields(std::move(fields)), m_model(model), m_style(style)
{
    m_model->setRules(m_fields.fields());
    build();
    // Connected after build(), where each editor has already been given its value.
    connect(m_model, &VDFormModel::valueChanged, this, [this](const QString &key) { onModelChanged(key); });
}

VDFormView::~VDFormView() = default;

void VDFormView::build()
{
    if (m_style.width)
        setFixedWidth(*m_style.width);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    if (!m_style.embedded) {
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setWidgetResizable(true);
    }
    m_grid = new VDFormGrid(m_scroll ? static_cast<QWidget *>(m_scroll) : this, m_style);
    for (const VDFormSection &section : std::as_const(m_fields.sections)) {
        // The section's column count and spare share are read from its first field; an empty
        // section uses the defaults.
        const VDFormFieldStyle &first =
            section.fields.isEmpty() ? VDFormFieldStyle::defaults() : section.fields.first().style;
        m_grid->addSection(section.title ? section.title() : QString(), first.sectionColumns, first.sectionSpare);
        for (const VDFormField &field : section.fields)
            addEditor(field);
    }
    if (m_style.embedded) {
        column->addWidget(m_grid);
    } else {
        m_scroll->setWidget(m_grid);
        if (m_style.clearBackground) {
            // The scroll area fills the widget it takes; a clear form shows its host instead.
            m_grid->setAutoFillBackground(false);
            m_scroll->viewport()->setAutoFillBackground(false);
        }
        if (m_style.sectionTabs) {
            // Made once the sections are added, as its tabs are their titles. It sits outside the
            // scroll area and so stays in place.
            m_tabs = m_grid->makeTabBar(m_scroll, this);
            column->addWidget(m_tabs);
        }
        column->addWidget(m_scroll, 1);
    }
    // Both steps need the full set of editors and cells.
    chainFocus();
    updateShown();
}

void VDFormView::addEditor(const VDFormField &field)
{
    VDFormEditor *editor = makeFormEditor(field, m_fields, m_grid, m_style);
    // Shown before onEdited is set, so this first fill writes nothing to the model.
    editor->show(m_model->value(field.key));
    editor->onEdited = [this, key = field.key](const QVariant &value) {
        // writeValue() emits valueChanged before it returns, so onModelChanged() runs with the
        // flag up; the rollback restores it on leaving.
        const QScopedValueRollback fromEditor(m_fromEditor, true);
        m_model->writeValue(key, value);
    };
    // A country/state/city field captions its three parts itself; a field whose label is its own
    // has no caption.
    const bool captioned = field.label && field.kind != VDFormFieldKind::countryStateCity && !field.style.labelInside;
    QWidget *placed = editor->widget();
    if (field.style.glows) {
        // At rest the glow is transparent and still: its rings lie under the field.
        WidgetGlowParams params;
        params.glowColor = Qt::transparent;
        params.animate = false;
        params.glowRadiusFactor = m_style.glowRadiusFactor;
        // The glow wraps the editor's widget and takes its place in the cell; setHighlighted()
        // finds it by key.
        auto *glow = new WidgetGlow(placed, params, m_grid);
        m_glows.insert(field.key, glow);
        placed = glow;
    }
    // The cell is kept because hiding it takes the caption along, which hiding the editor's widget
    // would not.
    m_cells.insert(field.key, m_grid->addField(captioned ? field.label() : QString(), placed, field.style));
    m_editors.append(editor);
    m_byKey.insert(field.key, editor);
}

// A condition reads the whole model, so a change in one field may show or hide another, and all
// conditions are asked each time. Fields without one are left as they are.
void VDFormView::updateShown()
{
    for (const VDFormEditor *editor : std::as_const(m_editors))
        if (const VDFormField &field = editor->field(); field.shownWhen)
            if (QWidget *cell = m_cells.value(field.key))
                cell->setVisible(field.shownWhen(*m_model));
}

bool VDFormView::isShown(const QString &key) const
{
    const QWidget *cell = m_cells.value(key);
    // isHidden() rather than isVisible(): a cell still counts as shown while the form itself is
    // not on screen.
    return cell && !cell->isHidden();
}

void VDFormView::setPhoneParts(const QString &key, const QString &code, const QString &number)
{
    // A key that is unknown or belongs to another kind of editor gives null, and nothing happens.
    if (auto *phone = qobject_cast<VDFormPhoneEditor *>(m_byKey.value(key)))
        phone->setParts(code, number);
}

QString VDFormView::phoneCode(const QString &key) const
{
    const auto *phone = qobject_cast<const VDFormPhoneEditor *>(m_byKey.value(key));
    return phone ? phone->code() : QString();
}

QString VDFormView::phoneNumber(const QString &key) const
{
    const auto *phone = qobject_cast<const VDFormPhoneEditor *>(m_byKey.value(key));
    return phone ? phone->number() : QString();
}

void VDFormView::setLocked(bool locked)
{
    for (VDFormEditor *editor : std::as_const(m_editors))
        editor->setLocked(locked);
}

void VDFormView::setHighlighted(const QString &key, bool on)
{
    // Only fields whose style glows have an entry; for the others the call does nothing.
    if (WidgetGlow *glow = m_glows.value(key)) {
        glow->setGlowColor(on ? styles().colors().errorColor : QColor(Qt::transparent));
        glow->setAnimate(on);
    }
}

void VDFormView::reveal(const QString &key)
{
    QWidget *cell = m_cells.value(key);
    // Multiplied before dividing, since 3 / 10 alone is 0 in whole numbers: a view 600 high with 3
    // tenths gives a margin of 1800 / 10 = 180 pixels. An embedded form has no scroll area and
    // leaves scrolling to its page.
    if (m_scroll && cell)
        m_scroll->ensureWidgetVisible(cell, 0, m_scroll->viewport()->height() * m_style.revealTenths / 10);
}

void VDFormView::chainFocus()
{
    // Qt takes the order pair by pair, so the links must run in sequence: a to b, then b to c. An
    // editor without focus widgets adds nothing and is passed over.
    const QList<QWidget *> order = focusOrder();
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

QList<QWidget *> VDFormView::focusOrder() const
{
    QList<QWidget *> order;
    for (const VDFormEditor *editor : m_editors)
        order.append(editor->focusWidgets());
    return order;
}

void VDFormView::setEditing(bool editing)
{
    m_editing = editing;
    for (VDFormEditor *editor : std::as_const(m_editors))
        editor->setEditing(editing);
}

void VDFormView::setPhoneCodes(const QStringList &codes)
{
    for (VDFormEditor *editor : std::as_const(m_editors))
        editor->setPhoneCodes(codes);
}

QWidget *VDFormView::editor(const QString &key) const
{
    const VDFormEditor *editor = m_byKey.value(key);
    return editor ? editor->widget() : nullptr;
}

void VDFormView::onModelChanged(const QString &key)
{
    // The editor already holds what was typed, and showing it again could disturb the typing; the
    // conditions still have to follow the new value.
    if (m_fromEditor) {
        updateShown();
        return;
    }
    // A key with no editor here may still matter to a condition, so updateShown() runs regardless.
    if (VDFormEditor *editor = m_byKey.value(key))
        editor->show(m_model->value(key));
    updateShown();
}
