#pragma once

#include "data/models/local/crm/crm_label_local_model.h"

#include <QList>

class QWidget;

// The parts of the CRM sub-tab bar and tool bar that the label and settings screens provide: the
// label chooser, the add-label button, the reminder-range chooser and the settings dialog.
namespace CrmSubTabExtras {

// Chooses a label as the sub-tab ("Labels", or the chosen label's name). None without labels.
[[nodiscard]] QWidget *labelSelector(const QList<CRMLabelLocalModel> &labels, QWidget *parent);
// The add-label button for the selected leads.
[[nodiscard]] QWidget *addLabelsButton(QWidget *parent);
// The reminder range of the Reminders tab; a choice refreshes the lists.
[[nodiscard]] QWidget *reminderSelector(QWidget *parent);
// The "CRM Settings" dialog over the page.
void showSettingsDialog(QWidget *page);

} // namespace CrmSubTabExtras
