#pragma once

#include <QString>

class QWidget;
class VDPrimaryTextButton;
class VDTertiaryTextButton;
namespace custom {
class VDTextField;
}

// The fields, links and buttons the sign-in screens share, and their notifications.
namespace AuthFields {

// An e-mail field: label "Email", a sample address as hint, the mail icon in front; its check
// gives `emptyMessage` for an empty text.
[[nodiscard]] custom::VDTextField *emailField(const QString &emptyMessage, QWidget *parent);
// A password field with the eye button at its end that shows or hides the text; its check
// refuses an empty text.
[[nodiscard]] custom::VDTextField *passwordField(const QString &label, const QString &hint, QWidget *parent);
// A link: accent colour, underlined while hovered, hand cursor.
[[nodiscard]] VDTertiaryTextButton *link(QWidget *parent);
// The filled dark-blue button of a form, light text of `fontSize`.
[[nodiscard]] VDPrimaryTextButton *submitButton(qreal fontSize, QWidget *parent);

void notifyError(const QString &text);
void notifySuccess(const QString &text);

} // namespace AuthFields
