#pragma once

// The kind of a confirmation: decides the confirm button's colour and its default label.
enum class ConfirmationDialogTypeEnum {
    cancel,  // confirming that something is cancelled: red, "Cancel"
    delete_, // red, "Delete"
    info,    // accent, "Continue"
    success, // green, "Continue"
};
