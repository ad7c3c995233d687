/*
 * Shows the user's picture or the company logo in a circle and lets permitted roles replace it. A
 * watch on the profile section and the sign-in record calls refresh, which updates the upload
 * button, works out the address and starts load; a finished load stores the image and repaints.
 * pickFile hands the chosen path to upload, which sends the image as Base64, writes the answer
 * into the sign-in record and refreshes under a new cache suffix. The role is read once, in the
 * constructor, and with the section decides which picture is meant.
 */
#include "profile_image_viewer_widget.h"

#include "constants/app_styles.h"
#include "controllers/app_busy_guard.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/profile/profile_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/env.h"
#include "core/reactive.h"
#include "core/web_address.h"
#include "l10n/text_accessors.h"
#include "platform/network_image_cache.h"
#include "presentations/profile/profile_notify.h"
#include "presentations/profile/profile_style.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>

#include <stdexcept>

namespace {

std::optional<LoginProfileGeneralLocalModel> viewerGeneral()
{
    const auto record = AuthController::instance().loginModel();
    if (!record || !record->profile || !record->profile->general)
        return std::nullopt;
    return record->profile->general;
}

// The upload button: a filled circle in the update colour with the camera icon in its middle.
class ProfileUploadButton final : public QToolButton {
public:
    explicit ProfileUploadButton(QColor fill, QWidget *parent) : QToolButton(parent), m_fill(std::move(fill)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // This override replaces QToolButton's own painting, so the pressed look has to be drawn
        // here, as a darker fill.
        VDKitPainters::fillEllipse(painter, rect(), isDown() ? m_fill.darker(115) : m_fill);
        const QSize icon = iconSize();
        // Centres the icon: a 16 pixel icon in a 40 pixel button starts at (40 - 16) / 2 = 12 on
        // both axes.
        const QRect target(QPoint((width() - icon.width()) / 2, (height() - icon.height()) / 2), icon);
        painter.drawPixmap(target, this->icon().pixmap(icon, devicePixelRatio()));
    }

private:
    QColor m_fill;
};

} // namespace

ProfileImageViewerWidget::ProfileImageViewerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProfileImageViewerWidget"));
    const ProfileStyle &style = ProfileStyle::defaults();
    setFixedSize(style.pictureDiameter, style.pictureDiameter);
    m_role = viewerGeneral() ? viewerGeneral()->role.value_or(QString()) : QString();
    // This suffix goes to the image cache along with the address. upload renews it, because the
    // address can stay the same while the picture behind it changes.
    m_cacheKeySuffix = QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);

    m_upload = new ProfileUploadButton(style.updateColor, this);
    m_upload->setObjectName(QStringLiteral("profileUpload"));
    m_upload->setIcon(styles().icons().camera.icon(style.uploadIconSize, styles().colors().lightTextColor));
    m_upload->setIconSize(QSize(style.uploadIconSize, style.uploadIconSize));
    m_upload->setFixedSize(style.uploadButtonSize, style.uploadButtonSize);
    m_upload->setCursor(Qt::PointingHandCursor);
    // The mask cuts off the square's corners, so clicks outside the circle do not reach the
    // button.
    m_upload->setMask(QRegion(0, 0, style.uploadButtonSize, style.uploadButtonSize, QRegion::Ellipse));
    connect(m_upload, &QToolButton::clicked, this, &ProfileImageViewerWidget::pickFile);

    // Both values are watched because both decide the picture: the section chooses between user
    // and company, and the record holds the path. The pair itself is ignored, as refresh reads the
    // state again.
    Reactive::watch<std::pair<ProfileSideBarEnum, std::optional<LoginLocalModel>>>(
        this,
        [] { return std::pair(ProfileController::instance().section(), AuthController::instance().loginModel()); },
        [this](const auto &) { refresh(); });
}

ProfileImageViewerWidget::~ProfileImageViewerWidget() = default;

QSize ProfileImageViewerWidget::sizeHint() const
{
    const int d = ProfileStyle::defaults().pictureDiameter;
    return {d, d};
}

bool ProfileImageViewerWidget::showsOwnPicture() const
{
    // Both conditions are needed, so an administrator sees the company logo even in the myProfile
    // section.
    return m_role == QLatin1String("user") && ProfileController::instance().section() == ProfileSideBarEnum::myProfile;
}

QString ProfileImageViewerWidget::pictureAddress() const
{
    const auto record = AuthController::instance().loginModel();
    std::optional<QString> path;
    if (record && record->profile) {
        if (showsOwnPicture() && record->profile->user)
            path = record->profile->user->pic;
        else if (!showsOwnPicture() && record->profile->general)
            path = record->profile->general->companyLogo;
    }
    // A missing or blank path becomes NOT_FOUND, and paintEvent tests the address for that ending
    // to draw the person icon.
    const QString relative = path && !path->trimmed().isEmpty() ? path->trimmed() : QStringLiteral("NOT_FOUND");
    return WebAddress::join(Env::value(QStringLiteral("VTX_WEB_BASE_URL")), relative);
}

bool ProfileImageViewerWidget::uploadShown() const
{
    if (m_role == QLatin1String("admin") || m_role == QLatin1String("partner"))
        return true;
    // With the role "user" the button appears only in the myProfile section; with an empty or
    // other role it stays hidden.
    return showsOwnPicture();
}

QString ProfileImageViewerWidget::uploadTooltip() const
{
    return showsOwnPicture() ? Tr::constantUpdateUserProfile() : Tr::constantUpdateCompanyLogo();
}

void ProfileImageViewerWidget::refresh()
{
    m_upload->setVisible(uploadShown());
    m_upload->setToolTip(PlainLabel::toolTip(uploadTooltip()));
    const QString address = pictureAddress();
    // With an unchanged address the old picture stays visible until the new load finishes, so the
    // circle does not go blank on each refresh.
    if (address != m_shownAddress)
        m_picture.reset();
    m_shownAddress = address;
    launchDetached(load(address, m_cacheKeySuffix), QStringLiteral("profile"), QStringLiteral("profile picture"));
    update();
}

QCoro::Task<void> ProfileImageViewerWidget::load(QString address, QString suffix)
{
    // Each load takes the next number, and only the latest may store its result. If load 4 starts
    // while load 3 is waiting, load 3 finds m_loads at 4 and returns, even when it finishes last.
    const quint64 mine = ++m_loads;
    QPointer self(this);
    const QUrl url(address);
    std::optional<QImage> picture = co_await NetworkImageCache::instance().image(url, suffix);
    if (!self || mine != m_loads)
        co_return;
    m_picture = std::move(picture);
    update();
}

void ProfileImageViewerWidget::pickFile()
{
    const QString path = QFileDialog::getOpenFileName(this, uploadTooltip(), QString(),
                                                      QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp)"));
    if (path.isEmpty())
        return;
    launchDetached(upload(path), QStringLiteral("profile"), QStringLiteral("picture upload"));
}

QCoro::Task<void> ProfileImageViewerWidget::upload(QString filePath)
{
    // Checked again here, since the section may have changed while the file dialog was open.
    if (!uploadShown())
        co_return;
    QPointer self(this);
    // Decided once, before the waits: the section may change during the upload, yet the request,
    // the record field and the notice must concern the same picture.
    const bool ownPicture = showsOwnPicture();
    std::exception_ptr failure;
    {
        // The enclosing block ends the guard's life before the failure notice and the refresh
        // below.
        AppBusyGuard busy;
        try {
            const QFileInfo info(filePath);
            // The limit applies to the file and is checked before reading it; the Base64 text made
            // from it is about a third longer, 3 MB becoming 4 MB.
            if (info.size() > maxUploadBytes)
                throw AppUnknownException(
                    Tr::constantFileSizeIsGreaterThan5MBTryCompressingTheFileOrReduceTheFileSize(), 413, QString());
            QFile file(filePath);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("the picture could not be read");
            const QString image = QString::fromLatin1(file.readAll().toBase64());
            const auto record = AuthController::instance().loginModel();
            if (!record || !record->profile || !record->profile->general)
                throw std::runtime_error("no sign-in record");
            const LoginProfileGeneralLocalModel general = *record->profile->general;
            const QString token = record->token.value_or(QString());
            LoginLocalModel next = *record;
            if (ownPicture) {
                ProfileUserPicParamsModel params{general.partnerId.value_or(QString()),
                                                 general.userId.value_or(QString()), image};
                const QString pic = co_await ProfileController::instance().updateUserProfilePic(params, token);
                // A record without user details gets a new set here to hold the returned picture.
                LoginProfileUserLocalModel user = next.profile->user.value_or(LoginProfileUserLocalModel());
                user.pic = pic;
                next.profile->user = user;
            } else {
                ProfilePartnerPicParamsModel params{general.partnerId.value_or(QString()), image};
                const QString logo = co_await ProfileController::instance().updatePartnerProfilePic(params, token);
                next.profile->general->companyLogo = logo;
            }
            // The server holds the picture now; a failing local write is tried once more.
            bool written = false;
            try {
                co_await AuthController::instance().updateLoginModel(next);
                written = true;
            } catch (...) {
            }
            // Stands outside the handler because co_await is not allowed in one. If this second
            // write throws, the outer catch takes it and the upload is reported as failed.
            if (!written)
                co_await AuthController::instance().updateLoginModel(next);
            ProfileNotify::success(ownPicture ? Tr::constantUserProfileUpdatedSuccessfully()
                                              : Tr::constantPartnerProfileUpdatedSuccessfully());
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Comes before the check on the widget, so a failure is reported even when the widget is gone.
    if (failure)
        ProfileNotify::failure(failure, QStringLiteral("picture upload"));
    if (!self)
        co_return;
    // Runs after failures too, so the picture is loaded again and uploadFinished is emitted either
    // way.
    m_cacheKeySuffix = QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
    // The emptied address makes refresh see a change and drop the old picture, even when the path
    // has stayed the same.
    m_shownAddress.clear();
    refresh();
    Q_EMIT uploadFinished();
}

void ProfileImageViewerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const ProfileStyle &style = ProfileStyle::defaults();
    // For a width of 100, a button of 30 and an inset of 4, the button starts at 66; in
    // right-to-left layouts it starts at 4.
    const int at = width() - style.uploadButtonSize - style.uploadButtonInset;
    m_upload->move(layoutDirection() == Qt::RightToLeft ? style.uploadButtonInset : at,
                   height() - style.uploadButtonSize - style.uploadButtonInset);
}

void ProfileImageViewerWidget::paintEvent(QPaintEvent *)
{
    const ProfileStyle &style = ProfileStyle::defaults();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn one pixel inside the widget, so the ring's smoothed edge is not cut off.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = style.pictureRing;
    fill.setAlphaF(0.3);
    painter.setPen(QPen(style.pictureRing, 0.75));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    if (m_picture && !m_picture->isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        // Expanding fills the whole circle and lets the longer side run over: a 400 by 200 image
        // in a 100 pixel widget becomes 200 by 100, is drawn from x = -50, and the clip hides the
        // rest.
        const QImage scaled = m_picture->scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        return;
    }
    // The icon stands for having no picture at all; while a real address is loading, or after it
    // gave no image, only the tinted circle is drawn.
    if (m_shownAddress.endsWith(QLatin1String("NOT_FOUND"))) {
        const QPixmap icon = styles().icons().person.pixmap(style.pictureIconSize, style.pictureIcon);
        painter.drawPixmap((width() - style.pictureIconSize) / 2, (height() - style.pictureIconSize) / 2, icon);
    }
}
