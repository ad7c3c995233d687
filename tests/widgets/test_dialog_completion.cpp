#include "widgets/base/dialog_completion.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QtTest>

namespace {

QCoro::Task<void> waitThenMark(QDialog *dialog, bool &resumed)
{
    co_await openDialogAndWait(dialog);
    resumed = true;
}

} // namespace

// The wait for a dialog ends however it closes, also for a dialog that deletes itself on close,
// which would otherwise take the queued resumption with it.
class TestDialogCompletion : public QObject {
    Q_OBJECT
private slots:
    void waitEndsAsTheDialogFinishes_data()
    {
        QTest::addColumn<bool>("deleteOnClose");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("deletes itself, accepted") << true << true;
        QTest::newRow("deletes itself, rejected") << true << false;
        QTest::newRow("kept, accepted") << false << true;
    }

    void waitEndsAsTheDialogFinishes()
    {
        QFETCH(bool, deleteOnClose);
        QFETCH(bool, accepted);
        QWidget window;
        window.show();
        auto *dialog = new QDialog(&window);
        dialog->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        QPointer<QDialog> watched(dialog);
        bool resumed = false;
        QCoro::Task<void> waiting = waitThenMark(dialog, resumed);
        QVERIFY(dialog->isVisible());
        QVERIFY(!resumed);
        if (accepted)
            dialog->accept();
        else
            dialog->reject();
        QTRY_VERIFY(resumed);
        // A self-deleting dialog still goes, once the wait has ended; a kept one stays.
        if (deleteOnClose)
            QTRY_VERIFY(!watched);
        else
            QVERIFY(watched);
        delete watched.data();
    }
};

QTEST_MAIN(TestDialogCompletion)
#include "test_dialog_completion.moc"
