/*
 * Turns changes of the quote's focus target into calls of a callback.
 */
#include "quote_focus_requests.h"

#include "controllers/quote_tool/quote_tool_controller.h"
#include "core/reactive.h"

#include <optional>

namespace QuoteFocusRequests {

void follow(QObject *owner, QPointer<QuoteToolController> quote, std::function<void(QTFocusNodesEnum)> apply)
{
    // The watch is tied to `owner` and not to the quote, so a destroyed quote reads as no target.
    Reactive::watch<std::optional<QTFocusNodesEnum>>(
        owner, [quote] { return quote ? quote->focusTarget() : std::nullopt; },
        [apply = std::move(apply)](const std::optional<QTFocusNodesEnum> &target) {
            if (target)
                apply(*target);
        },
        false);
}

} // namespace QuoteFocusRequests
