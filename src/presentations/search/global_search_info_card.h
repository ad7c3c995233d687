#pragma once

#include "functions/global_search/global_search_info_content.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// The hover card of an order or quote beside the search dialog: the details of the hovered one,
// loaded once per opening of the dialog, with every value copyable and the query marked; a
// progress indicator while they load and the area's error view with Retry when they failed.
class GlobalSearchInfoCard final : public QWidget {
    Q_OBJECT
public:
    // The details of a key: `retry` drops a failed request first. Throws on failure.
    using Loader = std::function<QCoro::Task<std::optional<GlobalSearchInfoContent>>(QString key, bool retry)>;

    GlobalSearchInfoCard(Loader loader, QString failureText, QString query, QWidget *parent = nullptr);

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

Q_SIGNALS:
    void stateChanged();

private:
    void launchLoad(const QString &key, bool retry);
    QCoro::Task<void> load(QString key, bool retry);
    void showState(State state);
    void showContent(const GlobalSearchInfoContent &content);
    void clearBody();
    QWidget *copyField(const QString &caption, const QString &value, QWidget *parent);

    Loader m_loader;
    QString m_failureText;
    QString m_query;
    std::optional<QString> m_key;
    quint64 m_request = 0;
    State m_state = State::empty;
    QVBoxLayout *m_body = nullptr;
    QList<QPointer<QWidget>> m_bodyWidgets;
    std::function<void()> m_onEdit;
    QStringList m_values;
};
