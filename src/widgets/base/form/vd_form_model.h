#pragma once

#include "widgets/base/form/vd_form_field.h"

#include <QHash>
#include <QObject>
#include <QProperty>
#include <QStringList>
#include <QVariantMap>

// The values of one form, by field key: what the user has typed, the clean state it is compared
// with, and the messages of the last validation. Screens read and write it through the named
// writers and watch `dirty` and `valid` through their bindables; the form view keeps its editors
// and the model in step.
class VDFormModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dirty READ isDirty BINDABLE bindableDirty)
    Q_PROPERTY(bool valid READ isValid BINDABLE bindableValid)
public:
    explicit VDFormModel(QObject *parent = nullptr);
    ~VDFormModel() override;

    // The rules the fields declare, checked by validate().
    void setRules(const QList<VDFormField> &fields);

    [[nodiscard]] QVariant value(const QString &key) const { return m_values.value(key); }
    [[nodiscard]] QString text(const QString &key) const { return m_values.value(key).toString(); }
    [[nodiscard]] QStringList texts(const QString &key) const { return m_values.value(key).toStringList(); }
    [[nodiscard]] bool isOn(const QString &key) const { return m_values.value(key).toBool(); }
    [[nodiscard]] QDate date(const QString &key) const { return m_values.value(key).toDate(); }
    [[nodiscard]] const QVariantMap &values() const { return m_values; }
    [[nodiscard]] const QVariantMap &cleanValues() const { return m_clean; }

    // The named writers: each replaces one value and tells the watchers when it changed.
    void writeText(const QString &key, const QString &text);
    void writeTexts(const QString &key, const QStringList &texts);
    void writeSwitch(const QString &key, bool on);
    void writeDate(const QString &key, const QDate &date);
    void writeValue(const QString &key, const QVariant &value);

    // Replaces every value and makes them the clean state.
    void load(const QVariantMap &values);
    // The current values become the clean state.
    void markClean();
    // Those values (the ones a save sent) become the clean state.
    void markClean(const QVariantMap &values);
    // The values go back to the clean state.
    void restore();

    // Runs every rule; true when all pass. The messages stay until the next run.
    bool validate();
    [[nodiscard]] QString message(const QString &key) const { return m_messages.value(key); }
    [[nodiscard]] const QHash<QString, QString> &messages() const { return m_messages; }

    [[nodiscard]] bool isDirty() const { return m_dirty.value(); }
    [[nodiscard]] QBindable<bool> bindableDirty() const { return &m_dirty; }
    [[nodiscard]] bool isValid() const { return m_valid.value(); }
    [[nodiscard]] QBindable<bool> bindableValid() const { return &m_valid; }

Q_SIGNALS:
    void valueChanged(const QString &key, const QVariant &value);
    void dirtyChanged();
    void validChanged();

private:
    void updateDirty();

    QVariantMap m_values;
    QVariantMap m_clean;
    QHash<QString, VDFormRule> m_rules;
    QHash<QString, QString> m_messages;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(VDFormModel, bool, m_dirty, false, &VDFormModel::dirtyChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(VDFormModel, bool, m_valid, true, &VDFormModel::validChanged)
};
