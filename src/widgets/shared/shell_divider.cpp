/*
 * Builds hairline separators as plain frames, one pixel thick across and free to stretch along
 * their length; they get no colour here, only object names by which styling can find them.
 */
#include "shell_divider.h"

#include <QFrame>

namespace ShellDivider {

QFrame *horizontal(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("ShellHorizontalDivider"));
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return line;
}

QFrame *vertical(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("ShellVerticalDivider"));
    line->setFixedWidth(1);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return line;
}

} // namespace ShellDivider
