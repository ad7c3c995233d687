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
class WidgetGlow;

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
    // A phone field's code and number, set as they are; its value follows.
    void setPhoneParts(const QString &key, const QString &code, const QString &number);
    [[nodiscard]] QString phoneCode(const QString &key) const;
    [[nodiscard]] QString phoneNumber(const QString &key) const;
    // While locked (a save runs) no field takes input and each shows so.
    void setLocked(bool locked);
    // The glow of a field that glows runs while the field is pointed at.
    void setHighlighted(const QString &key, bool on);
    // Scrolls the field of that key into view (the style's share of the view from its top).
    void reveal(const QString &key);
    // The glow around a field that glows, or none.
    [[nodiscard]] WidgetGlow *glow(const QString &key) const { return m_glows.value(key); }
    // Whether the field shows now (its `shownWhen` holds).
    [[nodiscard]] bool isShown(const QString &key) const;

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
    void addEditor(const VDFormField &field);
    void updateShown();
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
    QHash<QString, QWidget *> m_cells;
    QHash<QString, WidgetGlow *> m_glows;
    bool m_editing = false;
    bool m_fromEditor = false;
};
