/*
 * Sends the edited stocks and prices of the partner products and folds the accepted ones back into
 * the selected records. rowsOf() makes rows whose edited and initial values are equal, the caller
 * changes the edited ones, and run() sends a request for each difference. The outcomes sit in a
 * shared record that the requests write into by slot; run() reads it once all have ended, and
 * report() turns it into the text for the user.
 */
#include "my_price_list_edit_update.h"

#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"

#include "controllers/my_price_list_controller.h"
#include "data/models/remote/params/my_price_list_product_figure_params_model.h"

#include <QCoroTimer>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Held by shared_ptr, so the record lives as long as any request that still has to write its slot.
struct MyPriceListEditPending {
    MyPriceListEditOutcomes outcomes;
};

// Awaits one update request and writes its outcome into the slot of `list` it was given when
// sent, so the report lists and numbers the products in the order they were sent, however the
// replies arrive.
QCoro::Task<void> myPriceListRequest(std::shared_ptr<MyPriceListEditPending> pending,
                                     QList<MyPriceListEditOutcomes::Outcome> MyPriceListEditOutcomes::*list,
                                     qsizetype slot, QCoro::Task<void> request)
{
    // Any exception leaves ok false and stops here, so one failed request does not keep run() from
    // awaiting the others.
    bool ok = false;
    try {
        co_await std::move(request);
        ok = true;
    } catch (...) {
    }
    (pending->outcomes.*list)[slot].ok = ok;
}

// No value means that no request of this kind was sent for the product, which differs from a
// failed one.
std::optional<bool> myPriceListOutcomeOf(const QList<MyPriceListEditOutcomes::Outcome> &list, const QString &modelId)
{
    for (const auto &outcome : list)
        if (outcome.modelId == modelId)
            return outcome.ok;
    return std::nullopt;
}

// The numbers count the successes too: if the second of three outcomes fails, its line carries
// number 2.
QString myPriceListFailures(const QList<MyPriceListEditOutcomes::Outcome> &list)
{
    QStringList lines;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!list.at(i).ok)
            lines.append(CaptionWordOrder::rowNumber(i + 1) + QLatin1Char(' ') + list.at(i).partcode);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Empty lists count as success, so a run without any change reports the plain updated text.
bool MyPriceListEditOutcomes::allSucceeded() const
{
    const auto ok = [](const Outcome &o) { return o.ok; };
    return std::all_of(stock.begin(), stock.end(), ok) && std::all_of(price.begin(), price.end(), ok);
}

QString MyPriceListEditOutcomes::report() const
{
    if (allSucceeded())
        return Tr::constantProductsDataUpdated();
    QString text = Tr::constantProductsDataUpdated() + QStringLiteral("\n\n") + Tr::constantExceptTheFollowingProducts()
                   + QLatin1Char('.');
    const auto failed = [](const Outcome &o) { return !o.ok; };
    if (std::any_of(price.begin(), price.end(), failed))
        text += QStringLiteral("\n\n* ") + Tr::constantProductsThatHaveErrorInUpdatingTheirPricing()
                + QStringLiteral(":\n") + myPriceListFailures(price);
    if (std::any_of(stock.begin(), stock.end(), failed))
        text += QStringLiteral("\n\n* ") + Tr::constantProductsThatHaveErrorInUpdatingTheirStock()
                + QStringLiteral(":\n") + myPriceListFailures(stock);
    return text;
}

namespace MyPriceListEditUpdate {

QList<MyPriceListEditRow> rowsOf(const QList<PartnerProductLocalModel> &selected)
{
    QList<MyPriceListEditRow> rows;
    for (const PartnerProductLocalModel &record : selected)
        rows.append({record.modelId, record.partcode, record.stock, record.price, record.stock, record.price});
    return rows;
}

QCoro::Task<MyPriceListEditOutcomes> run(QList<MyPriceListEditRow> rows, QString partnerId, QString countryIso,
                                         int settlePauseMs)
{
    auto pending = std::make_shared<MyPriceListEditPending>();
    MyPriceListController &controller = MyPriceListController::instance();
    // The stock updates go first, then the prices: each changed row sends one request of a kind.
    struct Update {
        // Member pointers let one loop serve both kinds: which test to ask, and which outcome list
        // to fill.
        bool (MyPriceListEditRow::*changed)() const;
        QList<MyPriceListEditOutcomes::Outcome> MyPriceListEditOutcomes::*outcomes;
        std::function<QCoro::Task<void>(const MyPriceListEditRow &)> send;
    };
    const Update updates[] = {
        {&MyPriceListEditRow::stockChanged, &MyPriceListEditOutcomes::stock,
         [&](const MyPriceListEditRow &row) {
             return controller.updateProductStocksData(
                 {partnerId, row.partcode, row.stock.value_or(QString()), countryIso});
         }},
        {&MyPriceListEditRow::priceChanged, &MyPriceListEditOutcomes::price,
         [&](const MyPriceListEditRow &row) {
             return controller.updateProductPriceData(
                 {partnerId, row.partcode, row.price.value_or(QString()), countryIso});
         }},
    };
    std::vector<QCoro::Task<void>> requests;
    for (const Update &update : updates)
        for (const MyPriceListEditRow &row : rows) {
            if (!(row.*update.changed)())
                continue;
            QList<MyPriceListEditOutcomes::Outcome> &outcomes = pending->outcomes.*update.outcomes;
            // The slot is appended before the request is made and passed on as an index, because
            // later appends can move the list's elements. A request that ends at once already
            // finds its slot in place.
            outcomes.append({row.modelId, row.partcode, false});
            requests.push_back(myPriceListRequest(pending, update.outcomes, outcomes.size() - 1, update.send(row)));
        }
    // The tasks are already running, so awaiting them in turn takes about as long as the slowest,
    // not the sum.
    for (auto &request : requests)
        co_await request;
    co_await QCoro::sleepFor(std::chrono::milliseconds(settlePauseMs));

    // Read after the waits, so it is the selection as it stands now; a row whose product has left
    // it is skipped.
    QList<PartnerProductLocalModel> selected = controller.selectedProducts();
    for (const MyPriceListEditRow &row : rows) {
        // Outcomes go by model id: two products of one part code never take each other's values.
        auto record =
            std::find_if(selected.begin(), selected.end(), [&](const auto &p) { return p.modelId == row.modelId; });
        if (record == selected.end())
            continue;
        // Stock and price are judged apart: with the price accepted and the stock refused, the
        // record takes the new price and keeps its old stock. A kind that was not sent leaves the
        // record alone as well.
        if (myPriceListOutcomeOf(pending->outcomes.price, row.modelId).value_or(false))
            record->price = row.price;
        if (myPriceListOutcomeOf(pending->outcomes.stock, row.modelId).value_or(false))
            record->stock = row.stock;
    }
    co_await controller.updateProductsData(selected);
    co_return pending->outcomes;
}

} // namespace MyPriceListEditUpdate
