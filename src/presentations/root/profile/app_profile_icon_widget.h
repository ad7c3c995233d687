#pragma once

#include <QString>
#include <QWidget>

#include <optional>

struct LoginLocalModel;
class QMenu;

// The round profile picture of the signed-in user. Enabled (in the sidebar) it opens the account
// menu on a click; disabled it is the menu's own header picture.
class AppProfileIconWidget final : public QWidget {
    Q_OBJECT
public:
    // What the picture and the menu header show of the stored sign-in record.
    struct Profile {
        QString role;
        QString userPic;
        QString companyLogo;
        QString firstName;
        QString lastName;
        QString name;
        QString companyName;
        QString userEmail;
        QString email1;
        bool operator==(const Profile &) const = default;

        [[nodiscard]] static Profile of(const std::optional<LoginLocalModel> &record);
        // The signed-in user's, read from the session (a bindable read).
        [[nodiscard]] static Profile current();
    };

    AppProfileIconWidget(double size, bool enabled, QWidget *parent = nullptr);

    // The picture's address: the website base, then the user's picture for a team user ("user")
    // or the company logo for every other role; "NOT_FOUND" when that path is absent.
    [[nodiscard]] static QString pictureAddress(const Profile &profile);
    // First and last name, else the general name, else the company name, else "------".
    [[nodiscard]] static QString displayName(const Profile &profile);
    [[nodiscard]] static QString emailLine(const Profile &profile);

    // Builds the account menu (shown on click).
    [[nodiscard]] QMenu *makeMenu();
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QString address() const { return m_address; }

    // "View Profile": the profile section, then 50 ms later its own page.
    static void viewProfile();
    // "Logout": signs out, then returns to the dashboard; a failed sign-out stays where it is.
    static void logout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_size;
    bool m_enabled;
    QString m_address;
};
