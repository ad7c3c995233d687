/*
 * Hosts an editor as a modal layer over its window: a backdrop, a centred panel whose stack shows
 * a loader, the content or a failure view, and a busy screen above them. Loading goes through
 * showLoader and startLoad to loadOrder; fetchOrder keeps the error that showFailure later words,
 * and retry starts the cycle again. Escape, a press outside the panel and the close callback lead
 * to finish, by way of askDiscard where a question is due. finish reports the outcome once and
 * schedules deletion, so coroutines and handed-out callbacks hold the frame through QPointer.
 */
#include "order_matrix_editor_frame.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "widgets/base/app_loading_screen.h"
#include "widgets/base/backdrop_blur.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_type_enum.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/base/vd_backdrop_dialog.h"
#include "widgets/base/vd_modal_layer.h"
#include "widgets/base/no_result_found_widget.h"
#include "presentations/menu/order_matrix/order_matrix_texts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The kit's backdrop under the panel, a lighter blur, the panel's corners rounder.
VDBackdropDialog::Style backdropStyle()
{
    VDBackdropDialog::Style style = VDBackdropDialog::hostedDefaults();
    style.backdropSigma = 0.75;
    style.cardRadius = OrderMatrixEditorStyle::defaults().frameCardRadius;
    return style;
}

} // namespace

OrderMatrixEditorFrame::OrderMatrixEditorFrame(QWidget *window, const QString &objectPrefix, QString logName,
                                               std::function<void(bool)> onDone)
    : QWidget(window), m_objectPrefix(objectPrefix), m_logName(std::move(logName)), m_onDone(std::move(onDone)),
      m_panel(new QWidget(this))
{
    // Closing the widget must not delete it: its lifetime ends in finish, which reports the result
    // before the deferred deletion takes place.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Modal over the page: it has the keyboard, Escape included, while it is open.
    VDModalLayer::mark(this);
    setFocusPolicy(Qt::StrongFocus);
    if (window) {
        m_backdrop = BackdropBlur::snapshot(window, backdropStyle().backdropSigma, this);
        setGeometry(window->rect());
        // Watching the window lets eventFilter keep the frame as large as its parent. Without a
        // window there is no backdrop snapshot and nothing to follow.
        window->installEventFilter(this);
    }
    const QString panelName = m_objectPrefix + QStringLiteral("Panel");
    m_panel->setObjectName(panelName);
    VDBackdropDialog::frameCard(m_panel, backdropStyle());
    m_stack = new QStackedLayout(m_panel);

    m_busy = new AppLoadingScreen(this);
    m_busy->hide();
    Reactive::watch<bool>(
        this, [this] { return m_isLoading.value(); },
        [this](const bool &busy) {
            // The geometry is refreshed before the screen is shown, and raising puts it above the
            // panel, its sibling, so that it covers the editor while the flag is set.
            m_busy->setGeometry(rect());
            m_busy->setVisible(busy);
            if (busy)
                m_busy->raise();
        });
    // Qt holds back resize events for a widget that is not shown yet, so the panel is placed by
    // hand here. The handler ignores its argument, which makes null acceptable.
    resizeEvent(nullptr);
}

// Adapts a plain callback to the frame's result callback: it runs for a saved document and stays
// silent when the editor was closed without saving.
std::function<void(bool)> OrderMatrixEditorFrame::afterSave(std::function<void()> onSaved)
{
    return [onSaved = std::move(onSaved)](bool saved) {
        if (saved && onSaved)
            onSaved();
    };
}

// The returned callback may outlive the frame; once the frame is gone, calling it does nothing.
std::function<void(bool)> OrderMatrixEditorFrame::finishCallback()
{
    QPointer<OrderMatrixEditorFrame> self(this);
    return [self](bool saved) {
        if (self)
            self->finish(saved);
    };
}

std::function<void()> OrderMatrixEditorFrame::closeCallback()
{
    QPointer<OrderMatrixEditorFrame> self(this);
    return [self] {
        if (self)
            self->requestClose();
    };
}

QRect OrderMatrixEditorFrame::panelRect() const
{
    // 60 free on either side, 0.85 of the window bounded to 1,100 to 1,400.
    const int room = std::max(0, this->width() - 120);
    // The free room wins over the lower bound. A window 1000 wide leaves 880, and 850 is raised to
    // 1100, so the panel gets 880 with 60 on either side. At 2000 wide, 1700 is cut to 1400. Below
    // 120 the room is held at 0 instead of going negative.
    const int width = std::min(room, std::clamp(static_cast<int>(this->width() * 0.85), 1100, 1400));
    const int height = static_cast<int>(this->height() * 0.9);
    return QRect((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void OrderMatrixEditorFrame::resizeEvent(QResizeEvent *)
{
    m_panel->setGeometry(panelRect());
    if (m_busy)
        m_busy->setGeometry(rect());
}

bool OrderMatrixEditorFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Setting the geometry leads to resizeEvent, which places the panel and the busy screen again.
    // The event is passed on, so the window still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void OrderMatrixEditorFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    VDBackdropDialog::paintBackdrop(painter, rect(), m_backdrop, backdropStyle());
}

void OrderMatrixEditorFrame::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        tapOutside();
    // Accepted for presses inside the panel's area as well, so that a press nothing else took does
    // not travel on to the page underneath.
    event->accept();
}

void OrderMatrixEditorFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        escape();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OrderMatrixEditorFrame::escape()
{
    if (m_isLoading.value() || m_finished)
        return;
    // The close button of what is shown: the failure view's closes at once, the form's asks
    // first when something was changed; a loading editor holds nothing yet.
    if (m_failedToFetch)
        finish(false);
    else
        requestClose();
}

void OrderMatrixEditorFrame::showLoader()
{
    m_loader = makeLoader(m_panel);
    m_stack->addWidget(m_loader);
    m_stack->setCurrentWidget(m_loader);
    // The keyboard is the editor's while the order loads too.
    setFocus();
}

void OrderMatrixEditorFrame::dropLoader()
{
    // Clearing the pointer makes a second call harmless and leaves the field ready for the loader
    // that a retry creates.
    if (m_loader) {
        m_loader->deleteLater();
        m_loader = nullptr;
    }
}

void OrderMatrixEditorFrame::showContent(QWidget *content)
{
    // The content becomes the current page before the loader is dropped, so the panel has
    // something to show throughout the change.
    m_stack->addWidget(content);
    m_stack->setCurrentWidget(content);
    content->setFocus();
    dropLoader();
}

// The id is taken by value because the coroutine needs it beyond the caller's statement. An error
// from the request does not reach the caller as an exception: it gets an empty optional, and the
// error itself is kept for showFailure.
QCoro::Task<std::optional<OrderMatrixOrderRemoteModel>> OrderMatrixEditorFrame::fetchOrder(QString orderId)
{
    ++m_orderRequests;
    QPointer self(this);
    std::optional<OrderMatrixOrderRemoteModel> order;
    std::exception_ptr failure;
    try {
        order = co_await OrderMatrixController::instance().getOrderDetails(orderId);
    } catch (...) {
        // The failure view names it; unexpected ones were reported.
        failure = std::current_exception();
    }
    // The frame may have been destroyed during the wait, so the members are touched only through
    // the guard. A successful fetch stores a null pointer, which clears the error of an earlier
    // attempt.
    if (self)
        self->m_fetchFailure = failure;
    co_return order;
}

QString OrderMatrixEditorFrame::failureText(const std::exception_ptr &error)
{
    return OrderMatrixTexts::orderDetailsFailure(error);
}

void OrderMatrixEditorFrame::showFailure()
{
    // From here on Escape and a press outside close at once without a question, as there is no
    // form whose edits could be lost.
    m_failedToFetch = true;
    m_failure = new QWidget(m_panel);
    auto *column = new QVBoxLayout(m_failure);
    auto *top = new QHBoxLayout;
    top->addStretch();
    auto *close = new QToolButton(m_failure);
    close->setAutoRaise(true);
    const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults();
    close->setIcon(styles().icons().close.icon(style.failureCloseIcon, styles().colors().textColor));
    close->setIconSize(QSize(style.failureCloseIcon, style.failureCloseIcon));
    close->setToolTip(PlainLabel::toolTip(OrderMatrixPOEditorTexts::closeTooltip()));
    close->setObjectName(m_objectPrefix + QStringLiteral("FailureClose"));
    connect(close, &QToolButton::clicked, this, [this] { finish(false); });
    top->addWidget(close);
    top->setContentsMargins(AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap);
    column->addLayout(top);
    column->addStretch();
    NoResultFoundWidget::Options options;
    options.message = failureText(m_fetchFailure);
    auto *message = new NoResultFoundWidget(options, m_failure);
    // A column of fixed width, so that the wrapped message is measured at the width it is drawn.
    message->setFixedWidth(style.failureWidth);
    message->setMinimumHeight(message->heightForWidth(style.failureWidth));
    column->addWidget(message, 0, Qt::AlignHCenter);
    column->addSpacing(AppSpacing::pageBreak);
    auto *retryButton = new VDPrimaryTextButton(Tr::constantRetry(), m_failure);
    retryButton->setObjectName(m_objectPrefix + QStringLiteral("Retry"));
    retryButton->setOnPressed([this] { retry(); });
    column->addWidget(retryButton, 0, Qt::AlignHCenter);
    column->addStretch();
    m_stack->addWidget(m_failure);
    m_stack->setCurrentWidget(m_failure);
    // Focus goes to the frame itself, so that Escape reaches keyPressEvent while the failure view
    // is shown.
    setFocus();
    dropLoader();
}

void OrderMatrixEditorFrame::retry()
{
    if (!m_failedToFetch || !canReload())
        return;
    // Cleared before the new load starts, so a second press on the retry button is turned away by
    // the check above.
    m_failedToFetch = false;
    if (m_failure) {
        // Deletion has to be deferred: this runs inside the press handler of a button that belongs
        // to the failure view.
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    showLoader();
    startLoad(QStringLiteral("retry"));
}

void OrderMatrixEditorFrame::startLoad(const QString &why)
{
    launchDetached(loadOrder(), m_logName, why);
}

void OrderMatrixEditorFrame::tapOutside()
{
    if (m_isLoading.value() || m_finished)
        return;
    if (m_failedToFetch) {
        finish(false);
        return;
    }
    // Unlike requestClose, this asks without looking at formHasChanges, so a stray press beside
    // the panel does not close an untouched form either.
    launchDetached(askDiscard(), QStringLiteral("order_matrix_editor"), QStringLiteral("discard"));
}

void OrderMatrixEditorFrame::requestClose()
{
    if (m_finished)
        return;
    // Closing from the title bar loses nothing unasked.
    if (formHasChanges()) {
        launchDetached(askDiscard(), QStringLiteral("order_matrix_editor"), QStringLiteral("close"));
        return;
    }
    finish(false);
}

QCoro::Task<void> OrderMatrixEditorFrame::askDiscard()
{
    // One question at a time: further presses or Escape while the dialog is open start no second
    // one.
    if (m_asking)
        co_return;
    m_asking = true;
    QPointer<OrderMatrixEditorFrame> self(this);
    const DiscardQuestion question = discardQuestion();
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = Tr::constantDiscard();
    options.cancelButtonTitle = OrderMatrixPOEditorTexts::sentenceCase(Tr::constantGoBack());
    // The question is over as soon as it is answered: a tap right after "Go back" asks again.
    options.onCancelled = [self] {
        if (self)
            self->m_asking = false;
    };
    auto onConfirm = [self] {
        if (self) {
            self->m_asking = false;
            self->finish(false);
        }
    };
    co_await showConfirmationDialog(this, question.title, question.message, ConfirmationDialogTypeEnum::delete_,
                                    onConfirm, options);
    // Covers a dialog that ends without running either callback; otherwise the flag would stay set
    // and later attempts to close would be ignored.
    if (self)
        self->m_asking = false;
}

// The first call decides the result and later ones are ignored, so onDone is told at most once.
// The callback is copied to a local and called last, which keeps it valid even if it destroys the
// frame, and no member is used after it.
void OrderMatrixEditorFrame::finish(bool saved)
{
    if (m_finished)
        return;
    m_finished = true;
    hide();
    const std::function<void(bool)> onDone = m_onDone;
    deleteLater();
    if (onDone)
        onDone(saved);
}
