/*
 * Builds a dialog's heading row: the title takes the stretch, and the close button's click is
 * wired to the dialog's reject.
 */
#include "presentations/profile/profile_dialog_title_row.h"

#include "constants/app_type_scale.h"
#include "widgets/shared/flat_tool_button.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace ProfileDialogTitleRow {

QHBoxLayout *make(QLabel *title, QDialog *dialog, QWidget *parent, int closeIcon)
{
    VDKitPalette::setPixelSize(title, AppTypeScale::dialogTitle);
    // The layout is made without a parent; the caller has to add it to a layout or widget.
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(title, 1);
    QToolButton *close = FlatToolButton::close(parent, QStringLiteral("dialogClose"), closeIcon);
    QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
    titleRow->addWidget(close);
    return titleRow;
}

} // namespace ProfileDialogTitleRow
