/*
 * Shares text through a pop-up menu and files through a temporary folder opened on the desktop.
 * The static methods forward to one process-wide backend, created on first use as the desktop
 * version and replaceable through setBackend(). Both operations are coroutines that take their
 * arguments by value, so these stay valid while the caller waits.
 */
#include "system_share_sheet.h"

#include "core/app_exception.h"
#include "l10n/text_accessors.h"
#include "platform/desktop_launcher.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <QCoroSignal>

namespace {

class DesktopShareSheet final : public SystemShareSheet::Backend {
public:
    QCoro::Task<void> shareText(QString text, QRect anchor) override
    {
        // The menu deletes itself once closed, so it is held by a guarded pointer. The actions
        // capture their own copy of the text because they may fire after this coroutine has ended.
        QPointer<QMenu> menu = new QMenu;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(Tr::buttonCopy(), [text] { QApplication::clipboard()->setText(text); });
        menu->addAction(Tr::constantEmail(), [text] {
            QUrl mail(QStringLiteral("mailto:"));
            QUrlQuery query;
            // Encoded beforehand so that separators in the text stay part of the body: "a&b" goes
            // in as "a%26b".
            query.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(text)));
            mail.setQuery(query);
            DesktopLauncher::launch(mail);
        });
        menu->popup(anchor.isNull() ? QCursor::pos() : anchor.bottomLeft());
        // popup() returns at once; this wait ends when the menu hides, whether or not an entry was
        // chosen.
        co_await qCoro(menu.data(), &QMenu::aboutToHide);
    }

    QCoro::Task<QString> shareFile(QByteArray bytes, QString fileName) override
    {
        // Only the name's last part is used, so a name with folders in it never leaves the folder.
        const QString name = QFileInfo(fileName).fileName();
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            throw AppUnknownException(QString(), 0, QStringLiteral("share file has no usable name"));
        // A fresh folder of the user's own for each share: nobody else can have made it first or
        // read what goes into it. It stays after the share, for the program the file went to.
        QTemporaryDir folder(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 .filePath(QStringLiteral("vantorix-share-XXXXXX")));
        if (!folder.isValid())
            throw AppUnknownException(QString(), 0, QStringLiteral("share folder not created"));
        // Without this the folder would be deleted when `folder` goes out of scope at the end of
        // the call.
        folder.setAutoRemove(false);
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size())
            throw AppUnknownException(QString(), 0, QStringLiteral("share file not written"));
        // Closed before the folder is shown, so buffered bytes have been handed to the system by
        // then.
        file.close();
        DesktopLauncher::launch(QUrl::fromLocalFile(folder.path()));
        co_return path;
    }
};

std::unique_ptr<SystemShareSheet::Backend> &shareBackend()
{
    // Returned by reference so that setBackend() can replace the object in place.
    static std::unique_ptr<SystemShareSheet::Backend> instance = std::make_unique<DesktopShareSheet>();
    return instance;
}

} // namespace

QCoro::Task<void> SystemShareSheet::shareText(QString text, QRect anchor)
{
    co_await shareBackend()->shareText(std::move(text), anchor);
}

QCoro::Task<QString> SystemShareSheet::shareFile(QByteArray bytes, QString fileName)
{
    co_return co_await shareBackend()->shareFile(std::move(bytes), std::move(fileName));
}

void SystemShareSheet::setBackend(std::unique_ptr<Backend> replacement)
{
    shareBackend() = replacement ? std::move(replacement) : std::make_unique<DesktopShareSheet>();
}
