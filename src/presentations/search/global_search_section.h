#pragma once

// The app-wide search's front door: the content of the shell's search dialog. Called once by the
// start-up.
namespace GlobalSearchSection {

void registerSection();

} // namespace GlobalSearchSection
