#pragma once

#include <QString>

// The sign-in section's texts that the catalog lacks.
namespace AuthTexts {

inline QString fileUnreadable(const QString &name)
{
    return QStringLiteral("The file %1 could not be read").arg(name);
}

} // namespace AuthTexts
