/*
 * Makes icon-only tool buttons for refreshing and closing on one shared base, which sets the name,
 * the flat look and the icon. The two differ in glyph, colour and tooltip. No click is connected
 * here, so the caller does that on the button it gets back.
 */
#include "widgets/shared/flat_tool_button.h"

#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/shared/shortcut_caption.h"

#include <QToolButton>

namespace {

// The caller draws the icon at the same iconSize that is set here, so the button does not have to
// scale it.
QToolButton *flatButton(QWidget *parent, const QString &name, const QIcon &icon, int iconSize)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(iconSize, iconSize));
    return button;
}

} // namespace

namespace FlatToolButton {

QToolButton *refresh(QWidget *parent, const QString &name, int iconSize, const QColor &colour)
{
    QToolButton *button = flatButton(parent, name, styles().icons().refresh.icon(iconSize, colour), iconSize);
    button->setToolTip(PlainLabel::toolTip(ShortcutCaption::of(Tr::constantRefresh(), QStringLiteral("r"))));
    return button;
}

QToolButton *close(QWidget *parent, const QString &name, int iconSize)
{
    QToolButton *button =
        flatButton(parent, name, styles().icons().close.icon(iconSize, styles().colors().textColor), iconSize);
    button->setToolTip(Tr::buttonTooltipCloseWithEsc());
    return button;
}

} // namespace FlatToolButton
