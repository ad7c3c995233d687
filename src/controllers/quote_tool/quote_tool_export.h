#pragma once

#include "data/models/entities/quote_tool/quote_entity.h"
#include "data/models/entities/quote_tool/quote_tool_enumerations.h"
#include "data/models/remote/quote_tool/quote_response_remote_model.h"

#include <QCoroTask>

#include <functional>

// The export of the working quote (saved by the back-end, its document into Downloads, then a
// new quote for the same customer) and the re-download of a saved quote's document.
class QuoteToolExport final {
public:
    using OnLoading = std::function<void(bool)>;
    // Whether the view that started the export is still shown.
    using StillShown = std::function<bool()>;

    // Validates (sender branch, customer, contact person), saves and schedules the document.
    // Failures are shown; the working quote stays as it was.
    static QCoro::Task<void> exportQuote(OnLoading onLoading, QuoteEntity quote, ExportQuoteType type,
                                         StillShown stillShown = {});
    // The saved quote's document again; the working quote and its number stay. A failed fetch is
    // reported and passed on.
    static QCoro::Task<void> downloadQuoteFile(OnLoading onLoading, QString quoteId, ExportQuoteType type);
    // The app's loading overlay.
    [[nodiscard]] static OnLoading appBusy();
    // What the export asks of the quote tool's screens, set by its section's registerSection().
    struct Hooks {
        // Replaces the shown quote tool page by a new one.
        std::function<void()> refreshPage;
    };
    static void setHooks(Hooks hooks);

    // Drops the working quote and its number; `isReloading` is on for 2 s; then the shown quote
    // tool page is replaced (through the hook its section sets).
    static void newQuoteDraft();

    // The reply's document into Downloads under a free name of the type; none when it failed
    // (announced). Throws AppUnknownException when the document does not decode.
    static std::optional<QString> saveDocument(const QuoteResponseRemoteModel &reply, ExportQuoteType type);
};
