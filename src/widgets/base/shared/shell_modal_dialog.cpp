/*
 * Sets up the backdrop dialog base from a placement: styleOf() starts from the base's default
 * style and replaces just the alignment and the blur, and the shorter constructor delegates with a
 * default Placement.
 */
#include "shell_modal_dialog.h"

namespace {

VDBackdropDialog::Style styleOf(const ShellModalDialog::Placement &placement)
{
    VDBackdropDialog::Style style = VDBackdropDialog::defaults();
    style.alignment = placement.alignment;
    style.backdropSigma = placement.backdropSigma;
    return style;
}

} // namespace

ShellModalDialog::ShellModalDialog(QWidget *content, QWidget *anchor) : ShellModalDialog(content, anchor, Placement{})
{
}

ShellModalDialog::ShellModalDialog(QWidget *content, QWidget *anchor, Placement placement)
    : VDBackdropDialog(content, anchor, styleOf(placement))
{
    setObjectName(QStringLiteral("ShellModalDialog"));
}
