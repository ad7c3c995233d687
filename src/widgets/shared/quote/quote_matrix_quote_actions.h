#pragma once

#include "data/models/entities/app_access_level_entity.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

class QWidget;

// What a quote row's actions menu offers and what its entries do: the two downloads always; Edit
// for administrators and quote-tool users; Quote Status and Delete besides only for the quote's
// owner (an administrator, or its creator; an id that is missing never matches).
namespace QuoteMatrixQuoteActions {

enum class Entry { downloadExcel, downloadPdf, edit, quoteStatus, deleteQuote };

[[nodiscard]] QList<Entry> entriesFor(const AppAccessLevelEntity &access, const std::optional<QString> &userId,
                                      const QuoteMatrixQuoteRemoteModel &quote);

// The menu's entries; `redraw` runs after the quote's status changed in place (also when a
// failed change is rolled back).
[[nodiscard]] VDDropDownEntries menu(QWidget *context, QuoteMatrixQuoteRef quote, std::function<void()> redraw);

// Sets the status at once, asks the server, rolls back and tells on failure.
QCoro::Task<void> changeStatus(QuoteMatrixQuoteRef quote, QString status, std::function<void()> redraw);
// Fetches the quote's lines and reopens it in the quote tool (asking before a working quote
// with lines or a customer is replaced).
QCoro::Task<void> reopen(QPointer<QWidget> context, QuoteMatrixQuoteRef quote);
// Asks, then deletes and reloads the Quotes tab.
QCoro::Task<void> remove(QPointer<QWidget> context, QuoteMatrixQuoteRef quote);
// Deletes the quote on the server, the app busy meanwhile; a failure is reported under `library`
// and told. Whether the quote is gone.
QCoro::Task<bool> sendDeletion(QuoteMatrixQuoteRef quote, QString library);
// The server-made document again.
QCoro::Task<void> download(QuoteMatrixQuoteRef quote, bool pdf);

} // namespace QuoteMatrixQuoteActions
