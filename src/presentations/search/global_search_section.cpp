/*
 * Hands the shell a factory that makes a new search bar widget at each call.
 */
#include "global_search_section.h"

#include "app_global_search_bar_widget.h"

#include "presentations/root/shell_entries.h"

namespace GlobalSearchSection {

void registerSection()
{
    ShellEntries::registerSearchPage([] { return new AppGlobalSearchBarWidget; });
}

} // namespace GlobalSearchSection
