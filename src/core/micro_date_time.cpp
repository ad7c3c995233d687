#include "micro_date_time.h"

MicroDateTime MicroDateTime::fromMicrosSinceEpoch(qint64 micros)
{
    // Floor division, so that instants before 1970 keep a remainder from 0 to 999.
    qint64 millis = micros / 1000;
    qint64 rest = micros % 1000;
    if (rest < 0) {
        rest += 1000;
        --millis;
    }
    MicroDateTime value(QDateTime::fromMSecsSinceEpoch(millis));
    value.m_micros = int(rest);
    return value;
}

qint64 MicroDateTime::toMicrosSinceEpoch() const
{
    return isValid() ? toMSecsSinceEpoch() * 1000 + m_micros : 0;
}
