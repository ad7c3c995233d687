/*
 * Maps a row to one of n runs by integer arithmetic on an environment variable.
 */
#include "test_share.h"

#include <QByteArray>
#include <QList>

namespace TestShare {

bool takes(qsizetype row, qsizetype rows)
{
    const QList<QByteArray> share = qgetenv("VTX_TEST_SHARE").split('/');
    bool okIndex = false;
    bool okCount = false;
    const qsizetype index = share.size() == 2 ? share.at(0).toLongLong(&okIndex) : 0;
    const qsizetype count = share.size() == 2 ? share.at(1).toLongLong(&okCount) : 0;
    if (!okIndex || !okCount || count < 1 || index < 1 || index > count)
        return true;
    // With 10 rows and 3 runs, rows 0-3 give 0, 4-6 give 1 and 7-9 give 2.
    return row * count / rows == index - 1;
}

} // namespace TestShare
