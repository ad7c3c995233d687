/*
 * Drives the forgotten-password dialog as a user would, with key presses, clicks and the
 * clipboard, and reads back its step, digits, focus and recorded notifications. Each case builds
 * its own dialog, and cleanup destroys it and checks that its controller has left the registry.
 * Dialog and tests share that controller, so a case can plant a code and jump to a later step
 * without sending a request. The back-end and the database are opened once, before the first case.
 * Focus and network results arrive through the event loop, so they are polled for, while results
 * that must be there when a key press or click returns are compared directly.
 */
#include "presentations/auth/forget_pass/forget_pass_flow_widget.h"

#include "core/controller_registry.h"
#include "controllers/auth_controller.h"
#include "controllers/forget_pass_controller.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "presentations/auth/forget_pass/change_pass_widget.h"
#include "presentations/auth/forget_pass/enter_email_widget.h"
#include "presentations/auth/forget_pass/forget_pass_tabs_widget.h"
#include "presentations/auth/forget_pass/otp_verification_widget.h"
#include "sample_backend_process.h"
#include "notification_recorder.h"
#include "test_support.h"
#include "temporary_database.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The forgotten-password dialog: its code step's paste and focus rules, and the three steps
// against the sample back-end.
class TestForgetPassFlowWidget final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void prefillAndFreshStart();
    // A slot ending in _data supplies the rows for the slot of the same name without the ending,
    // which then runs once per row, with init and cleanup around each run.
    void pasteSpreadsOverEmptyFields_data();
    void pasteSpreadsOverEmptyFields();
    void typingMovesTheFocusOn();
    void backspaceClearsThenMovesBack();
    void windowFocusGoesToFirstEmptyField();
    void verifyRefusals_data();
    void verifyRefusals();
    void sendRefusals_data();
    void sendRefusals();
    void newPasswordRefusals_data();
    void newPasswordRefusals();
    void resetsThePasswordEndToEnd();

private:
    [[nodiscard]] OtpVerificationWidget *openAtCodeStep(const QString &otp = QStringLiteral("4827"));
    [[nodiscard]] QStringList digits(OtpVerificationWidget *step) const;
    void setDigits(OtpVerificationWidget *step, const QStringList &texts);
    static void type(custom::VDTextField *field, const QString &text);

    // Held as a member and not as a local, so that cleanup can destroy the dialog even when a
    // failed check has left the case early.
    std::unique_ptr<ForgetPassFlowWidget> m_dialog;
    NotificationRecorder m_notes;
    // Members are destroyed in reverse order, so this directory outlives the database and back-end
    // members below it.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestForgetPassFlowWidget::initTestCase()
{
    // Points the configuration directory into the temporary one before the database is opened or a
    // dialog is built, so that settings kept under this path stay apart from the user's own.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
}

void TestForgetPassFlowWidget::init()
{
    // Without this, lastBody could return a message from the previous row, and a row that expects
    // no error would fail.
    m_notes.clear();
}

void TestForgetPassFlowWidget::cleanup()
{
    // The dialog has to go first, because the check below expects its controller to leave the
    // registry with it. A controller left behind would carry its code and step index into the next
    // case.
    m_dialog.reset();
    QVERIFY(!ControllerRegistry::isRegistered<ForgetPassController>(QString::fromLatin1(ForgetPassController::tag)));
}

void TestForgetPassFlowWidget::cleanupTestCase()
{
    // The controllers are dropped while the database is still open.
    ControllerRegistry::clear();
    m_data.close();
}

// Replaces the field's text by real key events on the inner line edit, whereas setDigits sets the
// text through the controller.
void TestForgetPassFlowWidget::type(custom::VDTextField *field, const QString &text)
{
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

// Opens the dialog with the given code planted in the controller and goes straight to the code
// step. Returns null if the window does not become active, so callers check the result first. The
// step is reached through m_dialog and is to be used only while that dialog lives.
OtpVerificationWidget *TestForgetPassFlowWidget::openAtCodeStep(const QString &otp)
{
    m_dialog = std::make_unique<ForgetPassFlowWidget>(QStringLiteral("admin@demo.vantorix.test"));
    m_dialog->show();
    // Keyboard focus settles only in an active window, and the cases that use this helper depend
    // on focus.
    if (!QTest::qWaitForWindowActive(m_dialog.get()))
        return nullptr;
    // Set after the dialog is built: the controller goes away with its dialog and a new one starts
    // with an empty code, so a code planted earlier would not last.
    ForgetPassController::instance().setOtp(otp);
    m_dialog->goToTabIndex(1);
    // Lets events queued by the change of step run now, so that they do not interfere with the
    // focus a case sets next.
    QCoreApplication::processEvents();
    return m_dialog->otpStep();
}

// Keeps an empty field as an empty string, so a gap stays visible: "4", "", "2", "7" is not the
// same as "4", "2", "7", "".
QStringList TestForgetPassFlowWidget::digits(OtpVerificationWidget *step) const
{
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts << step->digitField(i)->text();
    return texts;
}

void TestForgetPassFlowWidget::setDigits(OtpVerificationWidget *step, const QStringList &texts)
{
    // value() gives an empty string past the end of the list, so an empty list clears all four
    // fields.
    for (int i = 0; i < 4; ++i)
        step->digitField(i)->controller()->setText(texts.value(i));
}

void TestForgetPassFlowWidget::prefillAndFreshStart()
{
    m_dialog = std::make_unique<ForgetPassFlowWidget>(QStringLiteral("team@demo.vantorix.test"));
    QCOMPARE(m_dialog->emailStep()->emailField()->text(), QStringLiteral("team@demo.vantorix.test"));
    // Leaves a code and a later step behind on purpose, so that the checks on the second dialog
    // would notice anything carried over.
    ForgetPassController::instance().setOtp(QStringLiteral("1111"));
    m_dialog->goToTabIndex(2);
    // Needed before the next assignment: make_unique would otherwise build the new dialog while
    // the old one was still alive, and the two would overlap.
    m_dialog.reset();

    // A new dialog starts at step 1 with nothing kept of the last one.
    m_dialog = std::make_unique<ForgetPassFlowWidget>(std::nullopt);
    QCOMPARE(m_dialog->currentStep(), 0);
    QVERIFY(m_dialog->emailStep()->emailField()->text().isEmpty());
    QVERIFY(ForgetPassController::instance().otp().isEmpty());
    QCOMPARE(ForgetPassController::instance().tabIndex(), 0);
    QVERIFY(!m_dialog->tabs()->isCircleFilled(1));
}

void TestForgetPassFlowWidget::pasteSpreadsOverEmptyFields_data()
{
    // The rows follow one rule: the character at position i belongs to field i. A character that
    // is no digit leaves its field empty, characters beyond the fourth are dropped, and the focus
    // goes to the first empty field, or to none if all are filled.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("focused"); // -1: no digit field
    QTest::newRow("digit, digit, letter, digit") << QStringList{} << "12a4" << QStringList{"1", "2", "", "4"} << 2;
    QTest::newRow("six digits") << QStringList{} << "123456" << QStringList{"1", "2", "3", "4"} << -1;
    // The space uses up field 0, so 1, 2 and 3 land in fields 1 to 3 and the 4 is lost. The focus
    // returns to field 0, the first empty one.
    QTest::newRow("leading space") << QStringList{} << " 1234" << QStringList{"", "1", "2", "3"} << 0;
    QTest::newRow("short code") << QStringList{} << "48" << QStringList{"4", "8", "", ""} << 2;
    // One digit already in place stops the whole paste: even the empty fields stay empty, and the
    // focus stays where it was.
    QTest::newRow("a field holds a digit")
        << QStringList{"", "7", "", ""} << "1234" << QStringList{"", "7", "", ""} << 0;
}

void TestForgetPassFlowWidget::pasteSpreadsOverEmptyFields()
{
    QFETCH(QStringList, before);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, after);
    QFETCH(int, focused);
    OtpVerificationWidget *step = openAtCodeStep();
    QVERIFY(step);
    setDigits(step, before);
    QGuiApplication::clipboard()->setText(clipboard);
    step->digitField(0)->focusInput();
    // The focus has to have arrived before the key press, since the paste is meant to start from
    // field 0.
    QTRY_COMPARE(step->focusedField(), 0);
    QTest::keyClick(step->digitField(0)->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    // Compared without waiting, as the digits must be spread by the time the key press returns.
    // Only the focus may follow later.
    QCOMPARE(digits(step), after);
    QTRY_COMPARE(step->focusedField(), focused);
    // The clear button shows exactly when at least one field holds a digit. isVisibleTo asks about
    // the button relative to the step, whether or not the window itself is on screen.
    QCOMPARE(step->clearButton()->isVisibleTo(step), after.join(QString()).size() > 0);
}

void TestForgetPassFlowWidget::typingMovesTheFocusOn()
{
    OtpVerificationWidget *step = openAtCodeStep();
    QVERIFY(step);
    QVERIFY(!step->clearButton()->isVisibleTo(step));
    step->digitField(0)->focusInput();
    QTRY_COMPARE(step->focusedField(), 0);
    QTest::keyClicks(step->digitField(0)->lineEdit(), QStringLiteral("x"));
    QCOMPARE(digits(step), (QStringList{"", "", "", ""})); // letters are dropped
    // Goes to field 0 again, since a dropped letter does not use up the field.
    QTest::keyClicks(step->digitField(0)->lineEdit(), QStringLiteral("4"));
    QTRY_COMPARE(step->focusedField(), 1);
    QVERIFY(step->clearButton()->isVisibleTo(step));
    QTest::keyClicks(step->digitField(1)->lineEdit(), QStringLiteral("8"));
    QTRY_COMPARE(step->focusedField(), 2);
    QTest::keyClicks(step->digitField(2)->lineEdit(), QStringLiteral("2"));
    QTRY_COMPARE(step->focusedField(), 3);
    QTest::keyClicks(step->digitField(3)->lineEdit(), QStringLiteral("7"));
    QTRY_COMPARE(step->focusedField(), -1); // the step itself holds the focus
    QVERIFY(step->hasFocus());
    QCOMPARE(digits(step), (QStringList{"4", "8", "2", "7"}));

    // Field 2 emptied with fields 3 and 4 filled: a digit typed there goes on to the step.
    setDigits(step, {"4", "", "2", "7"});
    step->digitField(1)->focusInput();
    QTRY_COMPARE(step->focusedField(), 1);
    QTest::keyClicks(step->digitField(1)->lineEdit(), QStringLiteral("8"));
    // Simply moving to the next field would give 2 here. The value -1 shows that filled fields are
    // passed over.
    QTRY_COMPARE(step->focusedField(), -1);

    // One click empties the four fields, brings the focus back to field 0 and hides the button
    // itself.
    QTest::mouseClick(step->clearButton(), Qt::LeftButton);
    QCOMPARE(digits(step), (QStringList{"", "", "", ""}));
    QTRY_COMPARE(step->focusedField(), 0);
    QTRY_VERIFY(!step->clearButton()->isVisibleTo(step));
}

// A press either clears or moves, not both: in a filled field it removes the digit and the focus
// stays, in an empty one it moves the focus back and leaves the earlier digit alone.
void TestForgetPassFlowWidget::backspaceClearsThenMovesBack()
{
    OtpVerificationWidget *step = openAtCodeStep();
    QVERIFY(step);
    // Backspace in an empty field 1 changes nothing.
    step->digitField(0)->focusInput();
    QTRY_COMPARE(step->focusedField(), 0);
    QTest::keyClick(step->digitField(0)->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(step->focusedField(), 0);

    // An empty field 3 hands the focus back to field 2, whose digit stays.
    setDigits(step, {"1", "2", "", ""});
    step->digitField(2)->focusInput();
    QTRY_COMPARE(step->focusedField(), 2);
    QTest::keyClick(step->digitField(2)->lineEdit(), Qt::Key_Backspace);
    QTRY_COMPARE(step->focusedField(), 1);
    QCOMPARE(digits(step), (QStringList{"1", "2", "", ""}));

    // All four in place and the focus on the step: the first press goes to field 4, the next clears it.
    setDigits(step, {"1", "2", "3", "4"});
    step->setFocus();
    QTRY_COMPARE(step->focusedField(), -1);
    // Sent to the step and not to a line edit, because the step holds the focus once all digits
    // are in. This is why the step has to handle Backspace itself.
    QTest::keyClick(step, Qt::Key_Backspace);
    QTRY_COMPARE(step->focusedField(), 3);
    QCOMPARE(digits(step), (QStringList{"1", "2", "3", "4"}));
    QTest::keyClick(step->digitField(3)->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(digits(step), (QStringList{"1", "2", "3", ""}));
    QCOMPARE(step->focusedField(), 3);
}

void TestForgetPassFlowWidget::windowFocusGoesToFirstEmptyField()
{
    OtpVerificationWidget *step = openAtCodeStep();
    QVERIFY(step);
    setDigits(step, {"1", "2", "", ""});
    // Called directly, so the case does not depend on the window system really switching windows.
    step->onWindowFocus();
    QTRY_COMPARE(step->focusedField(), 2);
    setDigits(step, {"1", "2", "3", "4"});
    step->onWindowFocus();
    QTRY_COMPARE(step->focusedField(), -1);
}

void TestForgetPassFlowWidget::verifyRefusals_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stepAfter");
    QTest::newRow("all empty") << QStringList{"", "", "", ""} << "OTP is empty" << 1;
    // The fields are joined without regard to the gap, giving "427", which differs from "4827". A
    // partly filled code therefore counts as wrong, not as empty.
    QTest::newRow("three digits joined") << QStringList{"4", "", "2", "7"} << "Incorrect OTP" << 1;
    QTest::newRow("wrong code") << QStringList{"1", "2", "3", "4"} << "Incorrect OTP" << 1;
    // The empty message stands for no error recorded, which works because init clears the recorder
    // before each row.
    QTest::newRow("the server's code") << QStringList{"4", "8", "2", "7"} << "" << 2;
}

void TestForgetPassFlowWidget::verifyRefusals()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(int, stepAfter);
    OtpVerificationWidget *step = openAtCodeStep(QStringLiteral("4827"));
    QVERIFY(step);
    setDigits(step, typed);
    QTest::mouseClick(step->verifyButton(), Qt::LeftButton);
    // In the row without a message this wait ends at once, so the step must already have changed
    // when the click returns. Verifying therefore cannot wait for a network answer.
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), message);
    QCOMPARE(m_dialog->currentStep(), stepAfter);
    QCOMPARE(digits(step), typed); // a refusal keeps the digits
}

void TestForgetPassFlowWidget::sendRefusals_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank") << "   "
                           << "Email must not be empty";
    QTest::newRow("not registered (status 2)") << "nobody@demo.vantorix.test"
                                               << "Email not registered. Try Signup";
}

void TestForgetPassFlowWidget::sendRefusals()
{
    QFETCH(QString, email);
    QFETCH(QString, message);
    // The address comes in through the constructor, so the row's text is what the email field
    // holds when the button is clicked.
    m_dialog = std::make_unique<ForgetPassFlowWidget>(email);
    m_dialog->show();
    QTest::mouseClick(m_dialog->emailStep()->sendButton(), Qt::LeftButton);
    // The longer limit is for the row that needs an answer from the back-end.
    QTRY_COMPARE_WITH_TIMEOUT(m_notes.lastBody(NotificationType::error), message, 20000);
    // After a refusal the first step must be ready for another try: no longer loading, no code
    // stored, and the send button back in view.
    QVERIFY(!ForgetPassController::instance().isLoading());
    QCOMPARE(m_dialog->currentStep(), 0);
    QVERIFY(ForgetPassController::instance().otp().isEmpty());
    QVERIFY(m_dialog->emailStep()->sendButton()->isVisible());
}

void TestForgetPassFlowWidget::newPasswordRefusals_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    // Both fields hold the same three spaces, so a mismatch cannot be the reason. A password of
    // spaces alone counts as empty.
    QTest::newRow("spaces only") << "   "
                                 << "   "
                                 << "Password must not be empty";
    QTest::newRow("empty repetition") << "Secret#1"
                                      << ""
                                      << "Password Mismatch";
    // The two texts differ only in the first letter's case, so the comparison has to be
    // case-sensitive.
    QTest::newRow("letter case") << "Secret#1"
                                 << "secret#1"
                                 << "Password Mismatch";
}

void TestForgetPassFlowWidget::newPasswordRefusals()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    m_dialog = std::make_unique<ForgetPassFlowWidget>(QStringLiteral("admin@demo.vantorix.test"));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Jumps over the first two steps, as these refusals need neither a request nor a code.
    m_dialog->goToTabIndex(2);
    ChangePassWidget *step = m_dialog->changePassStep();
    step->newPasswordField()->controller()->setText(password);
    step->confirmPasswordField()->controller()->setText(confirmation);
    QTest::mouseClick(step->updateButton(), Qt::LeftButton);
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), message);
    QVERIFY(m_dialog->isVisible());
    // A refusal leaves the password as entered, spaces included, so the user can correct it.
    QCOMPARE(step->newPasswordField()->text(), password);
}

// Walks through the three steps with no planted code or jump, then logs in to prove that the
// back-end really changed the password. The change stays in the running back-end, and no other
// case here uses the staff account.
void TestForgetPassFlowWidget::resetsThePasswordEndToEnd()
{
    // The spaces around the address are deliberate: the request must still find the account.
    m_dialog = std::make_unique<ForgetPassFlowWidget>(QStringLiteral(" staff@demo.vantorix.test "));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    QTest::mouseClick(m_dialog->emailStep()->sendButton(), Qt::LeftButton);
    // Checked straight after the click, while the request is still out. The refused close below
    // depends on that state.
    QVERIFY(ForgetPassController::instance().isLoading());
    QTest::mouseClick(m_dialog->closeButton(), Qt::LeftButton); // refused while the request runs
    QVERIFY(m_dialog->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->currentStep(), 1, 20000);
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success),
                 QStringLiteral("OTP has been sent to your registered email address"));
    // The step index changes before the circle fills, so this has to be read without further
    // delay. An added wait above it could let the circle fill first.
    QVERIFY(!m_dialog->tabs()->isCircleFilled(1));
    QTRY_VERIFY(m_dialog->tabs()->isCircleFilled(1)); // once its connector has filled

    OtpVerificationWidget *code = m_dialog->otpStep();
    QGuiApplication::clipboard()->setText(QStringLiteral("4827"));
    code->digitField(0)->focusInput();
    QTRY_COMPARE(code->focusedField(), 0);
    QTest::keyClick(code->digitField(0)->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(code->verifyButton(), Qt::LeftButton);
    // Pasting and verifying both finish within their own events, so nothing has to be waited for
    // here.
    QCOMPARE(m_dialog->currentStep(), 2);
    QTRY_VERIFY(m_dialog->tabs()->isCircleFilled(2));

    ChangePassWidget *change = m_dialog->changePassStep();
    // The space leads in one field and trails in the other. As typed the texts differ, and they
    // match only after trimming, so this also shows that trimming comes before the comparison.
    type(change->newPasswordField(), QStringLiteral(" Renewed#2026"));
    type(change->confirmPasswordField(), QStringLiteral("Renewed#2026 "));
    // Set up before the click, so that the finished signal cannot be missed.
    QSignalSpy closed(m_dialog.get(), &QDialog::finished);
    QTest::mouseClick(change->updateButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 20000);
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("Password Updated"));

    // The back-end now takes the trimmed new password, and no longer the old one.
    AuthLoginParamsModel old;
    old.email = QStringLiteral("staff@demo.vantorix.test");
    old.password = QStringLiteral("Staff#2025");
    // Tried before the new password, while nobody is logged in, so that the login state checked
    // below can come only from the renewed login.
    QVERIFY(TestSupport::failureOf(AuthController::instance().login(old)));
    AuthLoginParamsModel renewed = old;
    renewed.password = QStringLiteral("Renewed#2026");
    TestSupport::await(AuthController::instance().login(renewed));
    QVERIFY(AuthController::instance().isLoggedIn());
    // Ends the session so that the shared AuthController is not left logged in after this case.
    TestSupport::await(AuthController::instance().signOut());
}

QTEST_MAIN(TestForgetPassFlowWidget)
#include "test_forget_pass_flow_widget.moc"
