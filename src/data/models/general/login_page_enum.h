#pragma once

// The mode of the sign-in page: plain sign-in, guest sign-up or the partner application.
enum class LoginPageEnum { home, guest, partner };
