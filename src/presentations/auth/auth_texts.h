#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// The sign-in section's texts: the current catalog's text, the English one when no catalog is
// set. A read inside Reactive::watch follows language changes.
namespace AuthTexts {

#define VTX_AUTH_TEXT(fn, key, english)                                                             \
    inline QString fn()                                                                             \
    {                                                                                               \
        const AppLocalizations *l10n = AppLocalizations::current();                                 \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

VTX_AUTH_TEXT(login, sidebarTileLogin, "Login")
VTX_AUTH_TEXT(guestSignup, constantGuestSignup, "Guest Signup")
VTX_AUTH_TEXT(welcome, sidebarTileWelcome, "Welcome")
VTX_AUTH_TEXT(hello, constantHello, "Hello")
VTX_AUTH_TEXT(email, constantEmail, "Email")
VTX_AUTH_TEXT(password, constantPassword, "Password")
VTX_AUTH_TEXT(confirmPassword, constantConfirmPassword, "Confirm Password")
VTX_AUTH_TEXT(enterPasswordAgain, constantEnterPasswordAgain, "Enter password again")
VTX_AUTH_TEXT(forgetPassword, constantForgetPassword, "Forget Password")
VTX_AUTH_TEXT(submit, constantSubmit, "Submit")
VTX_AUTH_TEXT(becomeAPartner, constantBecomeAPartner, "Become a partner")
VTX_AUTH_TEXT(join, constantJoin, "Join")
VTX_AUTH_TEXT(guest, constantGuest, "Guest")
VTX_AUTH_TEXT(backToLogin, constantBackToLogin, "Back to Login")
VTX_AUTH_TEXT(validEmail, constantPleaseProvideTheValidEmailAddress, "Please provide the valid Email Address")
VTX_AUTH_TEXT(passwordNotEmpty, constantPasswordMustNotBeEmpty, "Password must not be empty")
VTX_AUTH_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
VTX_AUTH_TEXT(error, constantError, "Error")
VTX_AUTH_TEXT(signupSuccessful, constantSignupSuccessful, "Signup Successful")
VTX_AUTH_TEXT(confirmationSentTo, constantConfirmationEmailHasBeenSentToYouOn,
               "Confirmation email has been sent to you on")
VTX_AUTH_TEXT(alreadyRegisteredSentTo, constantEmailAccountAlreadyRegisteredConfirmationEmailHasBeenSentToYouOn,
               "Email account already registered, Confirmation email has been sent to you on")
VTX_AUTH_TEXT(confirmAndLogin, constantConfirmYourEmailAndLoginIntoTheApp, "Confirm your email and Login into the app.")
VTX_AUTH_TEXT(emailAlreadyExists, constantEmailAlreadyExistsTryLogin, "Email already exists. Try Login")
VTX_AUTH_TEXT(continueText, constantContinue, "Continue")

#undef VTX_AUTH_TEXT

} // namespace AuthTexts
