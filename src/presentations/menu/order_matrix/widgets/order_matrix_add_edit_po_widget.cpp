#include "order_matrix_add_edit_po_widget.h"

#include "constants/app_styles.h"
#include "presentations/menu/order_matrix/order_matrix_openers.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_loads.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_loader.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_order_add_edit_po_data_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "widgets/base/app_loading_screen.h"
#include "widgets/base/backdrop_blur.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_type_enum.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/shared/no_result_found_widget.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

OrderMatrixAddEditPOWidget *OrderMatrixAddEditPOWidget::open(QWidget *window, std::optional<OrderMatrixOrderRemoteModel> order,
                                                             std::optional<QString> orderId, std::function<void(bool)> onDone)
{
    auto *editor = new OrderMatrixAddEditPOWidget(window, std::move(order), std::move(orderId), std::move(onDone));
    editor->show();
    editor->raise();
    return editor;
}

void OrderMatrixAddEditPOWidget::provideOpeners()
{
    const auto savedThen = [](std::function<void()> onSaved) {
        return [onSaved = std::move(onSaved)](bool saved) {
            if (saved && onSaved)
                onSaved();
        };
    };
    OrderMatrixOpeners &openers = OrderMatrixOpeners::instance();
    openers.newPO = [savedThen](QWidget *context, std::function<void()> onSaved) {
        if (context)
            open(context->window(), std::nullopt, std::nullopt, savedThen(std::move(onSaved)));
    };
    openers.editPO = [savedThen](QWidget *context, QString orderId, std::function<void()> onSaved) {
        if (context)
            open(context->window(), std::nullopt, std::move(orderId), savedThen(std::move(onSaved)));
    };
}

OrderMatrixAddEditPOWidget::OrderMatrixAddEditPOWidget(QWidget *window, std::optional<OrderMatrixOrderRemoteModel> order,
                                                       std::optional<QString> orderId, std::function<void(bool)> onDone)
    : QWidget(window), m_orderId(std::move(orderId)), m_onDone(std::move(onDone)), m_panel(new QWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (window) {
        m_backdrop = BackdropBlur::snapshot(window, 0.75, this);
        setGeometry(window->rect());
        window->installEventFilter(this);
    }
    m_panel->setObjectName(QStringLiteral("poEditorPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    m_panel->setStyleSheet(QStringLiteral("#poEditorPanel { background: %1; border-radius: 18px; }")
                               .arg(AppColors::toCss(styles().colors().backgroundColor)));
    auto *shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(AppColors::withOpacity(styles().colors().textColor, 0.3));
    m_panel->setGraphicsEffect(shadow);
    m_stack = new QStackedLayout(m_panel);

    // The two lists the selectors need are fetched once and stay cached.
    SettingsController::instance().startChangeGroupPartnersLoad(true);
    OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, true);

    m_busy = new AppLoadingScreen(this);
    m_busy->hide();
    Reactive::watch<bool>(this, [this] { return m_isLoading.value(); }, [this](const bool &busy) {
        m_busy->setGeometry(rect());
        m_busy->setVisible(busy);
        if (busy)
            m_busy->raise();
    });

    if (order || !m_orderId) {
        showForm(std::move(order));
    } else {
        m_loader = new OrderMatrixAddEditPoLoader(m_panel);
        m_stack->addWidget(m_loader);
        launchDetached(loadOrder(), QStringLiteral("order_matrix_add_edit_po"), QStringLiteral("order"));
    }
    resizeEvent(nullptr);
}

OrderMatrixOrderAddEditPODataWidget *OrderMatrixAddEditPOWidget::form() const
{
    return m_form;
}

QRect OrderMatrixAddEditPOWidget::panelRect() const
{
    const int width = std::clamp(static_cast<int>(this->width() * 0.85), 1100, 1400);
    const int height = static_cast<int>(this->height() * 0.9);
    return QRect((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void OrderMatrixAddEditPOWidget::resizeEvent(QResizeEvent *)
{
    m_panel->setGeometry(panelRect());
    if (m_busy)
        m_busy->setGeometry(rect());
}

bool OrderMatrixAddEditPOWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void OrderMatrixAddEditPOWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(rect(), m_backdrop);
}

void OrderMatrixAddEditPOWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        tapOutside();
    event->accept();
}

QCoro::Task<void> OrderMatrixAddEditPOWidget::loadOrder()
{
    QPointer<OrderMatrixAddEditPOWidget> self(this);
    ++m_orderRequests;
    std::optional<OrderMatrixOrderRemoteModel> order;
    try {
        order = co_await OrderMatrixController::instance().getOrderDetails(*m_orderId);
    } catch (...) {
        // The failure view stands for every failure; unexpected ones were reported.
    }
    if (!self || m_finished)
        co_return;
    if (order)
        showForm(std::move(order));
    else
        showFailure();
}

void OrderMatrixAddEditPOWidget::showForm(std::optional<OrderMatrixOrderRemoteModel> order)
{
    QPointer<OrderMatrixAddEditPOWidget> self(this);
    m_form = new OrderMatrixOrderAddEditPODataWidget(
        std::move(order), &m_isLoading,
        [self](bool saved) {
            if (self)
                self->finish(saved);
        },
        [self] {
            if (self)
                self->requestClose();
        },
        m_panel);
    m_stack->addWidget(m_form);
    m_stack->setCurrentWidget(m_form);
    m_form->setFocus();
    if (m_loader) {
        m_loader->deleteLater();
        m_loader = nullptr;
    }
}

void OrderMatrixAddEditPOWidget::showFailure()
{
    m_failedToFetch = true;
    m_failure = new QWidget(m_panel);
    auto *column = new QVBoxLayout(m_failure);
    auto *top = new QHBoxLayout;
    top->addStretch();
    auto *close = new QToolButton(m_failure);
    close->setAutoRaise(true);
    close->setIcon(styles().icons().close.icon(28, styles().colors().textColor));
    close->setIconSize(QSize(28, 28));
    close->setToolTip(OrderMatrixPOEditorTexts::closeTooltip());
    close->setObjectName(QStringLiteral("poEditorFailureClose"));
    connect(close, &QToolButton::clicked, this, [this] { finish(false); });
    top->addWidget(close);
    top->setContentsMargins(20, 20, 20, 20);
    column->addLayout(top);
    column->addStretch();
    NoResultFoundWidget::Options options;
    options.message = OrderMatrixPOEditorTexts::failedToFetchTheOrderDetails() + QStringLiteral(".\n") +
                      OrderMatrixPOEditorTexts::tip() + QStringLiteral(": ") +
                      OrderMatrixPOEditorTexts::checkConnectionIsStable() + QStringLiteral(" & ") +
                      OrderMatrixPOEditorTexts::retry() + QLatin1Char('.');
    auto *message = new NoResultFoundWidget(options, m_failure);
    // A column of fixed width, so that the wrapped message is measured at the width it is drawn.
    message->setFixedWidth(700);
    message->setMinimumHeight(message->heightForWidth(700));
    column->addWidget(message, 0, Qt::AlignHCenter);
    column->addSpacing(50);
    auto *retryButton = new VDPrimaryTextButton(OrderMatrixPOEditorTexts::retry(), m_failure);
    retryButton->setObjectName(QStringLiteral("poEditorRetry"));
    retryButton->setOnPressed([this] { retry(); });
    column->addWidget(retryButton, 0, Qt::AlignHCenter);
    column->addStretch();
    m_stack->addWidget(m_failure);
    m_stack->setCurrentWidget(m_failure);
    if (m_loader) {
        m_loader->deleteLater();
        m_loader = nullptr;
    }
}

void OrderMatrixAddEditPOWidget::retry()
{
    if (!m_failedToFetch || !m_orderId)
        return;
    m_failedToFetch = false;
    if (m_failure) {
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    m_loader = new OrderMatrixAddEditPoLoader(m_panel);
    m_stack->addWidget(m_loader);
    m_stack->setCurrentWidget(m_loader);
    launchDetached(loadOrder(), QStringLiteral("order_matrix_add_edit_po"), QStringLiteral("retry"));
}

void OrderMatrixAddEditPOWidget::tapOutside()
{
    if (m_isLoading.value() || m_finished)
        return;
    if (m_failedToFetch) {
        finish(false);
        return;
    }
    launchDetached(askDiscard(), QStringLiteral("order_matrix_add_edit_po"), QStringLiteral("discard"));
}

void OrderMatrixAddEditPOWidget::requestClose()
{
    if (m_finished)
        return;
    if (m_form && m_form->hasChanges()) {
        launchDetached(askDiscard(), QStringLiteral("order_matrix_add_edit_po"), QStringLiteral("close"));
        return;
    }
    finish(false);
}

QCoro::Task<void> OrderMatrixAddEditPOWidget::askDiscard()
{
    if (m_asking)
        co_return;
    m_asking = true;
    QPointer<OrderMatrixAddEditPOWidget> self(this);
    const QString title = OrderMatrixPOEditorTexts::sentenceCase(OrderMatrixPOEditorTexts::discardText() + QLatin1Char(' ') +
                                                                 OrderMatrixPOEditorTexts::order() + QLatin1Char('?'));
    const QString message = OrderMatrixPOEditorTexts::areYouSureWantToDiscardTheOrder() + QStringLiteral("?. ") +
                            OrderMatrixPOEditorTexts::allChangesWillBeLost() + QLatin1Char('.');
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = OrderMatrixPOEditorTexts::discardText();
    options.cancelButtonTitle = OrderMatrixPOEditorTexts::sentenceCase(OrderMatrixPOEditorTexts::goBack());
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
    co_await showConfirmationDialog(this, title, message, ConfirmationDialogTypeEnum::delete_, onConfirm, options);
}

void OrderMatrixAddEditPOWidget::finish(bool saved)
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
