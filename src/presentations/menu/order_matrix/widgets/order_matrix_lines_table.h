#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <optional>

enum class OrderMatrixPOCurrencyEnum;
class QLabel;
class QToolButton;
class VDTableWidget;

// What the editors' lines tables share: the "#" column, which turns into selection boxes while
// lines are being chosen for removal (with a select-all box in the header), rows kept by line
// key in the lines' order, and bringing a flagged cell into view. The subclass makes each
// line's other cells and drops them when the line goes.
class OrderMatrixLinesTable : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] QList<quint64> rowKeys() const { return m_order; }
    [[nodiscard]] QString numberText(quint64 key) const;
    [[nodiscard]] QToolButton *selectButton(quint64 key) const;
    [[nodiscard]] QToolButton *selectAllButton() const { return m_selectAll; }

protected:
    using Selection = QProperty<std::optional<QList<quint64>>>;

    // `selection` (none: removal off; a list: the chosen keys) belongs to `state`; nothing of it
    // is read once the state is gone.
    OrderMatrixLinesTable(QObject *state, Selection *selection, QWidget *parent);

    // The table: the "#" column (80 wide) and then the given captions, with the header row
    // tinted by the text colour at `headerTint` and 0.275 lines all round.
    void buildTable(const QList<QWidget *> &captions, const QList<int> &flexes, double headerTint);
    [[nodiscard]] static QLabel *caption(const QString &text, QWidget *parent, Qt::Alignment align = Qt::AlignCenter);
    [[nodiscard]] static QLabel *valueLabel(QWidget *parent);
    // Quantity times price as a line total shows it: the currency's sign, then the amount to two
    // places with the decimals it needs (two for 0); `zero` tells whether it came to 0.
    [[nodiscard]] static QString lineTotal(double quantity, double price, OrderMatrixPOCurrencyEnum currency,
                                           bool *zero = nullptr);
    // A line total's label: the text, in the value colour or muted, with `endPadding` after it.
    static void showTotal(QLabel *total, const QString &text, bool muted, int endPadding);
    // Scrolls the nearest scroll area so that a flagged cell shows, once the layout settled.
    static void scrollIntoView(QWidget *cell);

    // The "#" cell of a line's row, made on first use.
    QWidget *numberCell(quint64 key);
    // Takes the lines' keys in their order: rows of keys that went are dropped (dropRow), the
    // rows are placed again and renumbered.
    void setRowOrder(const QList<quint64> &order);
    [[nodiscard]] virtual QList<QWidget *> rowCells(quint64 key) const = 0;
    virtual void dropRow(quint64 key) = 0;

private:
    struct NumberCell {
        QWidget *cell = nullptr;
        QLabel *number = nullptr;
        QToolButton *select = nullptr;
    };

    void placeRows();
    void followSelection();
    void toggleKey(quint64 key);
    [[nodiscard]] bool stateAlive() const { return !m_state.isNull(); }

    QPointer<QObject> m_state;
    Selection *m_selection;
    VDTableWidget *m_table = nullptr;
    double m_headerTint = 0;
    QWidget *m_headerNumberCell = nullptr;
    QLabel *m_headerNumber = nullptr;
    QToolButton *m_selectAll = nullptr;
    QList<QWidget *> m_headerCells;
    QHash<quint64, NumberCell> m_numbers;
    QList<quint64> m_order;
};
