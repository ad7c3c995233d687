/*
 * Connects the settings screens to the shell and the update controller; the registered factory
 * returns a new SettingsPage without a parent on each call, so its caller must place it.
 */
#include "settings_section.h"

#include "controllers/app_update_controller.h"
#include "presentations/menu/settings/build_installation_dialog_box_widget.h"
#include "presentations/menu/settings/settings_page.h"
#include "presentations/root/shell_entries.h"
#include "widgets/shared/countries_load_source.h"

namespace SettingsSection {

void registerSection()
{
    ShellEntries::registerSettingsPage([]() -> QWidget * { return new SettingsPage; });
    CountriesLoadSource::install();
    AppUpdateController::setHooks({.openInstallationDialog = &BuildInstallationDialogBoxWidget::open});
}

} // namespace SettingsSection
