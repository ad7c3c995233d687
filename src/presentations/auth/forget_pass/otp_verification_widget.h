#pragma once

#include "presentations/auth/auth_fields.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class VDTertiaryTextButton;
class VDTextController;
namespace custom {
class VDTextField;
}

// Step 2 of the forgotten-password dialog: four one-digit fields for the e-mailed code. The
// focus moves on as digits are typed and back with Backspace; Ctrl+V spreads a pasted code over
// empty fields. Verify compares the typed code with the one the server returned.
class OtpVerificationWidget final : public QWidget {
    Q_OBJECT
public:
    OtpVerificationWidget(VDTextController *emailController, std::function<void(int)> goToTabIndex,
                          QWidget *parent = nullptr);

    [[nodiscard]] custom::VDTextField *digitField(int index) const { return m_fields[std::size_t(index)]; }
    [[nodiscard]] VDTertiaryTextButton *clearButton() const { return m_clear; }
    [[nodiscard]] VDPrimaryTextButton *verifyButton() const { return m_verify.button; }
    // The index of the digit field that has the focus, -1 when none has it.
    [[nodiscard]] int focusedField() const;

    void handlePasteEvent();
    void handleBackspaceDeleteEvent();
    // The app's window gained the focus.
    void onWindowFocus();
    void onVerifyPressed();
    void onClearPressed();

public Q_SLOTS:
    void stepShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFieldChanged(int index, const QString &text);
    void focusField(int index);
    void focusStep();
    void focusFirstEmptyOrStep();
    void refreshClear();
    [[nodiscard]] QString fieldText(int index) const;

    VDTextController *m_emailController;
    std::function<void(int)> m_goToTabIndex;
    std::array<custom::VDTextField *, 4> m_fields{};
    std::array<VDTextController *, 4> m_texts{};
    QLabel *m_sentTo = nullptr;
    VDTertiaryTextButton *m_clear = nullptr;
    AuthFields::StepSubmit m_verify;
    bool m_isVerifying = false;
};
