#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
enum class VTXAppUpdateEnum;

// The "App Updates" page of the settings dialog: one view for each state of the app's update,
// with the app's version, the offered one and its release notes, and the buttons that check,
// download and install. Shown while the update is settled (up to date or failed), it checks
// again.
class SettingsAppUpdatePage final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAppUpdatePage(QWidget *parent = nullptr);

    // The view of the state shown now.
    [[nodiscard]] QWidget *currentView() const { return m_view; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showState(VTXAppUpdateEnum state);
    [[nodiscard]] QWidget *checkingView();
    [[nodiscard]] QWidget *errorView();
    [[nodiscard]] QWidget *offerView(bool readyToInstall);
    [[nodiscard]] QWidget *downloadingView();
    [[nodiscard]] QWidget *upToDateView();
    void closeSettings();

    QString m_appVersion;
    QVBoxLayout *m_body = nullptr;
    QPointer<QWidget> m_view;
};
