/*
 * Drives the confirmation dialog inside a shown window and checks its labels, colours, order of
 * events, keyboard handling and layout. A Session starts the coroutine that opens the dialog and
 * waits; the test then finds the dialog among the window's children, acts on it and compares the
 * events the session recorded. Those comparisons poll, so the event loop can run until the
 * coroutine has resumed. The window is made anew for each test.
 */
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/show_confirmation_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

// addColumn and QFETCH carry values by metatype, so the enum must be declared as one to serve as a
// table column.
Q_DECLARE_METATYPE(ConfirmationDialogTypeEnum)

namespace {

// Runs showConfirmationDialog and records, in order, what happened.
struct Session {
    QStringList events;
    // Empty until a test emplaces the result of run(). The coroutine and both callbacks reach the
    // session through this, so a session must stay where it is once run() has started.
    std::optional<QCoro::Task<void>> task;

    // Stays suspended at co_await until the dialog's task ends, so "resumed" marks the end of the
    // whole call. With withCancelled false, options.onCancelled is left as the caller passed it
    // and a cancel records nothing of its own.
    QCoro::Task<void> run(QWidget *window, ConfirmationDialogTypeEnum type, ConfirmationDialogOptions options,
                          bool withCancelled = true)
    {
        if (withCancelled)
            options.onCancelled = [this] { events << QStringLiteral("cancelled"); };
        auto confirmed = [this] { events << QStringLiteral("confirmed"); };
        auto dialog =
            showConfirmationDialog(window, QStringLiteral("Delete Quote"), QStringLiteral("Delete <b>Q-1001</b>?"),
                                   type, confirmed, std::move(options));
        co_await std::move(dialog);
        events << QStringLiteral("resumed");
    }
};

// Gives null when the window has no dialog. It can be called right after the task is emplaced,
// because a QCoro task runs at once up to its first suspension.
ConfirmationDialogWidget *openDialog(QWidget *window)
{
    return window->findChild<ConfirmationDialogWidget *>();
}

} // namespace

class TestConfirmationDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void labelsAndColours_data();
    void labelsAndColours();
    void buttonsCloseThenCallBack_data();
    void buttonsCloseThenCallBack();
    void closeWithoutCancelledCallbackOnlyCloses();
    void escapeAndBackdropLeaveItOpen();
    void keysActivateOnlyTheFocusedButton();
    void longMessageScrollsInsideTheCard();

private:
    // Owns the window and, through it, a dialog still open as its child, so none carries over into
    // the next test.
    std::unique_ptr<QWidget> m_window;
};

void TestConfirmationDialog::init()
{
    m_window = std::make_unique<QWidget>();
    // The layout test depends on this height: margins of 100 above and below leave a card 500
    // high.
    m_window->resize(1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestConfirmationDialog::cleanup()
{
    m_window.reset();
}

void TestConfirmationDialog::labelsAndColours_data()
{
    QTest::addColumn<ConfirmationDialogTypeEnum>("type");
    QTest::addColumn<QString>("confirmTitle");
    QTest::addColumn<QString>("expectedLabel");
    // Holds the name of a role, not a colour. labelsAndColours looks it up in the default style
    // and takes a name other than error or accent as success.
    QTest::addColumn<QString>("expectedColourRole");
    QTest::newRow("cancel type reads Cancel on both") << ConfirmationDialogTypeEnum::cancel << QString() << "Cancel"
                                                      << "error";
    QTest::newRow("delete") << ConfirmationDialogTypeEnum::delete_ << QString() << "Delete"
                            << "error";
    QTest::newRow("info") << ConfirmationDialogTypeEnum::info << QString() << "Continue"
                          << "accent";
    QTest::newRow("success") << ConfirmationDialogTypeEnum::success << QString() << "Continue"
                             << "success";
    // The title replaces the label only; the colour still follows the type.
    QTest::newRow("caller's title wins") << ConfirmationDialogTypeEnum::cancel << "Cancel Order"
                                         << "Cancel Order"
                                         << "error";
}

void TestConfirmationDialog::labelsAndColours()
{
    QFETCH(ConfirmationDialogTypeEnum, type);
    QFETCH(QString, confirmTitle);
    QFETCH(QString, expectedLabel);
    QFETCH(QString, expectedColourRole);
    Session session;
    ConfirmationDialogOptions options;
    // An empty title in the table means the caller gave none, so the option keeps its default and
    // the type decides the label.
    if (!confirmTitle.isEmpty())
        options.confirmButtonTitle = confirmTitle;
    session.task.emplace(session.run(m_window.get(), type, options));
    auto *dialog = openDialog(m_window.get());
    QVERIFY(dialog);
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->confirmButton()->text(), expectedLabel);
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog->closeButton()->toolTip(), QStringLiteral("Close"));
    const auto style = ConfirmationDialogStyle::defaults();
    const QColor expected = expectedColourRole == "error"    ? style.deleteTypeColor
                            : expectedColourRole == "accent" ? style.infoTypeColor
                                                             : style.successTypeColor;
    QCOMPARE(style.confirmColor(type), expected);
    // The confirm button is the end-side one.
    QVERIFY(dialog->confirmButton()->geometry().left() > dialog->cancelButton()->geometry().left());
    dialog->cancelButton()->click();
}

void TestConfirmationDialog::buttonsCloseThenCallBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");
    // The dialog must finish before a callback runs, and the awaiting code goes on last.
    QTest::newRow("confirm") << "confirm" << QStringList{"hidden", "confirmed", "resumed"};
    QTest::newRow("cancel") << "cancel" << QStringList{"hidden", "cancelled", "resumed"};
    QTest::newRow("close acts as cancel") << "close" << QStringList{"hidden", "cancelled", "resumed"};
}

void TestConfirmationDialog::buttonsCloseThenCallBack()
{
    QFETCH(QString, button);
    QFETCH(QStringList, expected);
    Session session;
    session.task.emplace(session.run(m_window.get(), ConfirmationDialogTypeEnum::delete_, {}));
    // The pointer turns null when the dialog is deleted, which the last check waits for; a plain
    // pointer would dangle there.
    QPointer<ConfirmationDialogWidget> dialog = openDialog(m_window.get());
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // "hidden" stands for the finished signal. It is connected before the click so that its place
    // among the callbacks is recorded.
    connect(dialog, &QDialog::finished, this, [&session] { session.events << QStringLiteral("hidden"); });
    // The casts give the three branches one type, as the conditional operator needs. A name other
    // than confirm or cancel means the close button.
    QAbstractButton *target = button == "confirm"  ? static_cast<QAbstractButton *>(dialog->confirmButton())
                              : button == "cancel" ? static_cast<QAbstractButton *>(dialog->cancelButton())
                                                   : static_cast<QAbstractButton *>(dialog->closeButton());
    QTest::mouseClick(target, Qt::LeftButton);
    QTRY_COMPARE(session.events, expected);
    QTRY_VERIFY(dialog.isNull());
}

void TestConfirmationDialog::closeWithoutCancelledCallbackOnlyCloses()
{
    Session session;
    session.task.emplace(session.run(m_window.get(), ConfirmationDialogTypeEnum::info, {}, false));
    auto *dialog = openDialog(m_window.get());
    QVERIFY(dialog);
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    // There is no "hidden" here because this test does not connect to finished.
    QTRY_COMPARE(session.events, QStringList{"resumed"});
}

void TestConfirmationDialog::escapeAndBackdropLeaveItOpen()
{
    Session session;
    session.task.emplace(session.run(m_window.get(), ConfirmationDialogTypeEnum::delete_, {}));
    auto *dialog = openDialog(m_window.get());
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5)); // the backdrop
    // A direct close() call must be ignored as well, just like Escape and the backdrop click.
    dialog->close();
    // Lets a queued close or callback run now, so that the checks below would notice it.
    QCoreApplication::processEvents();
    QVERIFY(dialog->isVisible());
    QVERIFY(session.events.isEmpty());
    dialog->cancelButton()->click();
}

void TestConfirmationDialog::keysActivateOnlyTheFocusedButton()
{
    Session session;
    session.task.emplace(session.run(m_window.get(), ConfirmationDialogTypeEnum::delete_, {}));
    auto *dialog = openDialog(m_window.get());
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // Neither button has the focus on opening, which is what makes the Enter press below harmless.
    QVERIFY(!dialog->confirmButton()->hasFocus());
    QVERIFY(!dialog->cancelButton()->hasFocus());
    // Enter with no button focused must not confirm.
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(session.events.isEmpty());
    // A widget holds the keyboard focus only while its window is active, so activation comes
    // before setFocus.
    dialog->activateWindow();
    dialog->cancelButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog->cancelButton(), Qt::Key_Return);
    QTRY_COMPARE(session.events, (QStringList{"cancelled", "resumed"}));

    Session second;
    second.task.emplace(second.run(m_window.get(), ConfirmationDialogTypeEnum::delete_, {}));
    // The first dialog may still be a hidden child awaiting deletion, so the lookup is repeated
    // until it finds a visible one.
    QTRY_VERIFY(openDialog(m_window.get()) && openDialog(m_window.get())->isVisible());
    auto *next = openDialog(m_window.get());
    next->activateWindow();
    next->confirmButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(next->confirmButton(), Qt::Key_Space);
    QTRY_COMPARE(second.events, (QStringList{"confirmed", "resumed"}));
}

void TestConfirmationDialog::longMessageScrollsInsideTheCard()
{
    QString longText;
    // 200 lines are far taller than the card, which forces the message to scroll.
    for (int i = 0; i < 200; ++i)
        longText += QStringLiteral("Line %1 of the record details.<br>").arg(i);
    std::optional<QCoro::Task<void>> task;
    task.emplace(showConfirmationDialog(m_window.get(), QStringLiteral("Title"), longText,
                                        ConfirmationDialogTypeEnum::info, [] {}));
    auto *dialog = openDialog(m_window.get());
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // The dialog covers the whole window, and the card is placed inside it.
    QCOMPARE(dialog->size(), m_window->size());
    const QRect card = dialog->card()->geometry();
    QCOMPARE(card.width(), 500);
    QCOMPARE(card.top(), 100);
    // QRect::bottom() is top + height - 1, hence the extra 1: a card from 100 to 599 in a height
    // of 700 gives 700 - 599 - 1 = 100.
    QCOMPARE(dialog->height() - card.bottom() - 1, 100);
    QTRY_VERIFY(dialog->messageArea()->verticalScrollBar()->maximum() > 0);
    QVERIFY(dialog->confirmButton()->isVisible());
    // The button's corner is mapped to the dialog's coordinates, which the card's rectangle uses,
    // to show that the buttons stay in the card while the text scrolls.
    QVERIFY(card.contains(dialog->confirmButton()->mapTo(dialog, QPoint(0, 0))));
    dialog->confirmButton()->click();
}

QTEST_MAIN(TestConfirmationDialog)
#include "test_confirmation_dialog.moc"
