/*
 * Creates the label and reminder controls and opens the settings dialog, handing the controls out
 * as plain QWidget pointers.
 */
#include "crm_sub_tab_extras.h"

#include "presentations/menu/crm/home/crm_reminder_status_selector_widget.h"
#include "presentations/menu/crm/labels/crm_add_labels_button.h"
#include "presentations/menu/crm/labels/crm_label_selector_widget.h"
#include "presentations/menu/crm/settings/crm_settings_widget.h"
#include "widgets/base/vd_backdrop_dialog.h"

namespace CrmSubTabExtras {

QWidget *labelSelector(const QList<CRMLabelLocalModel> &labels, QWidget *parent)
{
    // Without labels the result is null, so the caller must check it before use.
    if (labels.isEmpty())
        return nullptr;
    return new CrmLabelSelectorWidget(labels, parent);
}

QWidget *addLabelsButton(QWidget *parent)
{
    return new CRMAddLabelsButton(false, std::nullopt, std::nullopt, std::nullopt, parent);
}

QWidget *reminderSelector(QWidget *parent)
{
    return new CrmReminderStatusSelectorWidget(parent);
}

void showSettingsDialog(QWidget *page)
{
    // The page must not be null: its window becomes the dialog's parent.
    auto *dialog = new CRMSettingsWidget(page->window());
    VDBackdropDialog::host(dialog, page);
}

} // namespace CrmSubTabExtras
