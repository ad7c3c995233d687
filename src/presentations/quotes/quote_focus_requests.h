#pragma once

#include "data/models/entities/quote_tool/quote_tool_enumerations.h"

#include <QPointer>

#include <functional>

class QObject;
class QuoteToolController;

// The quote's requests to move the keyboard focus (a shortcut names a field): `apply` runs with
// each field the quote asks for, not when the request goes back to none, for as long as `owner`
// lives. Nothing runs for the request standing when the watch begins.
namespace QuoteFocusRequests {

void follow(QObject *owner, QPointer<QuoteToolController> quote, std::function<void(QTFocusNodesEnum)> apply);

} // namespace QuoteFocusRequests
