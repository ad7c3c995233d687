#pragma once

#include <QWidget>

struct ShellProfile;
class QMenu;

// The round profile picture of the signed-in user. Enabled (in the sidebar) it opens the account
// menu on a click; disabled it is the menu's own header picture.
class AppProfileIconWidget final : public QWidget {
    Q_OBJECT
public:
    AppProfileIconWidget(double size, bool enabled, QWidget *parent = nullptr);

    // The picture's address: the website base, then the user's picture for a team user ("user")
    // or the company logo for every other role; "NOT_FOUND" when that path is absent.
    [[nodiscard]] static QString pictureAddress(const ShellProfile &profile);
    // First and last name, else the general name, else the company name, else "------".
    [[nodiscard]] static QString displayName(const ShellProfile &profile);
    [[nodiscard]] static QString emailLine(const ShellProfile &profile);

    // Builds the account menu (shown on click).
    [[nodiscard]] QMenu *makeMenu();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_size;
    bool m_enabled;
    QString m_address;
};
