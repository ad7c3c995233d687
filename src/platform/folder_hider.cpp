/*
 * Hides a folder by running attrib, whose switches begin with "/", hence the native separators.
 */
#include "folder_hider.h"

#include <QDir>
#include <QProcess>
#include <QString>

void FolderHider::hide(const QString &folder)
{
#ifdef Q_OS_WIN
    QProcess::execute(QStringLiteral("attrib"), {QStringLiteral("+h"), QDir::toNativeSeparators(folder)});
#else
    Q_UNUSED(folder);
#endif
}
