#pragma once

#include <QWidget>

// The profile section's global-settings route: the app's own settings that hold for every
// account on this computer, its language and its updates, as the settings dialog shows them.
class ProfileGlobalSettingsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileGlobalSettingsPage(QWidget *parent = nullptr);
};
