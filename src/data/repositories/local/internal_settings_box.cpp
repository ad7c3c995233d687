#include "internal_settings_box.h"

#include "core/app_exception.h"
#include "core/failure_report.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

// Moves a box file that does not parse out of the way under a name of its own, so that the
// next read starts as on a first run and the file stays for a look. Gives the new path.
QString setAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = QStringLiteral("%1.damaged-%2").arg(path, stamp);
    for (int n = 1; QFile::exists(target); ++n)
        target = QStringLiteral("%1.damaged-%2-%3").arg(path, stamp).arg(n);
    if (!QFile::rename(path, target))
        return {};
    return target;
}

} // namespace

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
    QVariant value;
    {
        const QSettings box(filePath(), QSettings::IniFormat);
        if (box.status() == QSettings::FormatError) {
            const QString keptAs = setAside(filePath());
            if (keptAs.isEmpty())
                throw AppUnknownException(QStringLiteral("Unable to read %1").arg(m_name), 0, filePath());
            // Reported once: the next start finds no file and begins afresh.
            reportUnexpectedError(std::make_exception_ptr(AppUnknownException(
                                      QStringLiteral("%1 did not parse and was set aside").arg(m_name), 0, keptAs)),
                                  QStringLiteral("internal settings"), QStringLiteral("reading %1").arg(key));
            return std::nullopt;
        }
        if (box.status() != QSettings::NoError)
            throw AppUnknownException(QStringLiteral("Unable to read %1").arg(m_name), 0, filePath());
        value = box.value(key);
    }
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
