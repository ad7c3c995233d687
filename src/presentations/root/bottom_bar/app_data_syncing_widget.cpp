/*
 * Shows the synchronisation status in the bottom bar and, on hover, a panel above it with details
 * and actions. A watch on `SyncView` calls `refresh`, which turns the controllers' state into
 * texts and colours through `lookOf` and has `rebuildControls` replace the buttons or progress bar
 * when their kind changes. Button presses close the panel and start `runAction` detached; its
 * effect comes back through the same watch. Hovering opens the panel through `showPanel`, while
 * the panel's own enter and leave events, caught in `eventFilter`, stop and start the timer that
 * closes it.
 */
#include "app_data_syncing_widget.h"

#include "presentations/root/root_shell_style.h"
#include "widgets/base/plain_label.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "core/detached_task.h"
#include "controllers/app_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/products_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/shell_styles.h"
#include "presentations/root/shell_texts.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_hover_flag.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace ShellStyles;

namespace {

// `label` is the caption in the bar, `title` and `message` the panel's two texts. They are kept
// apart because on an error the bar shows a fixed caption and the panel's title the actual error
// text.
struct StatusLook {
    QString icon;
    QColor colour;
    QString label;
    QString title;
    QString message;
};

// Processed and total items of one stage.
struct StageProgress {
    int processed = 0;
    int total = 0;
    bool operator==(const StageProgress &) const = default;
};

// Everything the status and its panel show; a bindable read of the controllers that own it.
struct SyncView {
    DataSyncingEnum status = DataSyncingEnum::allDone;
    QString errorText;
    StageProgress products;
    StageProgress gallery;
    // The interface language: the texts follow it.
    const void *texts = nullptr;
    // Compares `texts` by address, so two views with equal progress still differ once another
    // localisation object is current.
    bool operator==(const SyncView &) const = default;

    // Reads the singletons through `instance()`. The constructor creates them before this is first
    // evaluated in the binding.
    static SyncView current()
    {
        const AppController &app = AppController::instance();
        const ProductsController &catalog = ProductsController::instance();
        const GalleryController &gallery = GalleryController::instance();
        SyncView view;
        view.status = app.syncStatus();
        view.errorText = app.syncErrorText();
        view.products = {catalog.processedProductsCount(), catalog.totalProductsCount()};
        view.gallery = {gallery.processedItems(), gallery.totalItems()};
        view.texts = AppLocalizations::current();
        return view;
    }
};

} // namespace

// Uses no widget state and is static, so the detached task can outlive the widget. `force` has no
// effect when `repairFirst` is set. Exceptions are caught and reported here, under "retry" or
// "sync", rather than passed on to the launcher.
QCoro::Task<void> AppDataSyncingWidget::runAction(bool force, bool repairFirst)
{
    AppController &app = AppController::instance();
    try {
        if (repairFirst)
            co_await app.repairAndSync();
        else
            co_await app.syncOrJoin(force);
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("synchronisation"),
                              repairFirst ? QStringLiteral("retry") : QStringLiteral("sync"));
    }
}

namespace {

// `noInternetAllDone` looks the same as `allDone`. Statuses not named here, both processing stages
// among them, fall to the default and count as syncing.
StatusLook lookOf(const SyncView &view)
{
    switch (view.status) {
    case DataSyncingEnum::error:
        return {Icons::warning(), errorColor(), Tr::constantSyncingError(), view.errorText,
                Tr::constantAnErrorOccurWhileSyncingDataFromServer()};
    case DataSyncingEnum::allDone:
    case DataSyncingEnum::noInternetAllDone:
        return {Icons::tickCircle(), successColor(), Tr::constantDataSynced(), Tr::constantDataSynced(),
                Tr::constantAllDataIsSyncedWithTheServer()};
    default: {
        const QString label = Tr::constantSyncingData() + QStringLiteral("...");
        return {Icons::refresh(), accentColor(), label, label, ShellTexts::syncingMessage()};
    }
    }
}

// Gives the icon a first size and the text colour; `refresh` restyles both icons with the colour
// of the status.
QLabel *glyph(const QString &name, int size, QWidget *parent)
{
    auto *label = PlainLabel::make(name, parent);
    label->setStyleSheet(glyphCss(size, textColor()));
    return label;
}

// A compact primary button of the kit on the given fill; the kit's accent when `fill` is invalid.
VDPrimaryTextButton *panelButton(const QString &text, const QColor &fill, QWidget *parent)
{
    auto *button = new VDPrimaryTextButton(text, parent);
    if (fill.isValid()) {
        VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
        style.background = fill;
        button->setStyle(style);
    }
    return button;
}

} // namespace

AppDataSyncingWidget::AppDataSyncingWidget(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("AppDataSyncingWidget"));
    auto *row = new QHBoxLayout(this);
    const RootShellStyle &sizes = RootShellStyle::defaults();
    row->setContentsMargins(sizes.barEntryInset, 0, sizes.barEntryInset, 0);
    row->setSpacing(sizes.barEntryGap);
    // Starts empty: icon and caption get their content from `refresh`.
    m_icon = glyph(QString(), 15, this);
    m_label = PlainLabel::make(this);
    m_label->setObjectName(QStringLiteral("syncLabel"));
    row->addWidget(m_icon);
    row->addWidget(m_label);

    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(hideDelayMs);
    connect(m_hideTimer, &QTimer::timeout, this, &AppDataSyncingWidget::hidePanel);
    // The pointer over the status opens the panel. Re-opening an open panel would only hide and
    // show the same window (and, under the pointer, send enter events again): it is kept and a
    // pending close cancelled.
    new VDHoverFlag(this, [this](bool on) {
        // Leaving the status starts no timer, so the pointer can travel from the status to the
        // panel. The closing delay begins when the pointer leaves the panel, in `eventFilter`.
        if (!on)
            return;
        m_hideTimer->stop();
        if (!isPanelOpen())
            showPanel();
    });

    // The window flags make it a top-level window, free to extend beyond the bar, while the parent
    // still owns and deletes it. `WA_ShowWithoutActivating` leaves keyboard focus where it was
    // when the panel appears.
    m_panel = new QFrame(this, Qt::ToolTip | Qt::FramelessWindowHint);
    m_panel->setObjectName(QStringLiteral("syncPanel"));
    m_panel->setFixedWidth(sizes.syncPanelWidth);
    m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
    m_panel->setStyleSheet(
        QStringLiteral("QFrame#syncPanel { background: %1; border: 1px solid %2; border-radius: %3px; }")
            .arg(css(backgroundColor()), css(withOpacity(mutedTextColor(), 0.35)),
                 QString::number(sizes.syncPanelRadius)));
    // The panel is a plain QFrame, so its enter, leave and resize events are picked up through
    // this filter.
    m_panel->installEventFilter(this);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(sizes.syncPanelPadding);
    column->setSpacing(sizes.syncPanelGap);
    auto *titleRow = new QHBoxLayout;
    m_panelTitle = PlainLabel::make(m_panel);
    m_panelTitle->setObjectName(QStringLiteral("syncPanelTitle"));
    m_panelTitle->setTextFormat(Qt::PlainText);
    m_panelTitle->setWordWrap(true);
    m_panelIcon = glyph(QString(), 20, m_panel);
    titleRow->addWidget(m_panelTitle, 1);
    titleRow->addWidget(m_panelIcon);
    column->addLayout(titleRow);
    m_panelMessage = PlainLabel::make(m_panel);
    m_panelMessage->setObjectName(QStringLiteral("syncPanelMessage"));
    m_panelMessage->setWordWrap(true);
    column->addWidget(m_panelMessage);
    // A container that stays for the widget's life while its contents are swapped.
    // `rebuildControls` casts its layout to QHBoxLayout, so the type created here must stay that
    // one.
    m_controls = new QWidget(m_panel);
    column->addWidget(m_controls);
    new QHBoxLayout(m_controls);
    m_controls->layout()->setContentsMargins(0, 0, 0, 0);
    m_controls->layout()->setSpacing(sizes.syncControlsGap);

    // The controllers exist before the binding reads them (none is made while it evaluates).
    AppController::instance();
    ProductsController::instance();
    GalleryController::instance();
    // Set up last, because `refresh` writes to the labels, the panel and `m_controls`, which must
    // all exist by then. The view passed in is ignored; `refresh` reads the state afresh.
    Reactive::watch<SyncView>(this, &SyncView::current, [this](const SyncView &) { refresh(); });
}

// Stops the timer and closes the panel window while the members are still intact; the panel itself
// is deleted afterwards as a child.
AppDataSyncingWidget::~AppDataSyncingWidget()
{
    m_hideTimer->stop();
    if (m_panel)
        m_panel->hide();
}

void AppDataSyncingWidget::refresh()
{
    const SyncView view = SyncView::current();
    const StatusLook look = lookOf(view);
    const QString ink = QStringLiteral("color: %1;").arg(css(look.colour));
    m_icon->setText(look.icon);
    m_icon->setStyleSheet(glyphCss(Looks::barGlyphSize, look.colour));
    m_label->setText(look.label);
    m_label->setStyleSheet(ink + QLatin1Char(' ') + fontCss(Looks::barCaption));
    m_panelTitle->setText(look.title);
    m_panelTitle->setStyleSheet(QStringLiteral("color: %1; %2 font-weight: 500;")
                                    .arg(css(textColor()), AppTypeScale::fontSizeCss(AppTypeScale::control)));
    m_panelIcon->setText(look.icon);
    m_panelIcon->setStyleSheet(glyphCss(20, look.colour));
    m_panelMessage->setText(look.message);
    m_panelMessage->setStyleSheet(
        QStringLiteral("color: %1; %2").arg(css(mutedTextColor()), AppTypeScale::fontSizeCss(AppTypeScale::note)));

    // The controls are made again only when their kind or the language changes; progress moves
    // the bar in place.
    const bool counted =
        view.status == DataSyncingEnum::processingProducts || view.status == DataSyncingEnum::processingGallery;
    const bool done = view.status == DataSyncingEnum::allDone || view.status == DataSyncingEnum::noInternetAllDone;
    // 0 is an error (retry), 1 done (the two sync buttons), 2 a stage with counts (a filling bar),
    // 3 any other status (a moving bar). Going from products to gallery stays at 2, so the same
    // bar carries on with the other stage's counts.
    const int kind = view.status == DataSyncingEnum::error ? 0 : done ? 1 : counted ? 2 : 3;
    if (kind != m_controlsKind || view.texts != m_controlsTexts) {
        m_controlsKind = kind;
        m_controlsTexts = view.texts;
        rebuildControls(kind);
    }
    // The bar exists for kinds 2 and 3, and just kind 2 has a value to show.
    if (m_progress && counted) {
        const StageProgress p = view.status == DataSyncingEnum::processingProducts ? view.products : view.gallery;
        // In thousandths, matching the range set in `rebuildControls`: 37 of 150 gives 246. More
        // processed than the total, say 160 of 150, is cut to 1000, and a total of 0 gives 0
        // instead of a division by zero.
        m_progress->setValue(p.total > 0 ? qBound(0, int(1000.0 * p.processed / p.total), 1000) : 0);
    }
    // New texts may need another size. The resulting resize event makes `eventFilter` move the
    // panel, so its lower edge keeps its distance from the status.
    if (isPanelOpen())
        m_panel->adjustSize();
}

void AppDataSyncingWidget::rebuildControls(int kind)
{
    auto *layout = static_cast<QHBoxLayout *>(m_controls->layout());
    // A press can lead back here while the button's handler is still running, since the task
    // starts at once and may change the status. The old widgets are therefore hidden and deleted
    // later, not on the spot.
    VDLayoutItems::clear(layout, VDLayoutItems::Widgets::hideThenDeleteLater);
    // The old bar is on its way to deletion; cleared here so that `refresh` doesn't write to it
    // when the new kind has no bar.
    m_progress = nullptr;
    auto close = [this] { hidePanel(); };
    if (kind == 0) {
        // The invalid colour leaves the button on the kit's accent fill.
        auto *retry = panelButton(Tr::constantRetry(), QColor(), m_controls);
        retry->setObjectName(QStringLiteral("retryButton"));
        retry->setOnPressed([close] {
            close();
            launchDetached(runAction(false, true), QStringLiteral("AppDataSyncingWidget"), QStringLiteral("retry"));
        });
        layout->addWidget(retry);
        layout->addStretch(1);
        return;
    }
    if (kind == 1) {
        auto *sync = panelButton(Tr::constantSync(), successColor(), m_controls);
        sync->setObjectName(QStringLiteral("syncButton"));
        auto *syncAll = panelButton(Tr::constantSync() + QLatin1Char(' ') + Tr::buttonAll(), errorColor(), m_controls);
        syncAll->setObjectName(QStringLiteral("syncAllButton"));
        // The init capture copies `force` into the handler, so the two buttons share the code but
        // keep their own value: false for the first, true for the second.
        for (auto [button, force] : {std::pair{sync, false}, std::pair{syncAll, true}}) {
            button->setOnPressed([close, force = force] {
                close();
                launchDetached(runAction(force, false), QStringLiteral("AppDataSyncingWidget"), QStringLiteral("sync"));
            });
            layout->addWidget(button);
        }
        layout->addStretch(1);
        return;
    }
    m_progress = new QProgressBar(m_controls);
    m_progress->setObjectName(QStringLiteral("syncProgress"));
    const RootShellStyle &sizes = RootShellStyle::defaults();
    m_progress->setFixedSize(sizes.syncProgress);
    m_progress->setTextVisible(false);
    // The radius is half the height in whole pixels, which rounds the ends: a bar 6 px high gets 3
    // px.
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: %3px; }"
                                             "QProgressBar::chunk { background: %2; border-radius: %3px; }")
                                  .arg(css(withOpacity(mutedTextColor(), 0.2)), css(successColor()),
                                       QString::number(sizes.syncProgress.height() / 2)));
    // `refresh` computes its value for exactly this range; change both together. An empty range, 0
    // to 0, is Qt's busy indicator.
    if (kind == 2)
        m_progress->setRange(0, 1000);
    else
        m_progress->setRange(0, 0); // moving, without a value
    layout->addWidget(m_progress);
    layout->addStretch(1);
}

// A null panel counts as closed, so the event handlers can ask without a check of their own.
bool AppDataSyncingWidget::isPanelOpen() const
{
    return m_panel && m_panel->isVisible();
}

// Placed before it is shown, so that it doesn't appear at its former position and then jump.
void AppDataSyncingWidget::showPanel()
{
    placePanel();
    m_panel->show();
    m_panel->raise();
}

void AppDataSyncingWidget::placePanel()
{
    // A window of its own: it takes the direction of the moment from the status, not from a parent.
    m_panel->setLayoutDirection(layoutDirection());
    // The size has to be settled first: `movePanel` derives the position from the panel's width
    // and height.
    m_panel->adjustSize();
    movePanel();
}

// Puts the panel above the status, aligned with its left edge, or its right edge when mirrored.
// With the status at (900, 1000) and 120 wide, a 260 by 140 panel and an offset of 8, x is 900, or
// 900 + 120 - 260 = 760 mirrored, and y is 1000 - 140 - 8 = 852.
void AppDataSyncingWidget::movePanel()
{
    const QPoint anchor = mapToGlobal(QPoint(0, 0));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? anchor.x() + width() - m_panel->width() : anchor.x();
    m_panel->move(x, anchor.y() - m_panel->height() - RootShellStyle::defaults().syncPanelOffset);
}

void AppDataSyncingWidget::changeEvent(QEvent *event)
{
    // The bar mirrors its row once the layouts have run: an open panel moves with the status then.
    if (event->type() == QEvent::LayoutDirectionChange && m_panel)
        m_panel->setLayoutDirection(layoutDirection());
    if (event->type() == QEvent::LayoutDirectionChange && isPanelOpen())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Asked again because the panel may have closed between queuing this call and
                // running it.
                if (isPanelOpen())
                    placePanel();
            },
            Qt::QueuedConnection);
    QFrame::changeEvent(event);
}

// The status shifts within the bar when a neighbour before it changes, for example when the
// version label is shown or hidden.
void AppDataSyncingWidget::moveEvent(QMoveEvent *event)
{
    if (isPanelOpen())
        placePanel();
    QFrame::moveEvent(event);
}

// A new caption changes the width, and the mirrored position is measured from the right edge.
void AppDataSyncingWidget::resizeEvent(QResizeEvent *event)
{
    if (isPanelOpen())
        placePanel();
    QFrame::resizeEvent(event);
}

// Reached from the timer and from the buttons. Stopping the timer keeps a pending timeout from
// closing a panel that is opened again shortly after.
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

// Starting a running timer begins the full `hideDelayMs` again.
void AppDataSyncingWidget::startTimer()
{
    m_hideTimer->start();
}

// Watches without consuming: events go on to the base class and the panel handles them as usual.
// On a resize it calls `movePanel` and not `placePanel`, whose `adjustSize` could resize the panel
// again from within its own resize event.
bool AppDataSyncingWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel) {
        // Its texts change while it is open (the status, the language): it keeps standing on the status.
        if (event->type() == QEvent::Resize && m_panel->isVisible())
            movePanel();
        else if (event->type() == QEvent::Enter)
            m_hideTimer->stop();
        else if (event->type() == QEvent::Leave)
            startTimer();
    }
    return QFrame::eventFilter(watched, event);
}
