#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

#include <functional>

class QScrollArea;
class QVBoxLayout;
class VDDropDownTile;

// The bulk editor's list of product codes under the caret: the codes in which the caret's word
// starts a word, the word marked in each, one row focused (the first at every new filter). The
// pointer focuses a row; a tap or Enter chooses its code; Up and Down move the focus round the
// list and keep the row in view. Rows are built 500 ahead of the focused one.
class BulkProductsSuggestionsWidget final : public QFrame {
    Q_OBJECT
public:
    explicit BulkProductsSuggestionsWidget(std::function<void(const QString &code)> onChosen,
                                           QWidget *parent = nullptr);

    void setRows(QStringList codes, QString filter);
    [[nodiscard]] const QStringList &codes() const { return m_codes; }
    [[nodiscard]] int focusedIndex() const { return m_focused; }
    // The focused row's code; empty without rows.
    [[nodiscard]] QString focusedCode() const { return m_codes.value(m_focused); }
    void moveFocus(int step);
    void chooseFocused();
    [[nodiscard]] QScrollArea *box() const { return m_scroll; }

private:
    void buildUpTo(int index);
    void setFocused(int index, bool byArrow);

    std::function<void(const QString &)> m_onChosen;
    QStringList m_codes;
    QString m_filter;
    int m_focused = 0;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rowsHost = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<VDDropDownTile *> m_tiles;
};
