#pragma once

#include "presentations/navigation/section_page.h"
#include "presentations/partners_locator/partners_locator_home_page.h"

// The partner locator section: its navigator with the one page of the section.
using PartnersLocatorPage =
    Section<"Navigator Key for Partners Locator", "/partners-locator-screen-sb", "", PartnersLocatorHomePage>;
