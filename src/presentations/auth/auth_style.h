#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/base/vd_style_defaults.h"

// The sizes of the sign-in screens: the card over the backdrop, the sign-in column, the password
// field's eye and the steps of a forgotten password.
struct AuthStyle : VDStyleDefaults<AuthStyle> {
    // The rounding of a card over the backdrop.
    int cardRadius = 16;
    // The sign-in page's centred column, and the letter spacing of the e-mail in the sign-up
    // outcome.
    int columnWidth = 460;
    double emailLetterSpacing = 1.05;
    // The least size of the eye that shows or hides a password.
    int eyeButton = 28;
    // A forgotten password: the steps' page height, the least width of a step's button, the
    // e-mail field's least height and one digit's box of the code.
    int stepsHeight = 300;
    int stepButtonWidth = 160;
    int emailFieldHeight = 50;
    int digitWidth = 50;
    // The steps' tabs: a step's circle and the room its ring takes beyond it.
    int stepDiameter = 34;
    int stepRing = AppSpacing::inlineGap;
    // A forgotten password's card: its title's letter spacing, the close glyph, the note's letter
    // spacing over the e-mail field, and a digit box's rounding and the room above and below its
    // digit.
    double stepsTitleLetterSpacing = 0.95;
    int stepsCloseIcon = 22;
    double emailNoteLetterSpacing = 1.1;
    int digitRadius = 12;
    int digitPadding = AppSpacing::controlPadding;
    // The backdrop's size when no window is there to cover, and the shadow under its card.
    int backdropWidth = 900;
    int backdropHeight = 640;
    VDShadowStyle cardShadow{24, AppSpacing::inlineGap, 0.15};
    // The eye's glyph, and the height of a submit button and of the guest button.
    int eyeIcon = 20;
    int submitHeight = 48;
};
