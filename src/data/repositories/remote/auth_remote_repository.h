#pragma once

#include <QCoroTask>
#include <QString>

#include <stdexcept>

class HttpForm;
struct AuthLoginParamsModel;
struct AuthSessionUpdateParamsModel;
struct AuthGuestSignUpParamsModel;
struct AuthForgetPasswordParamsModel;
struct AuthChangePasswordParamsModel;
struct LoginRemoteModel;
enum class GuestSignupResponseEnum;

// A refusal of an account call that the back-end sends without the AppException meaning:
// an unknown "status", or a failed password change (its text is the server's message).
class AuthReplyFailure final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The seven account calls. Only the session refresh is a full signed-in request; sign-out carries
// the token header alone; the others are made without a session.
class AuthRemoteRepository final {
public:
    QCoro::Task<LoginRemoteModel> login(AuthLoginParamsModel params);
    // Both in the name of the current session (its token header).
    QCoro::Task<void> logout();
    QCoro::Task<LoginRemoteModel> sessionUpdate(AuthSessionUpdateParamsModel params);
    QCoro::Task<GuestSignupResponseEnum> signup(AuthGuestSignUpParamsModel params);
    // The one-time code that the user must type. Refusals carry -10 ("0") or -11 ("2").
    QCoro::Task<QString> forgetPassword(AuthForgetPasswordParamsModel params);
    QCoro::Task<void> changePassword(AuthChangePasswordParamsModel params);
    // The partner application's whole form (its fields and documents); returns the server's message.
    QCoro::Task<QString> partnerApplicationFormSave(HttpForm form);
};
