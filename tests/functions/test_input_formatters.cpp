/*
 * Feeds the input formatters an old and a new editing value and compares the text and caret that
 * come back, then types into a real QLineEdit to see a formatter at work on key presses. Qt Test
 * fills the thousands table first and runs the test once for each row. The last test checks which
 * edges getBoxPosition pins a box to.
 */
#include "functions/formatters/line_edit_formatter.h"
#include "functions/formatters/remove_spaces_text_formatter.h"
#include "functions/formatters/thousands_formatter.h"
#include "functions/formatters/upper_case_text_formatter.h"
#include "functions/popup_layout.h"

#include <QLineEdit>
#include <QtTest>

// Input formatters of amount, code and no-space fields.
class TestInputFormatters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thousands_data();
    void thousands();
    void upperCaseKeepsSelection();
    void removeSpaces();
    void typingIntoALineEdit();
    void boxPosition();
};

void TestInputFormatters::thousands_data()
{
    QTest::addColumn<bool>("fraction");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("caret");
    // Seven digits plus two added commas make 9, so a caret at the end of the typed text stays at
    // the end.
    QTest::newRow("grouped, caret at end") << false << "123456"
                                           << "1234567"
                                           << "1,234,567" << 9;
    QTest::newRow("letter changes nothing") << false << "1,234"
                                            << "1,234a"
                                            << "1,234" << 5;
    // The fraction case cannot just print the parsed number: "12." and "12.0" both equal 12, and
    // losing the tail would make 12.05 impossible to type.
    QTest::newRow("trailing separator kept") << true << "12"
                                             << "12."
                                             << "12." << 3;
    QTest::newRow("trailing zero kept") << true << "12."
                                        << "12.0"
                                        << "12.0" << 4;
    QTest::newRow("12.30 shown 12.3") << true << "12.3"
                                      << "12.30"
                                      << "12.3" << 4;
    QTest::newRow("12.00 shown 12") << true << "12.0"
                                    << "12.00"
                                    << "12" << 2;
    // The fourth decimal rounds the third, giving 1.235; cutting would have given 1.234.
    QTest::newRow("three decimals at most") << true << "1.234"
                                            << "1.2346"
                                            << "1.235" << 5;
    // The old text comes back with the caret at its end, 4, not at the typed end, 5.
    QTest::newRow("second separator refused") << true << "12.5"
                                              << "12.5."
                                              << "12.5" << 4;
    QTest::newRow("fraction grouped") << true << "1234."
                                      << "1234.5"
                                      << "1,234.5" << 7;
}

void TestInputFormatters::thousands()
{
    QFETCH(bool, fraction);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, caret);
    ThousandsFormatter formatter(fraction);
    const TextEditingValue result =
        formatter.formatEditUpdate(TextEditingValue::collapsed(before, static_cast<int>(before.size())),
                                   TextEditingValue::collapsed(typed, static_cast<int>(typed.size())));
    QCOMPARE(result.text, shown);
    QCOMPARE(result.selectionExtent, caret);
}

void TestInputFormatters::upperCaseKeepsSelection()
{
    UpperCaseTextFormatter formatter;
    const TextEditingValue result = formatter.formatEditUpdate({}, {QStringLiteral("ab-c1"), 2, 2});
    QCOMPARE(result, (TextEditingValue{QStringLiteral("AB-C1"), 2, 2}));
}

void TestInputFormatters::removeSpaces()
{
    RemoveSpacesTextFormatter formatter;
    // Three spaces go and the tab stays, which leaves four characters; the caret lands at their
    // end although it came in at 1.
    const TextEditingValue result = formatter.formatEditUpdate({}, {QStringLiteral(" a b\tc "), 1, 1});
    QCOMPARE(result, TextEditingValue::collapsed(QStringLiteral("ab\tc"), 4));
}

void TestInputFormatters::typingIntoALineEdit()
{
    QLineEdit field;
    LineEditFormatter::attach(&field, std::make_unique<ThousandsFormatter>());
    field.setFocus();
    // The x is refused in mid-typing and must not disturb the digit after it: 12,345 stays, then 6
    // makes 123,456.
    QTest::keyClicks(&field, QStringLiteral("12345x6"));
    QCOMPARE(field.text(), QStringLiteral("123,456"));
    QCOMPARE(field.cursorPosition(), 7);
}

void TestInputFormatters::boxPosition()
{
    BoxPosition room;
    room.top = 10;
    room.left = 20;
    QCOMPARE(getBoxPosition({100, 50}, {800, 600}, {20, 10}, {30, 20}), room);
    // From 780 a width of 100 would pass 800, and from 580 a height of 50 would pass 600, so right
    // and bottom are expected instead of left and top.
    BoxPosition corner;
    corner.bottom = 600 - (580 + 20);
    corner.right = 800 - (780 + 20);
    QCOMPARE(getBoxPosition({100, 50}, {800, 600}, {780, 580}, {20, 20}), corner);
    BoxPosition tiny;
    tiny.top = 0;
    tiny.right = 0;
    QCOMPARE(getBoxPosition({100, 50}, {60, 40}, {10, 10}, {5, 5}), tiny);
}

QTEST_MAIN(TestInputFormatters)
#include "test_input_formatters.moc"
