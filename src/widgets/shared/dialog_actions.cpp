/*
 * Builds the button pair that ends a dialog or form row: a secondary button goes into the row
 * first, then the primary one through the shared addPrimary. The buttons are created under the
 * given parent and run the callbacks moved into them. Nothing here closes a dialog, so that is up
 * to the callbacks.
 */
#include "widgets/shared/dialog_actions.h"

#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"

#include <QBoxLayout>

namespace {

// The primary action at the end of `row`.
VDPrimaryTextButton *addPrimary(QBoxLayout *row, QWidget *parent, DialogActions::Action action)
{
    // The title is read before onPressed is moved out of the action, which is this function's own
    // copy. An empty name leaves the object name unset.
    auto *primary = new VDPrimaryTextButton(action.title, parent);
    if (!action.name.isEmpty())
        primary->setObjectName(action.name);
    primary->setOnPressed(std::move(action.onPressed));
    row->addWidget(primary);
    return primary;
}

} // namespace

namespace DialogActions {

VDPrimaryTextButton *addCancelAnd(QBoxLayout *row, QWidget *parent, std::function<void()> onCancel,
                                  const QString &cancelName, Action action)
{
    auto *cancel = new VDSecondaryTextButton(Tr::buttonCancel(), parent);
    if (!cancelName.isEmpty())
        cancel->setObjectName(cancelName);
    cancel->setOnPressed(std::move(onCancel));
    row->addWidget(cancel);
    return addPrimary(row, parent, std::move(action));
}

void addResetAnd(QBoxLayout *row, QWidget *parent, std::function<void()> onReset, qreal resetTint, Action action)
{
    const AppColors &colors = styles().colors();
    auto *reset = new VDSecondaryTextButton(Tr::constantReset(), parent);
    // The style starts from the defaults and replaces only the two colours. With a resetTint of
    // 0.1 the background is the error colour at a tenth of its opacity.
    VDSecondaryTextButtonStyle resetStyle = VDSecondaryTextButtonStyle::defaults();
    resetStyle.foreground = colors.errorColor;
    resetStyle.background = AppColors::withOpacity(colors.errorColor, resetTint);
    reset->setStyle(resetStyle);
    reset->setOnPressed(std::move(onReset));
    row->addWidget(reset);
    VDPrimaryTextButton *primary = addPrimary(row, parent, std::move(action));
    primary->setStyle(VDPrimaryTextButtonStyle::success());
}

} // namespace DialogActions
