#pragma once

#include "functions/global_search/global_search_info_content.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class VDSelectionArea;

// The hover card of an order or quote beside the search dialog: the details of the hovered one,
// loaded once per opening of the dialog, with every value copyable and the query marked; a
// progress indicator while they load and the area's error view with Retry when they failed.
// Its texts are selected with the mouse as one selection; the "Products" band stays at the top
// of the details while the lines scroll under it.
class GlobalSearchInfoCard final : public QWidget {
    Q_OBJECT
public:
    // The details of a key: `retry` drops a failed request first. Throws on failure.
    using Loader = std::function<QCoro::Task<std::optional<GlobalSearchInfoContent>>(QString key, bool retry)>;

    // The failed view's text for the load's failure.
    using FailureText = std::function<QString(const std::exception_ptr &error)>;

    GlobalSearchInfoCard(Loader loader, FailureText failureText, QString query, QWidget *parent = nullptr);

    // Follows the hovered order or quote; none shows nothing.
    void setKey(const std::optional<QString> &key);
    [[nodiscard]] std::optional<QString> key() const { return m_key; }

    enum class State { empty, loading, failed, shown };
    [[nodiscard]] State state() const { return m_state; }
    void pressRetry();
    // The text of every value shown (tests).
    [[nodiscard]] QStringList shownValues() const;
    [[nodiscard]] bool showsEdit() const;
    void pressEdit();
    // The details' selection area, scroll view and "Products" band (none before details show).
    [[nodiscard]] VDSelectionArea *selectionArea() const { return m_selection; }
    [[nodiscard]] QScrollArea *detailsScroll() const { return m_scroll; }
    [[nodiscard]] QWidget *productsBand() const { return m_band; }

Q_SIGNALS:
    void stateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Keeps the "Products" band over its place, or at the top of the view while its lines pass.
    void placeBand();
    void launchLoad(const QString &key, bool retry);
    QCoro::Task<void> load(QString key, bool retry);
    void showState(State state);
    void showContent(const GlobalSearchInfoContent &content);
    // The parts of the details: the title row with its Edit button, the "Products" band over the
    // lines, and one line's code over its figures.
    void showTitle(const GlobalSearchInfoContent &content);
    void addLines(const GlobalSearchInfoContent &content, QWidget *inner, QVBoxLayout *column);
    [[nodiscard]] QWidget *lineRow(const GlobalSearchInfoLine &line);
    void clearBody();
    QWidget *copyField(const QString &caption, const QString &value, QWidget *parent);

    Loader m_loader;
    FailureText m_failureText;
    std::exception_ptr m_failure;
    QString m_query;
    std::optional<QString> m_key;
    quint64 m_request = 0;
    State m_state = State::empty;
    QVBoxLayout *m_body = nullptr;
    QList<QPointer<QWidget>> m_bodyWidgets;
    std::function<void()> m_onEdit;
    QStringList m_values;
    QPointer<VDSelectionArea> m_selection;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_details;
    QPointer<QLabel> m_band;
    QPointer<QWidget> m_bandSlot;
    QPointer<QWidget> m_lines;
};
