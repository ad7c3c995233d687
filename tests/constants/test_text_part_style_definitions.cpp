/*
 * Tests how a list of pattern rules finds the parts of a text to style and picks the rule for each
 * part. The two steps are separate: one combined expression finds the parts, and then
 * getStyleOfTextPart() looks for the first rule that matches the same part in the whole text. The
 * tests cover the order of the rules, upper and lower case, patterns with alternatives, and
 * patterns that do not compile.
 */
#include "constants/text_part_style_definitions.h"

#include <QRegularExpression>
#include <QtTest>

// Pattern rules that pick the style of the matched parts of a text.
class TestTextPartStyleDefinitions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyRuleList();
    void earlierRuleClaims();
    void matchingIgnoresCaseButClaimingComparesExactly();
    void topLevelAlternativesSpread();
    void invalidPatternClaimsNothing();
};

namespace {
TextPartStyleDefinition rule(const QString &pattern, QColor color = Qt::red)
{
    TextPartStyleDefinition d;
    d.pattern = pattern;
    d.color = color;
    return d;
}

// Collects the whole match, capture 0, of each hit in the order of the text.
QStringList matchedParts(const QRegularExpression &expression, const QString &text)
{
    QStringList parts;
    auto it = expression.globalMatch(text);
    while (it.hasNext())
        parts << it.next().captured(0);
    return parts;
}
} // namespace

void TestTextPartStyleDefinitions::emptyRuleList()
{
    const TextPartStyleDefinitions rules;
    const QRegularExpression combined = rules.createCombinedPatternBasedOnStyleMap();
    QVERIFY(combined.isValid());
    QCOMPARE(combined.pattern(), QString());
    // An empty pattern is valid and matches the empty string at any position, so without rules
    // hasMatch() is still true, though nothing is captured.
    QVERIFY(combined.match(QStringLiteral("abc"), 2).hasMatch());
    QVERIFY(rules.getStyleOfTextPart(QString(), QStringLiteral("abc")) == nullptr);
}

void TestTextPartStyleDefinitions::earlierRuleClaims()
{
    // Both patterns match "ab1", so only their order makes the first rule win. "cd2" fits just the
    // second.
    const TextPartStyleDefinitions rules(
        {rule(QStringLiteral("ab\\d+"), Qt::red), rule(QStringLiteral("[a-z]+\\d"), Qt::blue)});
    const TextPartStyleDefinition *claiming =
        rules.getStyleOfTextPart(QStringLiteral("ab1"), QStringLiteral("x ab1 y"));
    QVERIFY(claiming);
    // The result points into the rule list itself, so it is good only as long as that list lives
    // and is not changed.
    QCOMPARE(claiming, &rules.definitions[0]);
    QCOMPARE(rules.getStyleOfTextPart(QStringLiteral("cd2"), QStringLiteral("cd2")), &rules.definitions[1]);
    // "zz" does not occur in the text, so no rule can claim it.
    QVERIFY(rules.getStyleOfTextPart(QStringLiteral("zz"), QStringLiteral("ab1 cd2")) == nullptr);
}

void TestTextPartStyleDefinitions::matchingIgnoresCaseButClaimingComparesExactly()
{
    const TextPartStyleDefinitions rules({rule(QStringLiteral("abc"))});
    const QString text = QStringLiteral("x ABC y");
    QCOMPARE(matchedParts(rules.createCombinedPatternBasedOnStyleMap(), text), QStringList{QStringLiteral("ABC")});
    QCOMPARE(rules.getStyleOfTextPart(QStringLiteral("ABC"), text), &rules.definitions[0]);
    // The part must equal a match of the whole text character for character.
    QVERIFY(rules.getStyleOfTextPart(QStringLiteral("abc"), text) == nullptr);
    // Multi-line: ^ anchors at each line of the combined expression.
    const TextPartStyleDefinitions anchored({rule(QStringLiteral("^ab"))});
    // The pattern matches at the start of both lines; if ^ stood only for the start of the text,
    // there would be one match.
    QCOMPARE(matchedParts(anchored.createCombinedPatternBasedOnStyleMap(), QStringLiteral("ab\nab")).size(), 2);
}

void TestTextPartStyleDefinitions::topLevelAlternativesSpread()
{
    const TextPartStyleDefinitions rules({rule(QStringLiteral("foo|bar")), rule(QStringLiteral("baz"))});
    const QRegularExpression combined = rules.createCombinedPatternBasedOnStyleMap();
    // The patterns are joined by | without groups around them, so the alternatives of one rule
    // stand level with the other rules.
    QCOMPARE(combined.pattern(), QStringLiteral("foo|bar|baz"));
    const QString text = QStringLiteral("bar baz foo qux");
    QCOMPARE(matchedParts(combined, text), (QStringList{"bar", "baz", "foo"}));
    // "bar" is the second alternative of the first rule and still leads back to that rule, not to
    // one of its own.
    QCOMPARE(rules.getStyleOfTextPart(QStringLiteral("bar"), text), &rules.definitions[0]);
    QCOMPARE(rules.getStyleOfTextPart(QStringLiteral("baz"), text), &rules.definitions[1]);
}

void TestTextPartStyleDefinitions::invalidPatternClaimsNothing()
{
    const TextPartStyleDefinitions rules({rule(QStringLiteral("(")), rule(QStringLiteral("a"))});
    // The unclosed bracket spoils the whole combined expression, not just its own rule.
    QVERIFY(!rules.createCombinedPatternBasedOnStyleMap().isValid());
    // Claiming still works here: the rule that does not compile is passed over and the next one
    // claims the part.
    QCOMPARE(rules.getStyleOfTextPart(QStringLiteral("a"), QStringLiteral("a")), &rules.definitions[1]);
}

QTEST_MAIN(TestTextPartStyleDefinitions)
#include "test_text_part_style_definitions.moc"
