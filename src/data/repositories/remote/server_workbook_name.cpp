#include "server_workbook_name.h"

#include <QDateTime>

namespace ServerWorkbookName {

std::chrono::system_clock::time_point now()
{
    return std::chrono::system_clock::now();
}

QString at(const QString &prefix, std::chrono::system_clock::time_point instant)
{
    const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(instant.time_since_epoch()).count();
    // Flooring keeps the date and the stamp on the same instant for times before the epoch too.
    const qint64 millis = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millis).toLocalTime();
    return prefix + QLatin1Char('_') + local.toString(QStringLiteral("yyyy_MM_dd")) + QLatin1Char('_')
           + QString::number(micros) + QStringLiteral(".xlsx");
}

} // namespace ServerWorkbookName
