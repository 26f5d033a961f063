/*
 * Formats seconds as h:mm:ss of the time within one day.
 */
#include "duration.h"

QString formatDuration(std::chrono::seconds duration) {
    const qint64 day = 86400;
    // -1 s gives 86399, shown as 23:59:59.
    const qint64 s = ((qint64(duration.count()) % day) + day) % day;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}
