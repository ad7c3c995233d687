#pragma once

#include "controllers/auth_controller.h"
#include "data/models/local/login_local_model.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QWidget>
#include <QtTest>

#include <optional>

// What the CRM screen tests share against the sample back-end: signing in with a demo account,
// steering the back-end's CRM answers (its leads, labels and lock limits: "fail", "heal", ...), the
// signed-in profile the CRM requests name, and pictures of a screen once it has settled.
namespace CrmScreenFixture {

// Signs in with a demo account; false when the sign-in failed.
[[nodiscard]] inline bool signIn(const char *email, const char *password)
{
    return SampleBackendAccounts::signIn(QString::fromLatin1(email), QString::fromLatin1(password));
}

// Tells the back-end's CRM area how to answer from now on; false when it refused.
[[nodiscard]] inline bool control(const QString &action)
{
    return SampleBackendControl::action(QStringLiteral("crm"), action);
}

// The signed-in user's profile, as the CRM requests name it.
[[nodiscard]] inline std::optional<LoginProfileLocalModel> signedInProfile()
{
    return CrmSignedIn::profile();
}

// Whether the picture of `widget` is the same as a tenth of a second before: its loads,
// animations and repaints have ended.
[[nodiscard]] inline bool waitUntilPictureSettles(QWidget *widget, int timeoutMs = 10000)
{
    QImage last = widget->grab().toImage();
    QElapsedTimer since;
    since.start();
    return QTest::qWaitFor(
        [&] {
            if (since.elapsed() < 100)
                return false;
            const QImage now = widget->grab().toImage();
            const bool settled = now == last;
            last = now;
            since.restart();
            return settled;
        },
        timeoutMs);
}

// Saves a picture of `widget` as <name>.png under VTX_CRM_SCREENSHOTS, once it has settled; does
// nothing when the variable is not set.
inline void shoot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("VTX_CRM_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    if (!waitUntilPictureSettles(widget))
        qWarning("The picture %s was still changing", qPrintable(name));
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace CrmScreenFixture
