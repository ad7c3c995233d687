#include "app_profile_icon_widget.h"

#include "app/env.h"
#include "app/reactive.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/shell_bridge_controller.h"
#include "presentations/root/profile/profile_picture_cache.h"
#include "presentations/root/shell_shortcuts.h"
#include "presentations/root/shell_styles.h"
#include "presentations/root/shell_texts.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

using namespace ShellStyles;

namespace {
bool isTeamUser(const ShellProfile &p)
{
    return p.role == QLatin1String("user");
}

QString picturePath(const ShellProfile &p)
{
    return isTeamUser(p) ? p.userPic : p.companyLogo;
}

// Runs the menu entry's action once the menu has closed.
void later(QObject *context, std::function<void()> action)
{
    QTimer::singleShot(0, context, std::move(action));
}
} // namespace

AppProfileIconWidget::AppProfileIconWidget(double size, bool enabled, QWidget *parent)
    : QWidget(parent), m_size(qRound(size)), m_enabled(enabled)
{
    setObjectName(QStringLiteral("AppProfileIconWidget"));
    setFixedSize(m_size, m_size);
    if (m_enabled) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(ShellTexts::profile() + QStringLiteral(" (") + ShellShortcuts::sectionShortcut(QStringLiteral("m"))
                   + QLatin1Char(')'));
    }
    auto &bridge = ShellBridgeController::instance();
    Reactive::watch<QString>(
        this, [&bridge] { return pictureAddress(bridge.profile.value()); },
        [this](const QString &address) {
            m_address = address;
            ProfilePictureCache::instance().forgetFailure(address);
            update();
        });
    auto &cache = ProfilePictureCache::instance();
    connect(&cache, &ProfilePictureCache::arrived, this, [this](const QString &a) {
        if (a == m_address)
            update();
    });
    connect(&cache, &ProfilePictureCache::failed, this, [this](const QString &a) {
        if (a == m_address)
            update();
    });
}

QSize AppProfileIconWidget::sizeHint() const
{
    return {m_size, m_size};
}

QString AppProfileIconWidget::pictureAddress(const ShellProfile &profile)
{
    QString base = Env::value(QStringLiteral("VTX_WEB_BASE_URL"));
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString path = picturePath(profile);
    return base + (path.isEmpty() ? QStringLiteral("NOT_FOUND") : path);
}

QString AppProfileIconWidget::displayName(const ShellProfile &profile)
{
    QStringList names;
    for (const auto &part : {profile.firstName.trimmed(), profile.lastName.trimmed()}) {
        if (!part.isEmpty())
            names << part;
    }
    QString name = names.join(QLatin1Char(' '));
    if (name.isEmpty())
        name = profile.name.trimmed();
    if (name.isEmpty())
        name = profile.companyName.trimmed();
    return name.isEmpty() ? ShellTexts::noName() : name;
}

QString AppProfileIconWidget::emailLine(const ShellProfile &profile)
{
    return profile.userEmail.isEmpty() ? profile.email1 : profile.userEmail;
}

void AppProfileIconWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Beneath: a tinted circle with the user glyph.
    painter.setPen(QPen(mutedTextColor(), 1));
    painter.setBrush(withOpacity(mutedTextColor(), 0.15));
    painter.drawEllipse(circle);
    painter.setPen(mutedTextColor());
    painter.setFont(iconFont(qRound(m_size * 0.55)));
    painter.drawText(circle, Qt::AlignCenter, Icons::user());
    // On top, clipped to the circle: the picture once it has arrived. While it loads, or when it
    // fails, the circle beneath shows.
    const QPixmap picture = ProfilePictureCache::instance().picture(m_address);
    if (picture.isNull())
        return;
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setClipPath(clip);
    const QPixmap cover = picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawPixmap((width() - cover.width()) / 2, (height() - cover.height()) / 2, cover);
}

void AppProfileIconWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_enabled || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QMenu *menu = makeMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(QPoint(width() + 8, 0)));
}

QMenu *AppProfileIconWidget::makeMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("accountMenu"));
    const ShellProfile profile = ShellBridgeController::instance().profile.value();

    auto *header = new QWidget(menu);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(14, 10, 14, 6);
    column->addWidget(new AppProfileIconWidget(70, false, header), 0, Qt::AlignHCenter);
    auto *name = new QLabel(displayName(profile), header);
    name->setObjectName(QStringLiteral("profileName"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("font-weight: 500; color: %1;").arg(css(textColor())));
    column->addWidget(name);
    const QString email = emailLine(profile);
    if (!email.isEmpty()) {
        auto *line = new QLabel(email, header);
        line->setObjectName(QStringLiteral("profileEmail"));
        line->setTextFormat(Qt::PlainText);
        line->setAlignment(Qt::AlignCenter);
        line->setStyleSheet(QStringLiteral("color: %1;").arg(css(mutedTextColor())));
        column->addWidget(line);
    }
    auto *headerAction = new QWidgetAction(menu);
    headerAction->setDefaultWidget(header);
    menu->addAction(headerAction);
    menu->addSeparator();

    QString viewWord = ShellTexts::view();
    if (!viewWord.isEmpty())
        viewWord[0] = viewWord[0].toUpper();
    QAction *viewProfile = menu->addAction(viewWord + QLatin1Char(' ') + ShellTexts::profile());
    viewProfile->setObjectName(QStringLiteral("viewProfile"));
    viewProfile->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    connect(viewProfile, &QAction::triggered, this, [this] {
        later(this, [] {
            RootController::instance().goToSection(SideBarEnum::profile);
            QTimer::singleShot(50, qApp, [] {
                if (const auto &open = ShellBridgeController::instance().openMyProfile)
                    open();
            });
        });
    });

    QAction *settings = menu->addAction(ShellTexts::settings());
    settings->setObjectName(QStringLiteral("settings"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, this, [] { SettingsController::instance().isSettingsOpen = true; });

    QAction *updates = menu->addAction(ShellTexts::checkForUpdates());
    updates->setObjectName(QStringLiteral("checkForUpdates"));
    connect(updates, &QAction::triggered, this, [] {
        auto &settings = SettingsController::instance();
        settings.updateSettingsSideBarEnum(SettingsSideBarEnum::appUpdate, QStringLiteral("/settings-app-update-page"));
        settings.isSettingsOpen = true;
    });
    menu->addSeparator();

    QAction *logout = menu->addAction(ShellTexts::logout());
    logout->setObjectName(QStringLiteral("logout"));
    connect(logout, &QAction::triggered, qApp, [] {
        later(qApp, [] {
            auto backToDashboard = [] { RootController::instance().goToSection(SideBarEnum::dashboard); };
            auto &bridge = ShellBridgeController::instance();
            if (bridge.logout) {
                bridge.logout(backToDashboard);
            } else {
                bridge.isLoggedIn = false;
                backToDashboard();
            }
        });
    });
    return menu;
}
