#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The two tooltips that explain a stock figure: incoming arrival notes, and the allocated,
// available and incoming quantities of open orders.
class StockTooltips final {
public:
    using Rows = QList<QPair<QString, QString>>;

    // The notes split at "|", each part trimmed, one per line; none for absent notes.
    [[nodiscard]] static QStringList incomingEtaLines(const std::optional<QString> &notes);
    // "Allocated" and "Available" (stock minus allocated) with showOpenOrder, "Incoming" with
    // showIncoming; whole quantities grouped "#,##,##0", "–" for an absent quantity.
    [[nodiscard]] static Rows openOrderRows(bool showOpenOrder, std::optional<double> allocated, double stock,
                                            std::optional<double> incoming, bool showIncoming);

    // Gives the child; with `show` it opens the arrival notes after 400 ms of hovering.
    static QWidget *buildIncomingETATooltip(QWidget *child, const std::optional<QString> &notes, bool show);
    // Gives the child; with either flag it opens the open-order table while hovered.
    static QWidget *buildOpenOrderTooltip(QWidget *child, bool showOpenOrder, std::optional<double> allocated,
                                          double stock, std::optional<double> incomingStock = std::nullopt,
                                          bool showIncoming = false);

    // The tooltip cards themselves.
    [[nodiscard]] static QWidget *createIncomingEtaCard(const QStringList &lines, QWidget *parent = nullptr);
    [[nodiscard]] static QWidget *createOpenOrderCard(const Rows &rows, QWidget *parent = nullptr);
};
