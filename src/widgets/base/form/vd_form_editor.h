#pragma once

#include "widgets/base/form/vd_form_field.h"
#include "widgets/base/textfields/vd_text_field_base.h"

#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>

class QWidget;

// The editor the form view draws for one field: it shows a value, takes edits while the form is
// edited, and tells the view of every value the user gives it. One kind of editor per field kind
// (makeFormEditor).
class VDFormEditor : public QObject {
    Q_OBJECT
public:
    VDFormEditor(VDFormField field, const VDFormFieldSet &set, QObject *parent);
    ~VDFormEditor() override;

    [[nodiscard]] const VDFormField &field() const { return m_field; }
    [[nodiscard]] virtual QWidget *widget() const = 0;
    // The inputs the keyboard visits, in order.
    [[nodiscard]] virtual QList<QWidget *> focusWidgets() const = 0;
    // Shows a value, telling no one.
    void show(const QVariant &value);
    void setEditing(bool editing);
    // While locked (a save runs) the editor takes no input and shows so.
    void setLocked(bool locked);
    // The dialling codes a phone number is split by (none known yet: the number is not shown).
    virtual void setPhoneCodes(const QStringList &codes) { Q_UNUSED(codes) }
    [[nodiscard]] const QVariant &value() const { return m_value; }

    // Called with each value the user gives.
    std::function<void(const QVariant &)> onEdited;

protected:
    // Draws the value and the edit state into the widget.
    virtual void paint() = 0;
    // Whether the user may change the value now.
    [[nodiscard]] bool mayEdit() const { return m_editing && m_field.editable && !m_locked; }
    [[nodiscard]] bool isLocked() const { return m_locked; }
    [[nodiscard]] bool isEditing() const { return m_editing; }
    // The hint of the field: its own, else its label's text.
    [[nodiscard]] static QString hintOf(const VDFormField &field);
    // The field's rule as a text field's own check, so that its message shows on the field.
    [[nodiscard]] static VDTextValidator textValidator(const VDFormRule &rule);
    // A read-only text as shown: the empty mark for an empty one, trimmed when the form says so.
    [[nodiscard]] QString shown(const QString &text) const;
    // A text read back from a field: the empty mark stands for the empty text.
    [[nodiscard]] QString taken(const QString &text) const;
    // The user's value: kept and told. Not told while the editor paints.
    void edited(const QVariant &value);
    [[nodiscard]] bool isPainting() const { return m_painting; }
    void repaint();

private:
    VDFormField m_field;
    QString m_emptyMark;
    bool m_trimShown = false;
    QVariant m_value;
    bool m_editing = false;
    bool m_locked = false;
    bool m_painting = false;
};

struct VDFormStyle;

// The editor for the field's kind, its widget a child of `parent`.
[[nodiscard]] VDFormEditor *makeFormEditor(const VDFormField &field, const VDFormFieldSet &set, QWidget *parent,
                                           const VDFormStyle &style);
