#pragma once

#include "core/detached_task.h"
#include "core/shared_result_failure.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

class QColor;
class QFont;
class QLabel;
class QVBoxLayout;
class VDCountryFlagViewerWidget;
class VDTextController;
struct VDFlagSize;

// What every suggestion selector (the quote tool's customer and sender company, the PO editor's
// partner and customer) is made of: the field over a column, its list wired to the host's
// callbacks, the loading and failure rows, and the parts of a suggestion row. Each selector
// configures it with its own data, texts and sizes.
namespace SuggestionSelectorCore {

// How the list of a selector behaves; every callback is the host's.
struct Wiring {
    QuoteToolSuggestionList::Options options;
    bool alignEnd = false;
    QuoteToolSuggestionList::RowsBuilder rows;
    // After the text at opening is kept.
    std::function<void()> opened;
    std::function<void(int index, bool byKey)> choose;
    // First thing on every close.
    std::function<void()> closing;
    // A close without a choice, with the text changed since the opening: unless mayRestore says
    // no, restore runs on the next turn of the event loop (while the host lives).
    std::function<bool()> mayRestore;
    std::function<void()> restore;
    // An edit of the text while the list is open (caret moves send nothing); `changed` tells
    // whether it differs from the text at opening, white space at the ends aside.
    std::function<void(const QString &text, bool changed)> edited;
};

// The host's column (no margins, `spacing` when given) with the single-line field on the
// controller, hinted with `hint`.
[[nodiscard]] textfields::VDTextField *makeField(QWidget *host, VDTextController *controller, const QString &hint,
                                                 std::optional<int> spacing = std::nullopt);
// The field's list, a child of the host.
QuoteToolSuggestionList *attachList(QWidget *host, textfields::VDTextField *field, VDTextController *controller,
                                    Wiring wiring);

// The shimmering rows shown while a load runs.
[[nodiscard]] QList<QWidget *> placeholderRows();
// The failed load's view: the message over the image, then Retry (named `retryName`), which
// calls onRetry while `guard` lives.
[[nodiscard]] QWidget *failurePanel(int imageSize, const QString &message, const QString &retryName, QObject *guard,
                                    std::function<void()> onRetry);
// The rows of a selector whose list comes from a kept load, while that load has no list to give:
// the placeholders while it runs or none is kept, the failure view (its message from
// failureText) once it has failed. None once it has its value.
template<typename T>
[[nodiscard]] std::optional<QList<QWidget *>> loadStateRows(const std::optional<SharedResult<T>> &load, int imageSize,
                                                            QString (*failureText)(const std::exception_ptr &error),
                                                            const QString &retryName, QObject *guard,
                                                            std::function<void()> onRetry)
{
    if (!load || !load->isFinished())
        return placeholderRows();
    if (load->hasFailed())
        return QList<QWidget *>{
            failurePanel(imageSize, failureText(finishedFailure(*load)), retryName, guard, std::move(onRetry))};
    return std::nullopt;
}

// A suggestion row's column, with the rows' insets and gap.
QVBoxLayout *rowColumn(QuoteToolSuggestionRow *row);
// A line of a suggestion row, under the lines already in its column: the widgets side by side,
// the one at `stretched` taking the room left.
void addLine(QVBoxLayout *column, const QList<QWidget *> &widgets, qsizetype stretched);
[[nodiscard]] QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent);
[[nodiscard]] QLabel *markupLabel(const QString &html, const QFont &font, const QColor &color, QWidget *parent);
// `text` with the matches of `query` highlighted.
[[nodiscard]] QLabel *highlightedLabel(const QString &text, const QString &query, const QFont &font,
                                       const QColor &color, QWidget *parent);
[[nodiscard]] VDCountryFlagViewerWidget *flag(const QString &iso2, const QString &country, const VDFlagSize &size,
                                              QWidget *parent);
// The field shows the chosen name (the text set only where it differs, so the caret stays, and
// not once the controller is gone), and the name again in its tooltip.
void showChosenName(VDTextController *controller, textfields::VDTextField *field, const QString &name);
// A paste into the field replaces its whole text with the clipboard's (an empty clipboard changes
// nothing, nor does a paste once the controller is gone).
void pasteReplacesText(textfields::VDTextField *field, VDTextController *controller);

// Follows the load its owner keeps while the list is open, and rebuilds the list once it has
// waited. The kept load may be dropped or replaced while the list waits (the caches cleared at
// a sign-out, a reload, a newer search): the list then waits for the load kept at that moment,
// or for the one `start` begins when none is kept, so it never shows the placeholders of a load
// that nobody runs. Without `start`, an empty slot ends the wait (the list shows what the slot
// says: a failed load that was let go, say). A failure is left to the list's failure view. A
// newer follower of the same list takes over: the older one ends without a rebuild.
template<typename Load>
QCoro::Task<void> rebuildWhenKeptLoaded(QPointer<QuoteToolSuggestionList> list,
                                        std::function<std::optional<Load>()> kept, std::function<Load()> start = {})
{
    if (!list)
        co_return;
    const quint64 follower = list->newFollower();
    bool waited = false;
    while (list->isOpen()) {
        std::optional<Load> load = kept();
        if (!load && start)
            load = start();
        if (!load)
            break;
        if (!load->isFinished()) {
            waited = true;
            try {
                (void)co_await load->wait();
            } catch (...) {
                // Shown in the list.
            }
            if (!list || !list->isNewestFollower(follower))
                co_return;
        }
        if (kept() == load)
            break;
    }
    if (waited && list->isOpen())
        list->rebuild();
}

// The list as it stands now, then rebuilt by a detached rebuildWhenKeptLoaded (`library` and
// `why` name the task in an error report).
template<typename Load>
void showKeptLoad(QuoteToolSuggestionList *list, std::function<std::optional<Load>()> kept, std::function<Load()> start,
                  const QString &library, const QString &why)
{
    list->rebuild();
    launchDetached(
        rebuildWhenKeptLoaded<Load>(QPointer<QuoteToolSuggestionList>(list), std::move(kept), std::move(start)),
        library, why);
}

} // namespace SuggestionSelectorCore
