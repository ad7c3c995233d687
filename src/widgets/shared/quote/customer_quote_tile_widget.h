#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "widgets/shared/order/customer_tile_pulse.h"

#include <QFrame>
#include <QHash>
#include <QPointer>

#include <functional>

class CustomerPanelLinkLabel;
class QTimer;

// One saved quote of the customer quotes panel: its totals, date, account managers with their
// contact cards, its lines (List Price and Discount only in a wide window), discount, tax and
// shipping. On the quote tool and CRM pages the manager and the product codes open their order
// analysis.
class CustomerQuoteTileWidget final : public QFrame {
    Q_OBJECT
public:
    CustomerQuoteTileWidget(QuoteMatrixQuoteRemoteModel quote, int windowWidth, QWidget *parent = nullptr);
    ~CustomerQuoteTileWidget() override;

    // The product table's columns for a window width: 5 below 1450, Discount from 1450, List
    // Price from 1650.
    [[nodiscard]] static QStringList columnsFor(int windowWidth);
    // The tax caption of a quote's "tax_type": the tax of that short name, else VAT.
    [[nodiscard]] static QString taxCaption(const std::optional<QString> &taxType);

    [[nodiscard]] const QuoteMatrixQuoteRemoteModel &quote() const { return m_quote; }
    [[nodiscard]] QString totalPriceText() const { return m_totalPrice; }
    [[nodiscard]] QString totalQuantityText() const { return m_totalQuantity; }
    [[nodiscard]] QStringList lineTexts(int line) const { return m_lineTexts.value(line); }
    // Discount, tax and shipping: caption, value each.
    [[nodiscard]] QStringList chargesTexts() const { return m_charges; }
    [[nodiscard]] CustomerPanelLinkLabel *managerLink() const { return m_manager; }
    [[nodiscard]] QWidget *actionsRow() const { return m_actions; }
    [[nodiscard]] CustomerPanelLinkLabel *productLink(int line) const { return m_productLinks.value(line); }

    void pulse(std::function<void()> done) { m_pulse->start(std::move(done)); }
    [[nodiscard]] bool isPulsing() const { return m_pulse->isRunning(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTop();
    void buildDetails(bool links);
    void buildLines(int windowWidth, bool links);
    // The product table for a window width (its columns, the lines' texts and code links).
    [[nodiscard]] QWidget *linesTable(int windowWidth);
    // A table with the columns of the new width, in place of the one shown.
    void followWindowWidth(int windowWidth);
    void buildCharges();

    QuoteMatrixQuoteRemoteModel m_quote;
    QString m_totalPrice;
    QString m_totalQuantity;
    QList<QStringList> m_lineTexts;
    QStringList m_charges;
    CustomerPanelLinkLabel *m_manager = nullptr;
    QWidget *m_actions = nullptr;
    QList<CustomerPanelLinkLabel *> m_productLinks;
    QWidget *m_linesTable = nullptr;
    qsizetype m_columns = 0;
    bool m_links = false;
    QPointer<QWidget> m_window;
    QHash<QWidget *, QuoteMatrixQuoteAMRemoteModel> m_cards;
    QPointer<QWidget> m_card;
    QPointer<QWidget> m_hovered;
    QTimer *m_cardTimer = nullptr;
    CustomerTilePulse *m_pulse = nullptr;
};
