#pragma once

#include <QWidget>

class PartnerPageBody;
class VDTertiaryTextButton;

// The partner application page of the sign-in section: its title bar with the way back to the
// login, and the application's body.
class AuthPartnerFormPage final : public QWidget {
    Q_OBJECT
public:
    explicit AuthPartnerFormPage(QWidget *parent = nullptr);

    [[nodiscard]] PartnerPageBody *body() const { return m_body; }

private:
    PartnerPageBody *m_body = nullptr;
    VDTertiaryTextButton *m_login = nullptr;
};
