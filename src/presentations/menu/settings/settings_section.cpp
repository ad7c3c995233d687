#include "settings_section.h"

#include "presentations/menu/settings/settings_page.h"
#include "presentations/root/shell_entries.h"
#include "widgets/shared/countries_load_source.h"

namespace SettingsSection {

void registerSection()
{
    ShellEntries::registerSettingsPage([]() -> QWidget * { return new SettingsPage; });
    CountriesLoadSource::install();
}

} // namespace SettingsSection
