/*
 * Drives two text field classes, mostly through their common base VDTextFieldBase, and checks
 * validation, clearing, controllers, input choice and drawing. Tests about focus put the field in
 * a FieldWindow, move the focus between it and a button, and wait for the delayed validation with
 * QTRY macros or signal spies. Drawing tests grab the widget into an image and look at its pixels.
 * Some tests change application-wide state, the style sheet or the layout direction, and set it
 * back so that later slots start from the same ground.
 */
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "test_support.h"

#include "test_vd_ink.h"
#include "constants/app_styles.h"
#include "presentations/root/app_theme.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window holding the field under test and a second focus target.
struct FieldWindow {
    QWidget window;
    QPushButton *other = nullptr;
    // Adding the field to the layout makes the window its parent, so the field must be created
    // with new and is deleted with the window. The window is activated because a widget only has
    // keyboard focus inside the active window.
    explicit FieldWindow(QWidget *field)
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(field);
        other = new QPushButton(QStringLiteral("other"), &window);
        column->addWidget(other);
        window.resize(320, 160);
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

} // namespace

class TestVDTextField final : public QObject {
    Q_OBJECT
private slots:
    // Both classes go through the same steps and differ only in the expected width of the error
    // border.
    void validatesAfterFocusLossAndClearsOnFocus_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<qreal>("errorWidth");
        QTest::newRow("base") << false << 0.5;
        QTest::newRow("custom") << true << 2.0;
    }
    void validatesAfterFocusLossAndClearsOnFocus()
    {
        QFETCH(bool, custom);
        QFETCH(qreal, errorWidth);
        // The two branches of the conditional have unrelated pointer types, so one is cast to the
        // base to give them a common type.
        VDTextFieldBase *field =
            custom ? static_cast<VDTextFieldBase *>(new custom::VDTextField) : new textfields::VDTextField(1);
        FieldWindow w(field);
        int calls = 0;
        // A returned string is the error message and nullopt means the text is accepted. The
        // counter shows how often the field asks.
        field->setValidator([&](const QString &t) -> std::optional<QString> {
            ++calls;
            return t.isEmpty() ? std::optional<QString>(QStringLiteral("Required")) : std::nullopt;
        });
        field->focusInput();
        QTRY_VERIFY(field->inputHasFocus());
        // Losing focus only starts the delay. The check right after it runs without the event
        // loop, so the error cannot have appeared yet; QTRY_VERIFY then turns the loop until it
        // does.
        w.other->setFocus();
        QVERIFY(!field->hasError()); // not before 100 ms
        QTRY_VERIFY(field->hasError());
        QCOMPARE(field->currentBorder().color, styles().colors().errorColor);
        QCOMPARE(field->currentBorder().width, errorWidth);
        QCOMPARE(field->currentTooltip(), QStringLiteral("Required"));

        // Getting focus back removes the error state at once but leaves the tooltip text, which
        // goes only when a later validation succeeds.
        field->focusInput();
        QTRY_VERIFY(field->inputHasFocus());
        QVERIFY(!field->hasError());
        QCOMPARE(field->currentTooltip(), QStringLiteral("Required")); // the last message stays

        QTest::keyClicks(field->input(), QStringLiteral("  ok "));
        w.other->setFocus();
        // The count is 1 from the first loss of focus and becomes 2 with this one, so typing and
        // refocusing must not validate by themselves.
        QTRY_COMPARE(calls, 2);
        QVERIFY(!field->hasError());
        QCOMPARE(field->currentTooltip(), QString());
    }

    // Three quick losses of focus fall within one delay and must end in a single validator call.
    void rapidFocusChangesValidateOnce()
    {
        auto *field = new textfields::VDTextField(1);
        FieldWindow w(field);
        QStringList seen;
        field->setValidator([&](const QString &t) -> std::optional<QString> {
            seen << t;
            return std::nullopt;
        });
        for (int i = 0; i < 3; ++i) {
            field->focusInput();
            w.other->setFocus();
        }
        // The loop above never returns to the event loop, so the delayed validation is still to
        // come and the spy can be attached here without missing it.
        QSignalSpy done(field, &VDTextFieldBase::validated);
        QVERIFY(done.wait(1000));
        QVERIFY(TestSupport::waitUntilQuiet(field));
        // Checked after a further wait and not right at the first signal, since a surplus
        // validation would arrive later.
        QCOMPARE(seen.size(), 1);
    }

    void disabledFieldShowsOnlyItsDisabledTooltip()
    {
        textfields::VDTextField field(1);
        // This validator rejects every text, yet its message must not show while the field is
        // disabled. The tooltip stays empty until a disabled tooltip is set.
        field.setValidator([](const QString &) { return std::optional<QString>(QStringLiteral("Bad")); });
        field.setFieldEnabled(false);
        QCOMPARE(field.currentTooltip(), QString());
        field.setDisabledTooltip(QStringLiteral("Locked"));
        QCOMPARE(field.currentTooltip(), QStringLiteral("Locked"));
        QCOMPARE(field.borderState(), VDTextFieldBase::BorderState::Disabled);
    }

    void clearButtonEmptiesWithoutReportingAnEdit()
    {
        auto *field = new textfields::VDTextField(1);
        FieldWindow w(field);
        field->setShowClearButton(true);
        QSignalSpy changed(field, &VDTextFieldBase::changed);
        QSignalSpy cleared(field, &VDTextFieldBase::cleared);
        QVERIFY(!field->isClearButtonShown());
        field->focusInput();
        QTRY_VERIFY(field->inputHasFocus());
        QTest::keyClick(field->input(), Qt::Key_A);
        QVERIFY(field->isClearButtonShown());
        // The typed key accounts for the one changed signal. The count must still be 1 after
        // pressClear(), which reports through cleared instead.
        QCOMPARE(changed.size(), 1);
        field->pressClear();
        QCOMPARE(field->text(), QString());
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!field->isClearButtonShown());
    }

    void controllersAndInitialText()
    {
        custom::VDTextField withInitial;
        withInitial.setInitialText(QStringLiteral("abc"));
        // Setting the initial text leaves the cursor behind the last character, so "abc" gives
        // position 3.
        QCOMPARE(withInitial.lineEdit()->cursorPosition(), 3);

        // A given controller is followed both ways and never taken over.
        VDTextController shared;
        {
            // The field lives in an inner scope so that it is destroyed before the controller,
            // whose text must survive it.
            textfields::VDTextField a(1);
            a.setController(&shared);
            shared.setText(QStringLiteral("from screen"));
            QCOMPARE(a.lineEdit()->text(), QStringLiteral("from screen"));
            // The key is typed at the end of the text that came from the controller, so the
            // controller must receive "from screenx".
            QTest::keyClick(a.lineEdit(), Qt::Key_X);
            QCOMPARE(shared.text(), QStringLiteral("from screenx"));
        }
        QCOMPARE(shared.text(), QStringLiteral("from screenx"));

        textfields::VDTextField own(1);
        QSignalSpy changed(&own, &VDTextFieldBase::changed);
        QTest::keyClicks(own.lineEdit(), QStringLiteral("hi"));
        // Without a given controller the field still reports edits, and the signal carries the
        // whole text, not just the last key.
        QCOMPARE(changed.last().first().toString(), QStringLiteral("hi"));
    }

    // The constructor argument is the line limit. With 1 the input is a line edit, where Return
    // adds nothing to the text; with 5 it is a plain text edit, where Return adds a line break.
    void lineLimitChoosesTheInput()
    {
        textfields::VDTextField single(1);
        QVERIFY(!single.isMultiLine());
        QTest::keyClicks(single.lineEdit(), QStringLiteral("a"));
        QTest::keyClick(single.lineEdit(), Qt::Key_Return);
        QCOMPARE(single.text(), QStringLiteral("a"));

        textfields::VDTextField multi(5);
        QVERIFY(multi.isMultiLine());
        QTest::keyClicks(multi.textEdit(), QStringLiteral("a"));
        QTest::keyClick(multi.textEdit(), Qt::Key_Return);
        QTest::keyClicks(multi.textEdit(), QStringLiteral("b"));
        QCOMPARE(multi.text(), QStringLiteral("a\nb"));
    }

    void obscuredTextShowsDots()
    {
        custom::VDTextField field;
        field.setObscureText(true);
        field.setText(QStringLiteral("pw1"));
        // displayText() is what the line edit paints, here one U+25CF per character, while text()
        // would still give "pw1".
        QCOMPARE(field.lineEdit()->displayText(), QString(3, QChar(0x25CF)));
    }

    void focusSelectsTheWholeText()
    {
        auto *field = new textfields::VDTextField(1);
        FieldWindow w(field);
        field->setText(QStringLiteral("hello"));
        field->focusInput();
        // The text is set before the focus arrives, and the selection is waited for because it may
        // follow the focus change a little later.
        QTRY_COMPARE(field->lineEdit()->selectedText(), QStringLiteral("hello"));
    }

    void rendersAtItsSize()
    {
        QWidget page;
        page.resize(360, 140);
        auto *base = new textfields::VDTextField(1, &page);
        base->setLabelText(QStringLiteral("Customer"));
        base->setText(QStringLiteral("Acme"));
        // The height comes from sizeHint() after the label is set, since the label makes the field
        // taller.
        base->setGeometry(10, 10, 300, base->sizeHint().height());
        auto *plain = new custom::VDTextField(&page);
        plain->setHintText(QStringLiteral("E-mail"));
        plain->setGeometry(10, 80, 300, plain->sizeHint().height());
        page.show();
        // A floating label needs room above the outline: the labelled field is taller.
        auto *unlabelled = new textfields::VDTextField(1);
        QVERIFY(base->height() > unlabelled->sizeHint().height());
        // This field has no parent and is needed only for its size hint, so it has to be deleted
        // by hand.
        delete unlabelled;
        const QImage image = page.grab().toImage();
        QCOMPARE(image.size(), page.size() * image.devicePixelRatio());
        // The floating label is drawn in the accent, wholly inside the field: nothing of it
        // on the field's top pixel row (a label cut by the edge would be), but below it.
        auto accentIn = [&image, base](int y) {
            for (int x = base->x(); x < base->x() + 120; ++x) {
                // Thresholds are used because smoothed glyph edges are blends of the accent and
                // the background. White fails on its red part, and black or dark grey on its blue
                // part.
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 150)
                    return true;
            }
            return false;
        };
        QVERIFY(!accentIn(base->y()));
        bool labelDrawn = false;
        // Looks at the nine rows below the top one; a single accent pixel in the first 120 columns
        // is enough.
        for (int y = base->y() + 1; y < base->y() + 10; ++y)
            labelDrawn = labelDrawn || accentIn(y);
        QVERIFY(labelDrawn);
    }

    // Under the app's style sheet, a filled field's input shows the field's own fill: no box of
    // another colour behind its hint or its text.
    void filledFieldHasOneFill()
    {
        AppTheme::apply(*qApp);
        QWidget page;
        page.resize(420, 100);
        auto *field = new textfields::VDTextField(1, &page);
        // The style is a local copy, so the changes reach the field only through setFieldStyle(),
        // and all other values stay as they were.
        VDTextFieldStyle style = field->fieldStyle();
        style.filled = true;
        style.fillColor = QColor(QStringLiteral("#ECECF1"));
        field->setFieldStyle(style);
        field->setHintText(QStringLiteral("Search"));
        field->setGeometry(10, 10, 400, field->sizeHint().height());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage image = page.grab().toImage();
        const QLineEdit *input = field->lineEdit();
        // With more than 100 pixels of width, the sample point 10 pixels from the right end lies
        // clear of the short hint.
        QVERIFY(input && input->width() > 100);
        // Right of the hint inside the input, and in the fill beside the input.
        const QPoint inside = input->mapTo(&page, QPoint(input->width() - 10, input->height() / 2));
        // Widget coordinates are logical and image coordinates are device pixels, so at a ratio of
        // 2 the point (300, 25) is read at (600, 50).
        const QColor fill = image.pixelColor(inside * image.devicePixelRatio());
        QCOMPARE(fill.name(), style.fillColor.name());
        // The style sheet belongs to the whole application and would otherwise change how later
        // tests draw.
        qApp->setStyleSheet(QString());
    }

    // An address typed into a field of an Arabic screen starts at the field's start (right).
    void typedTextStartsAtTheFieldStart_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("onTheRight");
        QTest::newRow("left to right") << int(Qt::LeftToRight) << false;
        QTest::newRow("right to left") << int(Qt::RightToLeft) << true;
    }
    void typedTextStartsAtTheFieldStart()
    {
        QFETCH(int, direction);
        QFETCH(bool, onTheRight);
        // Set before the field is created, so that the field and its input take the direction from
        // the application.
        QApplication::setLayoutDirection(Qt::LayoutDirection(direction));
        custom::VDTextField field;
        field.setText(QStringLiteral("partner@demo.test"));
        field.resize(320, field.sizeHint().height());
        field.show();
        const QImage image = field.lineEdit()->grab().toImage();
        const int firstInk = firstInkColumn(image, 140);
        // Put back before the checks, because a failing check leaves the slot at once and later
        // tests would run right to left.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(firstInk >= 0);
        // The address runs left to right in both cases, so right alignment puts its first ink at
        // the width less the text's length. That can be left of the middle, hence a third as the
        // limit.
        QCOMPARE(firstInk > image.width() / 3, onTheRight);
    }

    // A prefix of a fixed height (a flag) is level with the text, at the field's start.
    void fixedHeightPrefixIsLevelWithTheText_data() { typedTextStartsAtTheFieldStart_data(); }
    // Uses the same two rows as the test above, but sets the direction on the field alone, so
    // there is nothing to restore.
    void fixedHeightPrefixIsLevelWithTheText()
    {
        QFETCH(int, direction);
        QFETCH(bool, onTheRight);
        textfields::VDTextField field(1);
        field.setLayoutDirection(Qt::LayoutDirection(direction));
        auto *flag = new QWidget;
        flag->setFixedSize(22, 14);
        field.setPrefix(flag);
        field.resize(320, field.sizeHint().height());
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        // QRect::center() works in whole pixels, so a 14 pixel high flag beside an input of odd
        // height can be one pixel off and still be level.
        QVERIFY(qAbs(flag->geometry().center().y() - field.lineEdit()->geometry().center().y()) <= 1);
        QCOMPARE(flag->geometry().center().x() > field.width() / 2, onTheRight);
    }
};

// The application object made here has to exist before any slot runs, as the tests use qApp and
// setActiveWindow().
QTEST_MAIN(TestVDTextField)
#include "test_vd_textfield.moc"
