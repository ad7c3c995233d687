#pragma once

#include "global_search_result_section.h"
#include "global_search_info_card.h"

#include "controllers/root_controller.h"
#include "functions/global_search/global_search_matrix_rows.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>

#include <chrono>
#include <optional>

class QTimer;

// A matrix area of the app-wide search (orders, the partner's own orders, quotes): it loads the
// matrix's cached full list as soon as the dialog opens, finds rows by their folded fields and
// total, shows five under its header (the loader while loading, the failure with Retry), shows
// the hovered row's card beside the dialog, and leads to the matrix page.
class GlobalSearchMatrixSection : public GlobalSearchResultSection {
    Q_OBJECT
public:
    GlobalSearchMatrixSection(SideBarEnum page, qreal dialogWidth, QWidget *parent = nullptr);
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

protected:
    // The area's list, loaded or awaited from the matrix's cache, as rows. A failure is passed on
    // after the failed cache is dropped, so the next opening asks again.
    virtual QCoro::Task<QList<GlobalSearchMatrixRow>> loadRows() = 0;
    // Drops the matrix's cached list (Retry).
    virtual void dropCachedList() = 0;
    [[nodiscard]] virtual QString areaTitle() const = 0;
    [[nodiscard]] virtual QString failureText() const = 0;
    // The row at that position of the hits was picked; the dialog is closed already and the
    // page was `pageWasCurrent` before.
    virtual void afterPick(const GlobalSearchMatrixRow &row, bool pageWasCurrent) = 0;
    // The card's details of one key.
    [[nodiscard]] virtual GlobalSearchInfoCard::Loader cardLoader() const = 0;
    [[nodiscard]] virtual GlobalSearchInfoCard::FailureText cardFailureText() const = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> loadOrders();
    void showCurrent();
    void onHoveredKey();
    void showInfo();
    void hideInfo();
    void placeCard();
    void pick(const GlobalSearchMatrixRow &row);
    void showMorePressed();

    SideBarEnum m_page;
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
