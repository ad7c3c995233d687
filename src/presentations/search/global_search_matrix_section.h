#pragma once

#include "global_search_result_section.h"
#include "global_search_info_card.h"
#include "global_search_navigation.h"

#include "controllers/global_search/global_search_detail_caches.h"
#include "controllers/root_controller.h"
#include "functions/global_search/global_search_matrix_rows.h"

#include "core/shared_result.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QTimer;

// A matrix area of the app-wide search (orders, the partner's own orders, quotes): it loads the
// matrix's cached full list as soon as the dialog opens, finds rows by their folded fields and
// total, shows five under its header (the loader while loading, the failure with Retry), shows
// the hovered row's card beside the dialog, and leads to the matrix page.
class GlobalSearchMatrixSection : public GlobalSearchResultSection {
    Q_OBJECT
public:
    // What an area gives: its texts, its list and what a pick does.
    struct Source {
        QString (*title)() = nullptr;
        QString (*failureText)() = nullptr;
        // The card's failure names quotes rather than orders.
        bool quotes = false;
        // The card's details of one key.
        GlobalSearchInfoCard::Loader cardLoader;
        // The area's list, loaded or awaited from the matrix's cache, as rows. A failure is
        // passed on after the failed cache is dropped, so the next opening asks again.
        std::function<QCoro::Task<QList<GlobalSearchMatrixRow>>()> loadRows;
        // Drops the matrix's cached list (Retry).
        std::function<void()> dropCachedList;
        // A row of the hits was picked; the dialog is closed already and the page was
        // `pageWasCurrent` before.
        std::function<void(const GlobalSearchMatrixRow &row, bool pageWasCurrent)> afterPick;
    };

    GlobalSearchMatrixSection(SideBarEnum page, qreal dialogWidth, Source source, QWidget *parent = nullptr);
    ~GlobalSearchMatrixSection() override;

    void search(const QString &query) override;

    enum class Load { loading, failed, loaded };
    [[nodiscard]] Load loadState() const { return m_load; }
    [[nodiscard]] QList<GlobalSearchMatrixRow> hits() const { return m_hits; }
    [[nodiscard]] QWidget *body() const { return m_bodyHost; }
    [[nodiscard]] GlobalSearchInfoCard *card() const { return m_card; }
    [[nodiscard]] std::optional<QString> hoveredKey() const { return m_hoveredKey; }
    // Whether the wait before the card shows, or the one after the pointer left the rows, runs.
    [[nodiscard]] bool isCardPending() const;
    [[nodiscard]] bool isLeavePending() const;
    // Drops the failed list and loads again.
    void pressRetry();
    // The pointer leaving the rows (what leaving the body does).
    void leaveRows();
    // The pointer entering and leaving the card.
    void setCardHovered(bool hovered);

    // The card's frame width for a window: half the room beside the dialog, within 300 to 360.
    [[nodiscard]] static int cardWidthFor(int windowWidth, qreal dialogWidth);

    struct Waits {
        std::chrono::milliseconds show{200};
        std::chrono::milliseconds exit{125};
        std::chrono::milliseconds preset{300};
    };
    [[nodiscard]] static Waits &waits();

    static constexpr int limit = 5;

    // Awaits a matrix's cached list; a failed list is dropped while it is still the cached one
    // (the next opening or the matrix page asks again) and the failure passed on.
    template<class T>
    static QCoro::Task<T> awaitCachedList(SharedResult<T> pending,
                                          std::function<std::optional<SharedResult<T>>()> cached,
                                          std::function<void()> drop)
    {
        bool failed = false;
        T list;
        try {
            list = co_await pending.wait();
        } catch (...) {
            failed = true;
        }
        if (failed) {
            if (const std::optional<SharedResult<T>> now = cached(); now && *now == pending)
                drop();
            throw std::runtime_error("matrix list failed");
        }
        co_return list;
    }
    // A record's row, with the account managers' names by id.
    template<class Ref>
    using RowOf = std::function<GlobalSearchMatrixRow(const typename Ref::element_type &record,
                                                      const QHash<QString, QString> &managers)>;
    // The rows of a matrix's cached list of records, awaited as awaitCachedList does: one made by
    // `row` for each present record. `listed`, when given, holds those records by their rows' keys
    // until the next list.
    template<class Ref>
    static QCoro::Task<QList<GlobalSearchMatrixRow>>
    cachedRows(SharedResult<QList<Ref>> pending, std::function<std::optional<SharedResult<QList<Ref>>>()> cached,
               std::function<void()> drop, RowOf<Ref> row, std::shared_ptr<QHash<QString, Ref>> listed = {})
    {
        const QList<Ref> records = co_await awaitCachedList<QList<Ref>>(pending, cached, drop);
        const QHash<QString, QString> managers = managerNames();
        QList<GlobalSearchMatrixRow> rows;
        if (listed)
            listed->clear();
        rows.reserve(records.size());
        for (const Ref &record : records) {
            if (!record)
                continue;
            rows.append(row(*record, managers));
            if (listed)
                listed->insert(rows.constLast().key, record);
        }
        co_return rows;
    }
    // The list, Retry and pick of an area over the order or the quote matrix (`Controller`): its
    // cached list of every record as rows made by `row`, Retry emptying that cache, and a pick of
    // a row whose record the last list holds running `preset` with that record (at once when the
    // page was current, else after the preset wait). The area's texts and card are the caller's
    // to add.
    template<class Controller, class Ref>
    static Source matrixList(RowOf<Ref> row, std::function<void(const Ref &)> preset)
    {
        const auto listed = std::make_shared<QHash<QString, Ref>>();
        const std::function<void()> drop = [] { Controller::listCaches().setAll(std::nullopt); };
        Source source;
        source.loadRows = [row, listed, drop] {
            return cachedRows<Ref>(Controller::ensureAll(), Controller::listCaches().all, drop, row, listed);
        };
        source.dropCachedList = drop;
        source.afterPick = [listed, preset](const GlobalSearchMatrixRow &picked, bool pageWasCurrent) {
            const Ref record = listed->value(picked.key);
            if (!record)
                return;
            GlobalSearchNavigation::openDetail(pageWasCurrent, waits().preset, [preset, record] { preset(record); });
        };
        return source;
    }
    // What a card's loader of one kind of details is made of.
    template<class Controller, class T>
    using DetailsFetch = QCoro::Task<T> (Controller::*)(QString key);
    template<class T>
    using DetailsCache = SharedResult<T> (GlobalSearchDetailCaches::*)(const QString &key, bool retry,
                                                                       const typename SharedResult<T>::Body &body);
    template<class T>
    using DetailsContent = std::function<std::optional<GlobalSearchInfoContent>(const T &details)>;
    // A card's loader of one kind of details: a key's request, started by the controller's
    // `fetch`, is shared through the detail caches' `cached` for the opening of the dialog, and
    // what it answers is shown as `content` makes it (nothing where it gives no content).
    template<class Controller, class T>
    static GlobalSearchInfoCard::Loader detailsLoader(DetailsCache<T> cached, DetailsFetch<Controller, T> fetch,
                                                      DetailsContent<T> content)
    {
        return [cached, fetch, content](QString key, bool retry) {
            return loadDetails<Controller, T>(cached, fetch, content, std::move(key), retry);
        };
    }

    // The account managers' names by id, as the settings hold them.
    [[nodiscard]] static QHash<QString, QString> managerNames();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template<class Controller, class T>
    static QCoro::Task<std::optional<GlobalSearchInfoContent>>
    loadDetails(DetailsCache<T> cached, DetailsFetch<Controller, T> fetch, DetailsContent<T> content, QString key,
                bool retry)
    {
        const typename SharedResult<T>::Body body = [fetch, key] { return (Controller::instance().*fetch)(key); };
        const SharedResult<T> pending = (GlobalSearchDetailCaches::instance().*cached)(key, retry, body);
        const T details = co_await pending.wait();
        co_return content(details);
    }

    QCoro::Task<void> loadOrders();
    void showCurrent();
    void onHoveredKey();
    void showInfo();
    void hideInfo();
    void placeCard();
    void pick(const GlobalSearchMatrixRow &row);
    void showMorePressed();

    SideBarEnum m_page;
    Source m_source;
    qreal m_dialogWidth = 0;
    QString m_query;
    QList<GlobalSearchMatrixRow> m_rows;
    QList<GlobalSearchMatrixRow> m_hits;
    Load m_load = Load::loading;
    QPointer<QWidget> m_bodyHost;
    QTimer *m_showTimer = nullptr;
    QTimer *m_exitTimer = nullptr;
    std::optional<QString> m_hoveredKey;
    bool m_listHovered = false;
    bool m_cardHovered = false;
    QPointer<QWidget> m_cardFrame;
    QPointer<GlobalSearchInfoCard> m_card;
    quint64 m_loadRequest = 0;
};
