#pragma once

#include "presentations/menu/downloads/downloads_softwares_home_page.h"
#include "presentations/navigation/section_page.h"

// The software downloads section: its navigator with the downloads page. Leaving the section
// while the "Software Downloader" queue is idle drops the queue, so the next visit starts with a
// fresh one; a running queue keeps running.
class ProductsSoftwaresPage final : public Section<"Navigator Key for Products Softwares",
                                                   "/download-software-screen-sb", "", DownloadsSoftwaresHomePage> {
public:
    using Section::Section;
    ~ProductsSoftwaresPage() override;
};
