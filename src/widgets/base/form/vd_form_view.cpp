#include "vd_form_view.h"

#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/form/vd_form_editor.h"
#include "widgets/base/form/vd_form_grid.h"
#include "widgets/base/form/vd_form_model.h"

#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

VDFormView::VDFormView(VDFormFieldSet fields, VDFormModel *model, QWidget *parent, const VDFormStyle &style)
    : QWidget(parent), m_fields(std::move(fields)), m_model(model), m_style(style)
{
    m_model->setRules(m_fields.fields());
    build();
    connect(m_model, &VDFormModel::valueChanged, this, [this](const QString &key) { onModelChanged(key); });
}

VDFormView::~VDFormView() = default;

void VDFormView::build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_style.embedded) {
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setWidgetResizable(true);
    }
    m_grid = new VDFormGrid(m_scroll ? static_cast<QWidget *>(m_scroll) : this, m_style);
    for (const VDFormSection &section : std::as_const(m_fields.sections)) {
        const std::optional<int> columns =
            section.fields.isEmpty() ? std::nullopt : section.fields.first().style.sectionColumns;
        m_grid->addSection(section.title ? section.title() : QString(), columns);
        for (const VDFormField &field : section.fields) {
            VDFormEditor *editor = makeFormEditor(field, m_fields, m_grid);
            editor->show(m_model->value(field.key));
            editor->onEdited = [this, key = field.key](const QVariant &value) {
                const QScopedValueRollback fromEditor(m_fromEditor, true);
                m_model->writeValue(key, value);
            };
            // A country/state/city field captions its three parts itself.
            const bool captioned = field.label && field.kind != VDFormFieldKind::countryStateCity;
            m_grid->addField(captioned ? field.label() : QString(), editor->widget(), field.style.wide,
                             field.style.stretch);
            m_editors.append(editor);
            m_byKey.insert(field.key, editor);
        }
    }
    if (m_style.embedded) {
        column->addWidget(m_grid);
    } else {
        m_scroll->setWidget(m_grid);
        m_tabs = m_grid->makeTabBar(m_scroll, this);
        column->addWidget(m_tabs);
        column->addWidget(m_scroll, 1);
    }
    chainFocus();
}

void VDFormView::chainFocus()
{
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
    if (m_fromEditor)
        return;
    if (VDFormEditor *editor = m_byKey.value(key))
        editor->show(m_model->value(key));
}
