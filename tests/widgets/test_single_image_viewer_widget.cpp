/*
 * Drives a SingleImageViewerWidget through its handlers and through simulated clicks and keys,
 * then checks zoom state, the saved file, the clipboard, the notifications and the close signal.
 * Each test builds its own window and viewer, so zoom state does not carry over; the downloads
 * directory override spans the whole run. Tests of copy, share and download first wait until the
 * viewer is no longer busy, then await the action.
 */
#include "core/app_exception.h"
#include "functions/file_operations.h"
#include "widgets/products/single_image_viewer_widget.h"

#include "notification_recorder.h"
#include "test_support.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The source is a JPEG, so a PNG found by the download and copy tests shows that the image was
// encoded anew. Width and height differ, so a swapped size would show as well.
QByteArray jpegBytes()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

} // namespace

class TestSingleImageViewerWidget final : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_downloads;

    // The window becomes the parent and deletes the viewer at the end of the test. Without a
    // layout the geometry is taken once from the window, so resize the window before calling this;
    // viewer and window coordinates then match.
    static SingleImageViewerWidget *viewer(QWidget *window, SingleImageViewerArgs args)
    {
        auto *v = new SingleImageViewerWidget(std::move(args), window);
        v->setGeometry(window->rect());
        v->show();
        return v;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so none of them runs without the
        // override.
        QVERIFY(m_downloads.isValid());
        FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
    }
    void cleanupTestCase() { FileOperations::setDownloadsDirectoryOverride(std::nullopt); }

    void doubleTapsAndGestures()
    {
        QWidget window;
        window.resize(800, 600);
        SingleImageViewerWidget *v = viewer(&window, {jpegBytes(), {}, {}, {}});
        QCOMPARE(v->zoomButton()->text(), QStringLiteral("100%"));
        // The tapped point must stay in place: at scale 2.5 that takes an offset of (100 - 250,
        // 200 - 500) = (-150, -300), which maps (100, 200) back to itself.
        v->onDoubleTapDown(QPointF(100, 200));
        QCOMPARE(v->currentScale(), 2.5);
        QCOMPARE(v->transformation().map(QPointF(100, 200)), QPointF(100, 200));
        QCOMPARE(v->zoomButton()->text(), QStringLiteral("250%"));
        // The second tap lands elsewhere, yet the result must be the exact identity, with no
        // leftover offset.
        v->onDoubleTapDown(QPointF(300, 300));
        QCOMPARE(v->currentScale(), 1.0);
        QVERIFY(v->transformation().isIdentity());

        // The limit for isZoomed() lies between the two gestures: after 3.0 a double tap resets
        // the scale to 1, while after 2.0 the view does not count as zoomed and a double tap goes
        // to 2.5.
        v->onGestureUpdate(3.0, QPointF(400, 300));
        QVERIFY(v->isZoomed());
        v->onDoubleTapDown(QPointF(400, 300));
        QCOMPARE(v->currentScale(), 1.0);
        v->onGestureUpdate(2.0, QPointF(400, 300));
        QVERIFY(!v->isZoomed());
        v->onDoubleTapDown(QPointF(400, 300));
        QCOMPARE(v->currentScale(), 2.5);
        v->onGestureUpdate(10.0, QPointF(0, 0));
        QCOMPARE(v->currentScale(), SingleImageViewerWidget::maxScale);
    }

    void zoomListScalesAboutTheCentre()
    {
        QWidget window;
        window.resize(800, 600);
        SingleImageViewerWidget *v = viewer(&window, {jpegBytes(), {}, {}, {}});
        v->showZoomOptions();
        QListWidget *list = v->zoomOptions();
        QVERIFY(list);
        QCOMPARE(list->count(), 15);
        // Asking again while the list is open must not stack a second one; the pointer fetched
        // above is still used below.
        v->showZoomOptions();
        QCOMPARE(v->findChildren<QListWidget *>().size(), 1);
        QCOMPARE(list->item(4)->text(), QStringLiteral("  200%   "));
        // The window is never shown here, so the signal is emitted directly instead of clicking.
        // Doubling about the centre needs an offset of (-400, -300), which leaves (400, 300)
        // fixed.
        emit list->itemClicked(list->item(4));
        QCOMPARE(v->zoomButton()->text(), QStringLiteral("200%"));
        QCOMPARE(v->transformation().map(QPointF(400, 300)), QPointF(400, 300));
        QTRY_VERIFY(v->findChildren<QListWidget *>().isEmpty());
    }

    void downloadSavesPng()
    {
        QWidget window;
        window.resize(800, 600);
        SingleImageViewerWidget *v = viewer(&window, {jpegBytes(), {}, {}, {}});
        QTRY_VERIFY(!v->isBusy());
        // The recorder has to exist before the action starts, or it could miss the notification.
        NotificationRecorder notes;
        const QString path = TestSupport::await(v->onDownload());
        QVERIFY(
            QRegularExpression(QStringLiteral("^image_\\d{16,}\\.png$")).match(QFileInfo(path).fileName()).hasMatch());
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(m_downloads.path()).absolutePath());
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.read().size(), QSize(40, 20));
        QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Download Complete"));
        QVERIFY(v->downloadButton()->isEnabled());
    }

    void copyHandsOverPng()
    {
        QWidget window;
        window.resize(800, 600);
        SingleImageViewerWidget *v = viewer(&window, {jpegBytes(), {}, {}, {}});
        QTRY_VERIFY(!v->isBusy());
        TestSupport::await(v->onCopyImage());
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat(QStringLiteral("image/png")));
        QBuffer buffer;
        buffer.setData(data->data(QStringLiteral("image/png")));
        // The buffer has no file name, so the format can only be found from the bytes themselves.
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("png"));
    }

    void noImageFailsEveryAction_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("neither file nor web") << "ftp://host/x.png";
        QTest::newRow("missing file") << "/no/such/picture.png";
    }
    void noImageFailsEveryAction()
    {
        QFETCH(QString, path);
        QWidget window;
        window.resize(800, 600);
        // The byte array is empty, so the path is the only source of an image, and neither row
        // yields one. The load must still end, with busy cleared and a null image.
        SingleImageViewerWidget *v = viewer(&window, {{}, path, {}, {}});
        QTRY_VERIFY(!v->isBusy());
        QVERIFY(v->image().isNull());
        NotificationRecorder notes;
        // Copy and share report failure by notification alone and their await returns normally,
        // whereas download also throws AppException. The three texts differ, so each poll waits
        // for its own notification and cannot be met by the previous one.
        TestSupport::await(v->onCopyImage());
        QTRY_COMPARE(notes.lastBody(NotificationType::error), QStringLiteral("Failed to Copy"));
        TestSupport::await(v->onShare());
        QTRY_COMPARE(notes.lastBody(NotificationType::error), QStringLiteral("Failed to Share Image"));
        QVERIFY_THROWS_EXCEPTION(AppException, TestSupport::await(v->onDownload()));
        QTRY_COMPARE(notes.lastBody(NotificationType::error), QStringLiteral("Download Failed"));
        // The buttons must be usable again after a failure, including the one that ended in an
        // exception.
        QVERIFY(v->copyButton()->isEnabled() && v->downloadButton()->isEnabled() && v->shareButton()->isEnabled());
    }

    void escapeAndOutsideClickClose()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        SingleImageViewerWidget *v = viewer(&window, {jpegBytes(), {}, 20, 40});
        QSignalSpy closed(v, &SingleImageViewerWidget::closeRequested);
        QTest::mouseClick(v, Qt::LeftButton, {}, v->imageRect().center().toPoint());
        QCOMPARE(closed.count(), 0);
        QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(5, 590));
        QCOMPARE(closed.count(), 1);
        // The viewer only asks to be closed and does not go away by itself, so it can still take
        // this key and the count rises from 1 to 2.
        QTest::keyClick(v, Qt::Key_Escape);
        QCOMPARE(closed.count(), 2);
    }
};

QTEST_MAIN(TestSingleImageViewerWidget)
#include "test_single_image_viewer_widget.moc"
