/*
 * Shows one view at a time for the update controller's state and replaces it when that state
 * changes. The buttons do not switch views themselves: they launch a controller task, and a state
 * the controller then reports comes back through the watch in the constructor to showState(),
 * which builds the view from scratch. Versions and release notes are read while a view is built;
 * only the download progress is followed while its view is on screen. Showing the page can also
 * start a check without any press.
 */
#include "settings_app_update_page.h"

#include "widgets/base/bare_scroll_area.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "presentations/menu/settings/settings_style.h"
#include "controllers/app_update_controller.h"
#include "controllers/root_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/settings/app_update_view_parts.h"
#include "presentations/menu/settings/settings_appbar_widget.h"
#include "presentations/menu/settings/settings_page.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_circular_progress_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using AppUpdateViewParts::filledButton;
using AppUpdateViewParts::label;
using AppUpdateViewParts::outlinedButton;

namespace {

// A check started by the page itself: its failure shows only as the error view.
QCoro::Task<void> quietCheck(QPointer<QWidget> context)
{
    // Catches everything, so the detached launch in showEvent() sees no failure. The buttons
    // launch checkForUpdates() without this wrapper, and their failures do reach launchDetached().
    try {
        co_await AppUpdateController::instance().checkForUpdates(context);
    } catch (...) {
    }
}

void withIcon(VDTextButton *button)
{
    button->setIconGlyph(styles().icons().refresh.glyph());
    button->setIconSize(SettingsStyle::defaults().updateButtonIcon);
}

// Adds only the upper stretch. The caller appends its content and then a second stretch; without
// that one the content would sink to the bottom. Callers also cast the layout to QVBoxLayout
// without a check, so its type must not change here.
QWidget *centred(QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppSpacing::blockGap, 0, AppSpacing::blockGap, 0);
    column->addStretch(1);
    return view;
}

} // namespace

SettingsAppUpdatePage::SettingsAppUpdatePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsAppUpdatePage"));
    // Read once and reused by every view built later. If it is empty, the views leave out the row
    // with the current version.
    m_appVersion = RootController::instance().appVersion();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::hairline, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SettingsAppbarWidget(Tr::constantAppUpdates(), this));
    // An empty slot that showState() fills. It has to exist before the watch below is set up,
    // because the watch's callback adds a view to it.
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_body, 1);

    auto &updates = AppUpdateController::instance();
    // The only route to showState(), so the page cannot show a state the controller does not have.
    Reactive::watch<VTXAppUpdateEnum>(
        this, [&updates] { return updates.bindableUpdateState().value(); },
        [this](const VTXAppUpdateEnum &state) { showState(state); });
}

// Starts a check when the page appears, but only from the two states where nothing is pending. A
// check or download under way is not disturbed, and an offer to download or install stays on
// screen.
void SettingsAppUpdatePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const VTXAppUpdateEnum state = AppUpdateController::instance().updateState();
    if (state != VTXAppUpdateEnum::error && state != VTXAppUpdateEnum::upToDate)
        return;
    // Waits until control is back in the event loop, so the check does not start in the middle of
    // the show event. The page may have been hidden by then, hence the second look at isVisible().
    // With `this` as context the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            launchDetached(quietCheck(this), QStringLiteral("SettingsAppUpdatePage"), QStringLiteral("check"));
    });
}

void SettingsAppUpdatePage::showState(VTXAppUpdateEnum state)
{
    // Deleted later and not at once, because the change of state may have been set off by a button
    // inside this very view, whose press handler would then still be running.
    if (m_view)
        m_view->deleteLater();
    // Each case builds a new view with the page as parent. A state added to the enum needs a case
    // here, or m_view would still name the view just given up.
    switch (state) {
    case VTXAppUpdateEnum::checking: m_view = checkingView(); break;
    case VTXAppUpdateEnum::error: m_view = errorView(); break;
    case VTXAppUpdateEnum::available: m_view = offerView(false); break;
    case VTXAppUpdateEnum::downloading: m_view = downloadingView(); break;
    case VTXAppUpdateEnum::install: m_view = offerView(true); break;
    case VTXAppUpdateEnum::upToDate: m_view = upToDateView(); break;
    }
    m_body->addWidget(m_view);
}

QWidget *SettingsAppUpdatePage::checkingView()
{
    QWidget *view = centred(this);
    view->setObjectName(QStringLiteral("updateChecking"));
    auto *column = static_cast<QVBoxLayout *>(view->layout());
    QLabel *title =
        label(Tr::constantCheckingForUpdates() + QStringLiteral("..."), AppTypeScale::dialogTitle, 500, view);
    // Replaces the right alignment that label() chooses under a right-to-left parent; the titles
    // of the error and download views do the same.
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(AppSpacing::sectionGap);
    column->addWidget(new VDCircularProgressIndicator(SettingsStyle::defaults().updateSpinner,
                                                      SettingsStyle::defaults().updateSpinnerStroke,
                                                      styles().colors().accentColor, view),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

QWidget *SettingsAppUpdatePage::errorView()
{
    QWidget *view = centred(this);
    view->setObjectName(QStringLiteral("updateError"));
    auto *column = static_cast<QVBoxLayout *>(view->layout());
    QLabel *title = label(Tr::messageBannerSomethingWentWrong(), AppTypeScale::pageTitle, 500, view);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(AppSpacing::blockGap);
    VDPrimaryTextButton *retry = filledButton(Tr::constantRetry(), 1, view);
    retry->setObjectName(QStringLiteral("updateRetry"));
    withIcon(retry);
    // Started by the user, so unlike the check in showEvent() it is not wrapped in quietCheck().
    retry->setOnPressed([this] {
        launchDetached(AppUpdateController::instance().checkForUpdates(this), QStringLiteral("SettingsAppUpdatePage"),
                       QStringLiteral("retry"));
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

// Serves two states that share their layout: `readyToInstall` changes the title, the object name,
// the spacing and the buttons. Latest version and release notes are read once here and not
// watched, so the controller has to have them in place before it changes to either state.
QWidget *SettingsAppUpdatePage::offerView(bool readyToInstall)
{
    auto &updates = AppUpdateController::instance();
    const AppColors &colors = styles().colors();
    const QColor labelColour = AppColors::withOpacity(colors.textColor, 0.75);
    auto *view = new QWidget(this);
    view->setObjectName(readyToInstall ? QStringLiteral("updateInstall") : QStringLiteral("updateAvailable"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppSpacing::blockGap, 0, AppSpacing::blockGap, AppSpacing::cardPadding);
    column->setSpacing(0);

    QScrollArea *scroll = BareScrollArea::make(view);
    auto *list = new QWidget(scroll);
    auto *lines = new QVBoxLayout(list);
    lines->setContentsMargins(0, AppSpacing::cardPadding, 0, 0);
    lines->setSpacing(AppSpacing::itemGap);
    lines->addWidget(label(readyToInstall ? Tr::constantUpdateIsReadyToInstall()
                                          : Tr::constantUpdateAvailable() + QStringLiteral("!"),
                           AppTypeScale::pageTitle, 500, list));
    // Captures by reference, which is fine only because it is called within this function and
    // never stored. Wrapping is turned off for the value, so a version number is not broken over
    // two lines.
    const auto versionRow = [&](const QString &caption, const QString &version, const QString &name) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppSpacing::textGap);
        row->addWidget(label(caption, AppTypeScale::subtitle, 400, list, labelColour));
        QLabel *value = label(version, AppTypeScale::sectionTitle, 500, list);
        value->setObjectName(name);
        value->setWordWrap(false);
        row->addWidget(value);
        row->addStretch(1);
        lines->addLayout(row);
    };
    if (!m_appVersion.isEmpty())
        versionRow(Tr::constantCurrentVersion() + QStringLiteral(": "), m_appVersion, QStringLiteral("currentVersion"));
    // The row is left out while no latest version is known; the install handler below makes its
    // own check.
    if (const std::optional<QString> latest = updates.latestVersion())
        versionRow(QStringLiteral("Lastest Version: "), *latest, QStringLiteral("latestVersion"));
    const QStringList notes = updates.releaseNotes();
    if (!notes.isEmpty()) {
        lines->addSpacing(AppSpacing::cardPadding);
        QLabel *heading =
            label(Tr::constantWhatsNew() + QStringLiteral("!!"), AppTypeScale::subtitle, 500, list, labelColour);
        heading->setObjectName(QStringLiteral("releaseNotesHeading"));
        lines->addWidget(heading);
        for (const QString &note : notes)
            lines->addWidget(label(note, AppTypeScale::control, 500, list));
    }
    // Keeps the texts at the top when they are shorter than the scroll area.
    lines->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    column->addSpacing(AppSpacing::cardPadding);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(readyToInstall ? AppSpacing::blockGap : AppSpacing::cardPadding);
    const QColor outline = colors.textColor;
    // The ready state has a single button for installing; the other state offers downloading with
    // or without installing afterwards. "Later" follows in both.
    if (readyToInstall) {
        VDPrimaryTextButton *install = filledButton(Tr::constantInstallNow(), 2, view);
        install->setObjectName(QStringLiteral("updateInstallNow"));
        install->setOnPressed([] {
            auto &controller = AppUpdateController::instance();
            // Tested at the moment of the press, not when the view was built. Without a known
            // version nothing is installed: the failure is reported and the handler stops.
            if (!controller.latestVersion()) {
                const AppUnknownException failure(Tr::messageBannerSomethingWentWrong(), 404,
                                                  QStringLiteral("latestVersion is null"));
                reportUnexpectedError(std::make_exception_ptr(failure), QStringLiteral("SettingsAppUpdatePage"),
                                      QStringLiteral("install"));
                return;
            }
            // Covers what is thrown while the call is being made, for instance by getFilePath(),
            // before a task has been handed over. What goes wrong inside the launched task is left
            // to launchDetached().
            try {
                launchDetached(controller.installUpdate(controller.getFilePath()),
                               QStringLiteral("SettingsAppUpdatePage"), QStringLiteral("install"));
            } catch (...) {
                reportUnexpectedError(std::current_exception(), QStringLiteral("SettingsAppUpdatePage"),
                                      QStringLiteral("install"));
            }
        });
        buttons->addWidget(install);
    } else {
        VDPrimaryTextButton *both = filledButton(Tr::constantDownloadAndInstall(), 2, view);
        both->setObjectName(QStringLiteral("updateDownloadAndInstall"));
        // The page is passed along here, while the plain download below takes no widget and so
        // needs no capture.
        both->setOnPressed([this] {
            launchDetached(AppUpdateController::instance().downloadAndInstallUpdate(this),
                           QStringLiteral("SettingsAppUpdatePage"), QStringLiteral("download and install"));
        });
        VDPrimaryTextButton *download = filledButton(Tr::buttonDownload(), 2, view);
        download->setObjectName(QStringLiteral("updateDownload"));
        download->setOnPressed([] {
            launchDetached(AppUpdateController::instance().downloadUpdate(), QStringLiteral("SettingsAppUpdatePage"),
                           QStringLiteral("download"));
        });
        buttons->addWidget(both);
        buttons->addWidget(download);
    }
    VDSecondaryTextButton *later = outlinedButton(Tr::constantLater(), 3, outline, 0.5, view);
    later->setObjectName(QStringLiteral("updateLater"));
    // Leaves the update state as it is, so the same offer appears again if the page is opened
    // while the state still holds.
    later->setOnPressed([this] { closeSettings(); });
    buttons->addWidget(later);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return view;
}

// Builds the bar and its percentage once and lets a watch update both in place, so progress does
// not rebuild the view.
QWidget *SettingsAppUpdatePage::downloadingView()
{
    QWidget *view = centred(this);
    view->setObjectName(QStringLiteral("updateDownloading"));
    auto *column = static_cast<QVBoxLayout *>(view->layout());
    QLabel *title = label(Tr::buttonTooltipDownloading() + QStringLiteral("..."), AppTypeScale::dialogTitle, 500, view);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(AppSpacing::sectionGap);

    auto *block = new QWidget(view);
    const SettingsStyle &style = SettingsStyle::defaults();
    // The fixed width holds bar and percentage together, so the right-aligned number ends at the
    // edge of the bar and not at the edge of the page.
    block->setFixedWidth(style.updateProgressWidth);
    auto *blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 0, 0, 0);
    blockColumn->setSpacing(AppSpacing::inlineGap);
    auto *bar = new QProgressBar(block);
    bar->setObjectName(QStringLiteral("updateProgress"));
    bar->setTextVisible(false);
    // Equal minimum and maximum pin the height. The radius is half of it, giving round ends: a
    // height of 8 gives a radius of 4.
    bar->setMinimumHeight(style.updateProgressHeight);
    bar->setMaximumHeight(style.updateProgressHeight);
    const QString radius = QString::number(style.updateProgressHeight / 2);
    bar->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: %1px; background: %2; }"
                                      "QProgressBar::chunk { border-radius: %1px; background: %3; }")
                           .arg(radius, AppColors::toCss(AppColors::withOpacity(styles().colors().successColor, 0.2)),
                                AppColors::toCss(styles().colors().successColor)));
    blockColumn->addWidget(bar);
    QLabel *share = label(QString(), AppTypeScale::body, 400, block);
    share->setObjectName(QStringLiteral("updateProgressShare"));
    share->setWordWrap(false);
    blockColumn->addWidget(share, 0, Qt::AlignRight);
    column->addWidget(block, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto &updates = AppUpdateController::instance();
    // The view and not the page is the context here, because the callback holds plain pointers to
    // the bar and the label, which are destroyed with the view. In Qt a range of 0 to 0 turns the
    // bar into a busy indicator, so a positive share has to set the real range again.
    Reactive::watch<double>(
        view, [&updates] { return updates.bindableDownloadProgress().value(); },
        [bar, share](const double &progress) {
            if (progress <= 0) {
                // No share known yet: the bar runs without a value.
                bar->setRange(0, 0);
                share->hide();
                return;
            }
            // A thousand steps let the bar move by tenths of a percent: 0.4567 becomes 456.7 and
            // is rounded to 457. The clamp keeps the value inside the range.
            bar->setRange(0, 1000);
            bar->setValue(static_cast<int>(std::lround(std::clamp(progress, 0.0, 1.0) * 1000)));
            // Rounded down, unlike the bar, so the text does not run ahead of the download: 0.4567
            // reads 45%, and 0.999 still reads 99%.
            share->setText(QString::number(static_cast<int>(std::floor(progress * 100))) + QStringLiteral("%"));
            share->show();
        });
    return view;
}

// Aligned to the top and the leading edge, so it does not use centred() and needs only the one
// stretch at the end.
QWidget *SettingsAppUpdatePage::upToDateView()
{
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("updateUpToDate"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppSpacing::pagePadding, AppSpacing::blockGap, AppSpacing::pagePadding,
                               AppSpacing::cardPadding);
    column->setSpacing(0);
    column->addWidget(label(Tr::constantAppIsUpToDate() + QStringLiteral("!"), AppTypeScale::dialogTitle, 500, view));
    if (!m_appVersion.isEmpty()) {
        column->addSpacing(AppSpacing::groupGap);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(label(Tr::constantVersion() + QStringLiteral(": "), AppTypeScale::subtitle, 400, view,
                             styles().colors().mutedTextColor));
        QLabel *version = label(m_appVersion, AppTypeScale::sectionTitle, 500, view);
        version->setObjectName(QStringLiteral("currentVersion"));
        version->setWordWrap(false);
        row->addWidget(version);
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addSpacing(AppSpacing::blockGap);
    VDPrimaryTextButton *check = filledButton(Tr::constantCheckForUpdates(), 2, view);
    check->setObjectName(QStringLiteral("updateCheck"));
    // Replaces the density that filledButton() has just set, adding 0.5 to the vertical part,
    // which is 0 there.
    check->setVisualDensity(VDVisualDensity{2, 0.5});
    withIcon(check);
    check->setOnPressed([this] {
        launchDetached(AppUpdateController::instance().checkForUpdates(this), QStringLiteral("SettingsAppUpdatePage"),
                       QStringLiteral("check"));
    });
    column->addWidget(check, 0, Qt::AlignLeading);
    // Notes the controller holds in this state are listed without a heading; with none, the
    // spacing above them is left out too.
    const QStringList notes = AppUpdateController::instance().releaseNotes();
    if (!notes.isEmpty()) {
        column->addSpacing(AppSpacing::pagePadding);
        for (const QString &note : notes)
            column->addWidget(label(note, AppTypeScale::control, 500, view));
    }
    column->addStretch(1);
    return view;
}

// The page has no direct link to the settings around it, so it climbs its chain of parents and
// closes the first SettingsPage found. Placed outside one, it does nothing.
void SettingsAppUpdatePage::closeSettings()
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *settings = qobject_cast<SettingsPage *>(widget)) {
            settings->closeDialog();
            return;
        }
    }
}
