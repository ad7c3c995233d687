/*
 * Switches one area between a content widget, a failure panel with Retry and a no-result panel,
 * all pages of a single stacked layout. The constructor builds both panels' holders, while the
 * views inside them are made only when shown. The layout's current widget is the only record of
 * what shows, and the queries read it back.
 */
#include "list_page_result_stack.h"

#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"

#include <QStackedLayout>
#include <QVBoxLayout>

ListPageResultStack::ListPageResultStack(const QString &failureMessage, const QString &retryCaption,
                                         std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent), m_failureMessage(failureMessage)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_failure = new QWidget(this);
    m_failureColumn = new QVBoxLayout(m_failure);
    m_failureColumn->addStretch(1);
    // This gap sits at index 1, after the stretch; the message view later inserted at 1 pushes it
    // down to 2, leaving 40 pixels between message and Retry.
    m_failureColumn->addSpacing(40);
    auto *retry = new VDPrimaryTextButton(retryCaption, m_failure);
    retry->setOnPressed(std::move(onRetry));
    m_retry = retry;
    m_failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    m_failureColumn->addStretch(1);
    m_stack->addWidget(m_failure);

    m_emptyHolder = new QWidget(this);
    new QVBoxLayout(m_emptyHolder);
    m_stack->addWidget(m_emptyHolder);
}

void ListPageResultStack::buildFailureView()
{
    if (m_failureView)
        return;
    NoResultFoundWidget::Options failed;
    failed.message = m_failureMessage;
    m_failureView = new NoResultFoundWidget(failed, m_failure);
    // Over the space above Retry.
    m_failureColumn->insertWidget(1, m_failureView, 0, Qt::AlignHCenter);
}

void ListPageResultStack::setContent(QWidget *content)
{
    m_content = content;
    m_stack->insertWidget(0, content);
    // The failure panel was added first and so became current; inserting at index 0 does not
    // change that, hence the explicit switch.
    m_stack->setCurrentWidget(content);
}

void ListPageResultStack::showContent()
{
    if (m_content)
        m_stack->setCurrentWidget(m_content);
}

void ListPageResultStack::setFailureMessage(const QString &message)
{
    // Kept even when no view exists yet, since buildFailureView reads it on the first failure.
    m_failureMessage = message;
    if (m_failureView)
        m_failureView->setMessage(message);
}

void ListPageResultStack::showFailure()
{
    buildFailureView();
    m_stack->setCurrentWidget(m_failure);
}

void ListPageResultStack::showEmpty(const QString &message, const std::optional<QString> &searchText)
{
    // The view is rebuilt for each call; deleting the former one also takes it out of the holder's
    // layout, so views never pile up.
    delete m_empty;
    NoResultFoundWidget::Options options;
    if (!message.isEmpty())
        options.message = message;
    if (searchText) {
        options.searchTerms = {*searchText};
        options.upperCaseTerms = false;
    }
    m_empty = new NoResultFoundWidget(options, m_emptyHolder);
    m_emptyHolder->layout()->addWidget(m_empty);
    m_emptyHolder->layout()->setAlignment(m_empty, Qt::AlignCenter);
    m_stack->setCurrentWidget(m_emptyHolder);
}

bool ListPageResultStack::isShowingFailure() const
{
    return m_stack->currentWidget() == m_failure;
}

QWidget *ListPageResultStack::shownPanel() const
{
    QWidget *current = m_stack->currentWidget();
    return current == m_content ? nullptr : current;
}
