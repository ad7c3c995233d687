#pragma once

#include <QString>

#include <functional>

class QColor;

class QVBoxLayout;
class QWidget;
class VDCircularProgressIndicator;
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
// The eye button of a password field: it shows or hides the field's text (hidden at first).
[[nodiscard]] VDTertiaryTextButton *eyeButton(custom::VDTextField *field);
// A password field with the eye button at its end that shows or hides the text; its check
// refuses an empty text.
[[nodiscard]] custom::VDTextField *passwordField(const QString &label, const QString &hint, QWidget *parent);
// A link: accent colour, underlined while hovered, hand cursor.
[[nodiscard]] VDTertiaryTextButton *link(QWidget *parent);
// Gives a flat button's icon the colour of its text (flat buttons draw no icon otherwise).
void colorFlatButton(VDTertiaryTextButton *button, const QColor &color);
// The filled dark-blue button of a form, light text of `fontSize`.
[[nodiscard]] VDPrimaryTextButton *submitButton(qreal fontSize, QWidget *parent);

// The button that ends a step of a forgotten password, and the ring that stands in its place
// while the step's request runs.
struct StepSubmit {
    VDPrimaryTextButton *button = nullptr;
    VDCircularProgressIndicator *progress = nullptr;

    // The ring in place of the button while loading, the button otherwise.
    void showLoading(bool loading) const;
};
// Adds a step's submit button (`caption`, at least a step button wide, `onPressed`) and under it
// its ring (hidden) to the step's column, both centred.
[[nodiscard]] StepSubmit addStepSubmit(QVBoxLayout *column, const QString &caption, std::function<void()> onPressed,
                                       QWidget *step);

void notifyError(const QString &text);
void notifySuccess(const QString &text);

} // namespace AuthFields
