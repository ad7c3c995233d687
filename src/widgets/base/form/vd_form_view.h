#pragma once

#include "widgets/base/form/vd_form_field.h"
#include "widgets/base/form/vd_form_style.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class AppTabBarWidget;
class QScrollArea;
class VDFormEditor;
class VDFormGrid;
class VDFormModel;

// The one form view: the sections of a field set as a tab bar over a scrolling grid, each field
// drawn by the editor of its kind and kept in step with the model both ways. It owns every size
// and margin of the form (VDFormStyle); a screen gives it the field set and the model only.
class VDFormView final : public QWidget {
    Q_OBJECT
public:
    VDFormView(VDFormFieldSet fields, VDFormModel *model, QWidget *parent = nullptr,
               const VDFormStyle &style = VDFormStyle::defaults());
    ~VDFormView() override;

    [[nodiscard]] VDFormModel *model() const { return m_model; }
    [[nodiscard]] const VDFormFieldSet &fieldSet() const { return m_fields; }
    [[nodiscard]] VDFormGrid *grid() const { return m_grid; }
    // The scroll area and the section tabs; none in an embedded form.
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] AppTabBarWidget *sectionTabs() const { return m_tabs; }

    // Editing lets the editable fields take input; outside it every field is read-only.
    void setEditing(bool editing);
    [[nodiscard]] bool isEditing() const { return m_editing; }
    // The dialling codes the phone fields split their numbers by.
    void setPhoneCodes(const QStringList &codes);

    // The widget drawn for the field of that key, or none.
    [[nodiscard]] QWidget *editor(const QString &key) const;
    template<typename T>
    [[nodiscard]] T *editorAs(const QString &key) const
    {
        return qobject_cast<T *>(editor(key));
    }
    // The inputs in the order the keyboard visits them: the fields' order in the set.
    [[nodiscard]] QList<QWidget *> focusOrder() const;

private:
    void build();
    void chainFocus();
    void onModelChanged(const QString &key);

    VDFormFieldSet m_fields;
    QPointer<VDFormModel> m_model;
    VDFormStyle m_style;
    VDFormGrid *m_grid = nullptr;
    QScrollArea *m_scroll = nullptr;
    AppTabBarWidget *m_tabs = nullptr;
    QList<VDFormEditor *> m_editors;
    QHash<QString, VDFormEditor *> m_byKey;
    bool m_editing = false;
    bool m_fromEditor = false;
};
