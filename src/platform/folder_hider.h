#pragma once

class QString;

// Marks a folder hidden where the platform keeps such a mark apart from the name (Windows:
// "attrib +h"); elsewhere it does nothing. Waits until done; the outcome is not examined.
class FolderHider final {
public:
    static void hide(const QString &folder);
};
