#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
namespace custom {
class VDTextField;
}

// The team form's password field: obscured until the eye is pressed, the four rules listed under
// it and met as they are typed, and a tick or cross for the whole. The text is checked as it is
// sent (trimmed); onValidChanged gets every new verdict.
class ProfileUpdateUserPasswordTextField final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileUpdateUserPasswordTextField(std::function<void(bool)> onValidChanged, QWidget *parent = nullptr);
    ~ProfileUpdateUserPasswordTextField() override;

    [[nodiscard]] custom::VDTextField *field() const { return m_field; }
    // None while empty.
    [[nodiscard]] std::optional<bool> isValid() const { return m_valid; }
    [[nodiscard]] QString rulesText() const;

Q_SIGNALS:
    void passwordChanged();

private:
    void evaluate();

    custom::VDTextField *m_field = nullptr;
    QLabel *m_mark = nullptr;
    QLabel *m_rules = nullptr;
    std::optional<bool> m_valid;
    std::function<void(bool)> m_onValidChanged;
};

// The confirmation beside it: a tick or cross by the match with the password, checked again
// whenever either text changes.
class ProfileUpdateUserConfirmPassTextField final : public QWidget {
    Q_OBJECT
public:
    ProfileUpdateUserConfirmPassTextField(ProfileUpdateUserPasswordTextField *password,
                                          std::function<void(bool)> onMatchChanged, QWidget *parent = nullptr);
    ~ProfileUpdateUserConfirmPassTextField() override;

    [[nodiscard]] custom::VDTextField *field() const { return m_field; }
    [[nodiscard]] std::optional<bool> isMatched() const { return m_matched; }

private:
    void evaluate();

    ProfileUpdateUserPasswordTextField *m_password = nullptr;
    custom::VDTextField *m_field = nullptr;
    QLabel *m_mark = nullptr;
    std::optional<bool> m_matched;
    std::function<void(bool)> m_onMatchChanged;
};
