/*
 * Builds the ready-styled inputs and buttons of the sign-in screens, so that the pages only place
 * them and add their own actions. passwordField joins a text field to the button from eyeButton,
 * and addStepSubmit pairs a button from submitButton with a progress ring in one StepSubmit.
 * Colours are read from the current styles when a widget is built. The notify functions wrap a
 * text in a notification model and show it.
 */
#include "auth_fields.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_texts.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "presentations/auth/auth_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace AuthFields {

namespace {
QWidget *iconPrefix(const AppIcon &icon)
{
    auto *label = PlainLabel::make();
    label->setPixmap(icon.pixmap(18, styles().colors().mutedTextColor));
    return custom::buildVDTextFieldPrefixIcon(label, 8);
}
} // namespace

custom::VDTextField *emailField(const QString &emptyMessage, QWidget *parent)
{
    auto *field = new custom::VDTextField(parent);
    field->setLabelText(Tr::constantEmail());
    field->setHintText(QStringLiteral("name@example.com"));
    field->setPrefix(iconPrefix(styles().icons().email));
    // The message is captured by value, since the check runs long after emailField has returned.
    // Only emptiness is tested, not the form of the address; nullopt means the text passes.
    field->setValidator([emptyMessage](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return emptyMessage;
        return std::nullopt;
    });
    return field;
}

VDTertiaryTextButton *eyeButton(custom::VDTextField *field)
{
    auto *eye = new VDTertiaryTextButton;
    eye->setObjectName(QStringLiteral("eye"));
    colorFlatButton(eye, styles().colors().mutedTextColor);
    eye->setIconSize(AuthStyle::defaults().eyeIcon);
    eye->setMinimumSize(AuthStyle::defaults().eyeButton, AuthStyle::defaults().eyeButton);
    const auto showState = [eye](bool shown) {
        const auto &icons = styles().icons();
        eye->setIconGlyph(shown ? icons.eyeSlash.glyph() : icons.eye.glyph());
    };
    showState(false);
    // The handler keeps the state itself, starting at hidden, so the field must start obscured, as
    // passwordField sees to. The first press turns shown to true, lifts the obscuring and swaps
    // the icon to the slashed eye; the second undoes both. The field is held by plain pointer and
    // has to outlive the button's presses.
    eye->setOnPressed([field, showState, shown = false]() mutable {
        shown = !shown;
        field->setObscureText(!shown);
        showState(shown);
    });
    return eye;
}

custom::VDTextField *passwordField(const QString &label, const QString &hint, QWidget *parent)
{
    auto *field = new custom::VDTextField(parent);
    field->setLabelText(label);
    field->setHintText(hint);
    field->setObscureText(true);
    field->setPrefix(iconPrefix(styles().icons().lock));
    field->setSuffix(eyeButton(field));
    // The text is looked up when the check runs, so it follows the language, unlike the message
    // emailField is given once.
    field->setValidator([](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return Tr::constantPasswordMustNotBeEmpty();
        return std::nullopt;
    });
    return field;
}

VDTertiaryTextButton *link(QWidget *parent)
{
    auto *button = new VDTertiaryTextButton({}, parent);
    button->setColor(styles().colors().accentColor);
    button->setUnderlineOnHover(true);
    return button;
}

void colorFlatButton(VDTertiaryTextButton *button, const QColor &color)
{
    button->setColor(color);
    // The property ignores the button's state, so hovering or pressing does not change the colour.
    button->setColorProperty([color](const VDButtonState &) { return color; });
}

VDPrimaryTextButton *submitButton(qreal fontSize, QWidget *parent)
{
    auto *button = new VDPrimaryTextButton({}, parent);
    auto style = VDPrimaryTextButtonStyle::defaults();
    style.background = styles().colors().darkBlueColor;
    style.foreground = styles().colors().lightTextColor;
    button->setStyle(style);
    button->setFontSize(fontSize);
    button->setFixedButtonHeight(AuthStyle::defaults().submitHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

void StepSubmit::showLoading(bool loading) const
{
    // Exactly one of the two is left unhidden. Both pointers must be set, as addStepSubmit does; a
    // default StepSubmit holds nulls.
    button->setVisible(!loading);
    progress->setVisible(loading);
}

StepSubmit addStepSubmit(QVBoxLayout *column, const QString &caption, std::function<void()> onPressed, QWidget *step)
{
    StepSubmit submit;
    submit.button = submitButton(AppTypeScale::sectionTitle, step);
    submit.button->setText(caption);
    submit.button->setMinimumWidth(AuthStyle::defaults().stepButtonWidth);
    submit.button->setOnPressed(std::move(onPressed));
    // An aligned item gets its preferred size instead of the whole cell, so the expanding policy
    // from submitButton does not stretch it here and the minimum width takes effect.
    column->addWidget(submit.button, 0, Qt::AlignHCenter);
    submit.progress = new VDCircularProgressIndicator(36, 3, styles().colors().darkBlueColor, step);
    // A hidden widget takes no room in the layout, so the ring later appears where the button
    // stood.
    submit.progress->hide();
    column->addWidget(submit.progress, 0, Qt::AlignHCenter);
    return submit;
}

void notifyError(const QString &text)
{
    showNotification(NotificationModel(NotificationType::error, {.body = text}));
}

void notifySuccess(const QString &text)
{
    showNotification(NotificationModel(NotificationType::success, {.body = text}));
}

} // namespace AuthFields
