#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class NoResultFoundWidget;
class QStackedLayout;
class QVBoxLayout;

// What a list page or a matrix tab shows in one place: its content (a list), the failure with Retry, or the
// no-result view (a message, or the search that found nothing). The failure's message and picture are made
// the first time the failure shows: most lists never fail, and a list's first frame does not wait for a
// view it does not show.
class ListPageResultStack final : public QWidget {
    Q_OBJECT
public:
    ListPageResultStack(const QString &failureMessage, const QString &retryCaption, std::function<void()> onRetry,
                        QWidget *parent);

    // The content, shown first; the stack takes it over.
    void setContent(QWidget *content);
    void showContent();
    void showFailure();
    // The failure view's message from now on.
    void setFailureMessage(const QString &message);
    // The message (none when empty) with the search that found nothing, when there is one.
    void showEmpty(const QString &message, const std::optional<QString> &searchText);

    [[nodiscard]] bool isShowingFailure() const;
    // The failure or no-result view shown; none while the content shows.
    [[nodiscard]] QWidget *shownPanel() const;
    [[nodiscard]] QWidget *retryButton() const { return m_retry; }

private:
    void buildFailureView();

    QString m_failureMessage;
    QStackedLayout *m_stack = nullptr;
    QVBoxLayout *m_failureColumn = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_failure = nullptr;
    NoResultFoundWidget *m_failureView = nullptr;
    QWidget *m_retry = nullptr;
    QWidget *m_emptyHolder = nullptr;
    NoResultFoundWidget *m_empty = nullptr;
};
