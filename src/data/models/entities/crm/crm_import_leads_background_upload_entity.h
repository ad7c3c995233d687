#pragma once

#include <QString>

#include <optional>

// The one lead import that is ready to submit or running. It outlives the import dialog: the
// CRM home shows its progress while `show` and `isLoading` are set, and every entry point
// refuses a new file while one exists.
struct CRMImportLeadsBackgroundUploadEntity final {
    bool show = false;
    QString fileName;
    QString filePath;
    QString fileSize;                  // "12 KB"
    std::optional<QString> selectedAm; // none: the open pool
    std::optional<QString> countryName;
    std::optional<QString> countryIso2;
    double sentProgress = 0;     // 0 to 1
    double receivedProgress = 0; // 0 to 1
    bool isLoading = false;      // the import request runs
    bool isProcessing = false;   // sent, and no byte of the result received yet
    // The last failure's message, while the dialog shows it.
    std::optional<QString> error;
    bool operator==(const CRMImportLeadsBackgroundUploadEntity &) const = default;
};
