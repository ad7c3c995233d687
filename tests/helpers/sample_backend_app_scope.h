#pragma once

#include "temporary_database.h"

#include <QString>
#include <QTemporaryDir>

#include <optional>

// What a test that runs the app against the sample back-end sets up first: the settings
// (XDG_CONFIG_HOME) and a Downloads folder in a fresh folder, the store open in a data folder of
// its own, and no pauses between the catalog's and the synchronisation's stages. Started before
// the back-end, which reads the catalog size when it starts.
class SampleBackendAppScope final {
public:
    // False when a folder could not be made. catalogSize: how many products the back-end makes
    // (its own default when none).
    [[nodiscard]] bool start(std::optional<int> catalogSize = std::nullopt);
    // Puts the Downloads folder back and closes the store.
    void finish();

    [[nodiscard]] QString dataPath() const { return m_data.path(); }
    [[nodiscard]] QString downloadsPath() const { return m_root.filePath(QStringLiteral("downloads")); }

private:
    QTemporaryDir m_root;
    TemporaryDatabase m_data;
};
