#pragma once

// The result of a guest sign-up.
enum class GuestSignupResponseEnum { emailSent, error, emailAlreadyRegistered, emailAlreadyExists };
