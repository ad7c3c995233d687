#pragma once

#include "widgets/base/vd_backdrop_dialog.h"

// A modal dialog over the whole window on the kit's backdrop: the area outside its content shows
// the window blurred and dimmed with the text colour at 15 %, and a click there closes it, as
// does Escape.
class ShellModalDialog final : public VDBackdropDialog {
    Q_OBJECT
public:
    // Where the content sits and how much the window behind is blurred.
    struct Placement {
        Qt::Alignment alignment = Qt::AlignCenter;
        double backdropSigma = 1.0;
    };

    // Takes ownership of `content`; covers the top-level window of `anchor`.
    ShellModalDialog(QWidget *content, QWidget *anchor);
    ShellModalDialog(QWidget *content, QWidget *anchor, Placement placement);
};
