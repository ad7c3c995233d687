#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
namespace custom {
class VDTextField;
}

// The team form's password field: obscured until the eye is pressed, and a tick or cross for the
// whole. While the field has the focus, a panel floats under it with the four rules, each ticked
// once it is met. The text is checked as it is sent (trimmed); onValidChanged gets every new
// verdict.
class ProfileUpdateUserPasswordTextField final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileUpdateUserPasswordTextField(std::function<void(bool)> onValidChanged, QWidget *parent = nullptr);
    ~ProfileUpdateUserPasswordTextField() override;

    [[nodiscard]] custom::VDTextField *field() const { return m_field; }
    // None while empty.
    [[nodiscard]] std::optional<bool> isValid() const { return m_valid; }
    // The floating rules panel while it is open; none while the field has not the focus.
    [[nodiscard]] QFrame *rulesPanel() const { return m_panel; }
    // Whether each rule is met, in the panel's order (letter, digit, special character, length).
    [[nodiscard]] std::array<bool, 4> rulesMet() const { return m_met; }

Q_SIGNALS:
    void passwordChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void evaluate();
    void centreInForm();
    void openPanel();
    void closePanel();
    void placePanel();
    void paintRules();

    custom::VDTextField *m_field = nullptr;
    QLabel *m_mark = nullptr;
    QPointer<QFrame> m_panel;
    std::array<QLabel *, 4> m_ruleMarks{};
    std::array<bool, 4> m_met{};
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
