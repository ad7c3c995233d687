#include "widgets/shared/dialog_actions.h"

#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"

#include <QBoxLayout>

namespace DialogActions {

VDPrimaryTextButton *addCancelAnd(QBoxLayout *row, QWidget *parent, std::function<void()> onCancel,
                                  const QString &cancelName, Action action)
{
    auto *cancel = new VDSecondaryTextButton(Tr::buttonCancel(), parent);
    if (!cancelName.isEmpty())
        cancel->setObjectName(cancelName);
    cancel->setOnPressed(std::move(onCancel));
    row->addWidget(cancel);
    auto *primary = new VDPrimaryTextButton(action.title, parent);
    if (!action.name.isEmpty())
        primary->setObjectName(action.name);
    primary->setOnPressed(std::move(action.onPressed));
    row->addWidget(primary);
    return primary;
}

} // namespace DialogActions
