#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class VDPopupBox;
namespace textfields {
class VDTextField;
}

// One row of a quote-tool suggestion list: the caller fills its layout; the row paints the
// highlight and reports the pointer entering it and presses on it.
class QuoteToolSuggestionRow final : public QWidget {
    Q_OBJECT
public:
    explicit QuoteToolSuggestionRow(QWidget *parent = nullptr);
    void setHighlighted(bool highlighted);
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }

signals:
    void entered();
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_highlighted = false;
};

// The list under a quote-tool suggestion field (customer, contact person, sender company):
// it opens when the field gains the focus, hangs 8 below it (above it when the window has room
// only there, or more of it) lined up with its start edge (or its end edge, mirrored for
// right-to-left), and closes on Escape, on a press outside it, on
// a choice and when the field loses the focus, unless a press inside the list took it.
// Up and Down move the highlight (wrapping when asked) and scroll it into view; Enter
// chooses the highlighted row.
class QuoteToolSuggestionList final : public QObject {
    Q_OBJECT
public:
    struct Options {
        int minWidth = 300;
        int maxHeight = 340;
        bool wrapKeys = false;
        // The list's height at most this share of the window's height.
        std::optional<qreal> windowHeightShare{};
    };
    // Builds the rows for the list's current state. A QuoteToolSuggestionRow is a choosable
    // row; any other widget (placeholders, an error view) is shown as it is.
    using RowsBuilder = std::function<QList<QWidget *>()>;

    QuoteToolSuggestionList(textfields::VDTextField *field, Options options, QObject *parent);
    ~QuoteToolSuggestionList() override;

    // A prefix or suffix of a suggestion field (a flag, an icon, the shortcut caption), set off
    // from the field's outline and from its text by the same gap, so it reads alike either way.
    [[nodiscard]] static QWidget *paddedAffix(QWidget *content);

    void setRowsBuilder(RowsBuilder builder) { m_builder = std::move(builder); }
    // A row was chosen: by a press (after the press has ended) or by Enter.
    void setOnChoose(std::function<void(int index, bool byKey)> onChoose) { m_onChoose = std::move(onChoose); }
    void setOnOpened(std::function<void()> onOpened) { m_onOpened = std::move(onOpened); }
    // The list went away; `chosen` tells whether a row was pressed or entered.
    void setOnClosed(std::function<void(bool chosen)> onClosed) { m_onClosed = std::move(onClosed); }
    void setAlignEnd(bool alignEnd) { m_alignEnd = alignEnd; }

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] VDPopupBox *box() const;
    [[nodiscard]] int highlightedIndex() const { return m_highlighted; }
    [[nodiscard]] int rowCount() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] QList<QuoteToolSuggestionRow *> rows() const;

    void open();
    void close();
    // Builds the rows again; the first row is highlighted.
    void rebuild();
    void setHighlighted(int index, bool scroll);
    // A waiter for the list's load takes a number; only the newest one rebuilds it.
    [[nodiscard]] quint64 newFollower() { return ++m_followers; }
    [[nodiscard]] bool isNewestFollower(quint64 follower) const { return follower == m_followers; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int index, bool byKey);
    void fitToWindow(bool wholeView);

    QPointer<textfields::VDTextField> m_field;
    QPointer<QWidget> m_input;
    Options m_options;
    RowsBuilder m_builder;
    std::function<void(int, bool)> m_onChoose;
    std::function<void()> m_onOpened;
    std::function<void(bool)> m_onClosed;
    QPointer<VDPopupBox> m_box;
    QList<QPointer<QuoteToolSuggestionRow>> m_rows;
    bool m_alignEnd = false;
    bool m_above = false;
    int m_cap = 0;
    bool m_pressedInside = false;
    bool m_chosen = false;
    int m_highlighted = 0;
    quint64 m_followers = 0;
};
