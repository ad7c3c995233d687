#include "app_data_syncing_widget.h"

#include "app/reactive.h"
#include "controllers/shell_bridge_controller.h"
#include "presentations/root/shell_styles.h"
#include "presentations/root/shell_texts.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace ShellStyles;

namespace {

struct StatusLook {
    QString icon;
    QColor colour;
    QString label;
    QString title;
    QString message;
};

struct SyncView {
    ShellSyncStatus status = ShellSyncStatus::allDone;
    QString errorText;
    ShellProgress products;
    ShellProgress gallery;
    bool operator==(const SyncView &) const = default;
};

StatusLook lookOf(const SyncView &view)
{
    switch (view.status) {
    case ShellSyncStatus::error:
        return {Icons::warning(), errorColor(), ShellTexts::syncingError(), view.errorText,
                ShellTexts::syncErrorMessage()};
    case ShellSyncStatus::allDone:
    case ShellSyncStatus::noInternetAllDone:
        return {Icons::tickCircle(), successColor(), ShellTexts::dataSynced(), ShellTexts::dataSynced(),
                ShellTexts::allDataSynced()};
    default: {
        const QString label = ShellTexts::syncingData() + QStringLiteral("...");
        return {Icons::refresh(), accentColor(), label, label, ShellTexts::syncingMessage()};
    }
    }
}

QLabel *glyph(const QString &name, int size, QWidget *parent)
{
    auto *label = new QLabel(name, parent);
    label->setStyleSheet(glyphCss(size, textColor()));
    return label;
}

QPushButton *panelButton(const QString &text, const QColor &fill, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px; "
                                         "padding: 4px 12px; font-size: 13px; }")
                              .arg(css(fill), css(backgroundColor())));
    return button;
}

} // namespace

AppDataSyncingWidget::AppDataSyncingWidget(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("AppDataSyncingWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    m_icon = glyph(QString(), 15, this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("syncLabel"));
    row->addWidget(m_icon);
    row->addWidget(m_label);

    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(hideDelayMs);
    connect(m_hideTimer, &QTimer::timeout, this, &AppDataSyncingWidget::hidePanel);

    m_panel = new QFrame(this, Qt::ToolTip | Qt::FramelessWindowHint);
    m_panel->setObjectName(QStringLiteral("syncPanel"));
    m_panel->setFixedWidth(260);
    m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
    m_panel->setStyleSheet(QStringLiteral("QFrame#syncPanel { background: %1; border: 1px solid %2; border-radius: 10px; }")
                               .arg(css(backgroundColor()), css(withOpacity(mutedTextColor(), 0.35))));
    m_panel->installEventFilter(this);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto *titleRow = new QHBoxLayout;
    m_panelTitle = new QLabel(m_panel);
    m_panelTitle->setObjectName(QStringLiteral("syncPanelTitle"));
    m_panelTitle->setTextFormat(Qt::PlainText);
    m_panelTitle->setWordWrap(true);
    m_panelIcon = glyph(QString(), 20, m_panel);
    titleRow->addWidget(m_panelTitle, 1);
    titleRow->addWidget(m_panelIcon);
    column->addLayout(titleRow);
    m_panelMessage = new QLabel(m_panel);
    m_panelMessage->setObjectName(QStringLiteral("syncPanelMessage"));
    m_panelMessage->setWordWrap(true);
    column->addWidget(m_panelMessage);
    m_controls = new QWidget(m_panel);
    column->addWidget(m_controls);
    new QHBoxLayout(m_controls);
    m_controls->layout()->setContentsMargins(0, 0, 0, 0);
    m_controls->layout()->setSpacing(10);

    auto &bridge = ShellBridgeController::instance();
    Reactive::watch<SyncView>(
        this,
        [&bridge] {
            return SyncView{bridge.syncStatus.value(), bridge.syncErrorText.value(), bridge.productsProgress.value(),
                            bridge.galleryProgress.value()};
        },
        [this](const SyncView &) { refresh(); });
}

AppDataSyncingWidget::~AppDataSyncingWidget()
{
    m_hideTimer->stop();
    if (m_panel)
        m_panel->hide();
}

void AppDataSyncingWidget::refresh()
{
    auto &bridge = ShellBridgeController::instance();
    const SyncView view{bridge.syncStatus.value(), bridge.syncErrorText.value(), bridge.productsProgress.value(),
                        bridge.galleryProgress.value()};
    const StatusLook look = lookOf(view);
    const QString ink = QStringLiteral("color: %1;").arg(css(look.colour));
    m_icon->setText(look.icon);
    m_icon->setStyleSheet(glyphCss(15, look.colour));
    m_label->setText(look.label);
    m_label->setStyleSheet(ink + QStringLiteral(" font-size: 12px; letter-spacing: 0.35px;"));
    m_panelTitle->setText(look.title);
    m_panelTitle->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 500;").arg(css(textColor())));
    m_panelIcon->setText(look.icon);
    m_panelIcon->setStyleSheet(glyphCss(20, look.colour));
    m_panelMessage->setText(look.message);
    m_panelMessage->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(css(mutedTextColor())));

    auto *layout = m_controls->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    auto close = [this] { hidePanel(); };
    switch (view.status) {
    case ShellSyncStatus::error: {
        auto *retry = panelButton(ShellTexts::retry(), accentColor(), m_controls);
        retry->setObjectName(QStringLiteral("retryButton"));
        connect(retry, &QPushButton::clicked, this, [close] {
            close();
            if (const auto &retrySync = ShellBridgeController::instance().retrySync)
                retrySync();
        });
        layout->addWidget(retry);
        break;
    }
    case ShellSyncStatus::allDone:
    case ShellSyncStatus::noInternetAllDone: {
        auto *sync = panelButton(ShellTexts::sync(), successColor(), m_controls);
        sync->setObjectName(QStringLiteral("syncButton"));
        auto *syncAll = panelButton(ShellTexts::sync() + QLatin1Char(' ') + ShellTexts::all(), errorColor(), m_controls);
        syncAll->setObjectName(QStringLiteral("syncAllButton"));
        for (auto [button, force] : {std::pair{sync, false}, std::pair{syncAll, true}}) {
            connect(button, &QPushButton::clicked, this, [close, force = force] {
                close();
                if (const auto &start = ShellBridgeController::instance().startSync)
                    start(force);
            });
            layout->addWidget(button);
        }
        static_cast<QHBoxLayout *>(layout)->addStretch(1);
        break;
    }
    default: {
        auto *bar = new QProgressBar(m_controls);
        bar->setObjectName(QStringLiteral("syncProgress"));
        bar->setFixedSize(140, 12);
        bar->setTextVisible(false);
        bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 6px; }"
                                          "QProgressBar::chunk { background: %2; border-radius: 6px; }")
                               .arg(css(withOpacity(mutedTextColor(), 0.2)), css(successColor())));
        const bool counted = view.status == ShellSyncStatus::processingProducts
                             || view.status == ShellSyncStatus::processingGallery;
        if (counted) {
            const ShellProgress p =
                view.status == ShellSyncStatus::processingProducts ? view.products : view.gallery;
            bar->setRange(0, 1000);
            bar->setValue(p.total > 0 ? qBound(0, int(1000.0 * p.processed / p.total), 1000) : 0);
        } else {
            bar->setRange(0, 0); // moving, without a value
        }
        layout->addWidget(bar);
        break;
    }
    }
    if (isPanelOpen())
        m_panel->adjustSize();
}

bool AppDataSyncingWidget::isPanelOpen() const
{
    return m_panel && m_panel->isVisible();
}

void AppDataSyncingWidget::showPanel()
{
    m_panel->adjustSize();
    const QPoint anchor = mapToGlobal(QPoint(0, 0));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? anchor.x() + width() - m_panel->width() : anchor.x();
    m_panel->move(x, anchor.y() - m_panel->height() - 4);
    m_panel->show();
    m_panel->raise();
}

void AppDataSyncingWidget::hidePanel()
{
    m_hideTimer->stop();
    if (m_panel)
        m_panel->hide();
}

QString AppDataSyncingWidget::labelText() const
{
    return m_label->text();
}

void AppDataSyncingWidget::enterEvent(QEnterEvent *event)
{
    // Re-opening an open panel would only hide and show the same window (and, under the
    // pointer, send enter events again): keep it and cancel a pending close.
    m_hideTimer->stop();
    if (!isPanelOpen())
        showPanel();
    QFrame::enterEvent(event);
}

void AppDataSyncingWidget::startTimer()
{
    m_hideTimer->start();
}

bool AppDataSyncingWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel) {
        if (event->type() == QEvent::Enter)
            m_hideTimer->stop();
        else if (event->type() == QEvent::Leave)
            startTimer();
    }
    return QFrame::eventFilter(watched, event);
}
