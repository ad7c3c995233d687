/*
 * Keeps two maps side by side, the current values and the clean ones, and reports dirty whenever
 * they differ. The typed writers end in writeValue(), where one value is replaced and announced;
 * load() swaps both maps at once, and restore() is a load of the clean map. Validation runs apart
 * from this, only when asked, over the rules last set.
 */
#include "vd_form_model.h"

VDFormModel::VDFormModel(QObject *parent) : QObject(parent) {}

VDFormModel::~VDFormModel() = default;

void VDFormModel::setRules(const QList<VDFormField> &fields)
{
    m_rules.clear();
    for (const VDFormField &field : fields)
        if (field.rule)
            m_rules.insert(field.key, field.rule);
}

void VDFormModel::writeText(const QString &key, const QString &text)
{
    writeValue(key, text);
}

void VDFormModel::writeTexts(const QString &key, const QStringList &texts)
{
    writeValue(key, texts);
}

void VDFormModel::writeSwitch(const QString &key, bool on)
{
    writeValue(key, on);
}

void VDFormModel::writeDate(const QString &key, const QDate &date)
{
    writeValue(key, date);
}

void VDFormModel::writeValue(const QString &key, const QVariant &value)
{
    const auto at = m_values.constFind(key);
    // An unchanged value ends here without a signal, so two sides that mirror each other do not
    // loop.
    if (at != m_values.constEnd() && *at == value)
        return;
    m_values.insert(key, value);
    updateDirty();
    Q_EMIT valueChanged(key, value);
}

void VDFormModel::load(const QVariantMap &values)
{
    const QVariantMap before = m_values;
    m_values = values;
    m_clean = values;
    m_messages.clear();
    m_valid = true;
    updateDirty();
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        if (before.value(it.key()) != it.value())
            Q_EMIT valueChanged(it.key(), it.value());
}

void VDFormModel::markClean()
{
    m_clean = m_values;
    updateDirty();
}

void VDFormModel::markClean(const QVariantMap &values)
{
    m_clean = values;
    updateDirty();
}

void VDFormModel::restore()
{
    load(QVariantMap(m_clean));
}

bool VDFormModel::validate()
{
    m_messages.clear();
    // A key without a value hands its rule an invalid QVariant.
    for (auto it = m_rules.cbegin(); it != m_rules.cend(); ++it)
        if (const std::optional<QString> message = it.value()(m_values.value(it.key())))
            m_messages.insert(it.key(), *message);
    m_valid = m_messages.isEmpty();
    return m_valid.value();
}

void VDFormModel::updateDirty()
{
    // The whole maps are compared, so typing back counts: with "a" clean, "ab" is dirty and "a"
    // again is not.
    m_dirty = m_values != m_clean;
}
