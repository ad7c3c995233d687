#include "internal_settings_box.h"

#include "core/app_exception.h"

#include <QDir>
#include <QSettings>

InternalSettingsBox::InternalSettingsBox(QString homeFolder, QString name)
    : m_homeFolder(std::move(homeFolder)), m_name(std::move(name))
{
}

QString InternalSettingsBox::filePath() const
{
    return QDir(m_homeFolder).filePath(m_name + QStringLiteral(".ini"));
}

std::optional<QString> InternalSettingsBox::text(const QString &key) const
{
    const QSettings box(filePath(), QSettings::IniFormat);
    if (box.status() != QSettings::NoError)
        throw AppUnknownException(QStringLiteral("Unable to read %1").arg(m_name), 0, filePath());
    const QVariant value = box.value(key);
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        throw AppUnknownException(QStringLiteral("Stored value of %1 is not a text").arg(key), 0, m_name);
    return value.toString();
}

void InternalSettingsBox::setText(const QString &key, const QString &value)
{
    if (!QDir().mkpath(m_homeFolder))
        throw AppUnknownException(QStringLiteral("Unable to create %1").arg(m_homeFolder), 0, m_name);
    QSettings box(filePath(), QSettings::IniFormat);
    box.setValue(key, value);
    box.sync();
    if (box.status() != QSettings::NoError)
        throw AppUnknownException(QStringLiteral("Unable to write %1").arg(m_name), 0, filePath());
}
