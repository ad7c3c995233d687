/*
 * Fills in the filtering, the grouping and the character test that NumberInputFormatter calls on
 * an edit; with fractions allowed, the separator passes the filter too.
 */
#pragma once

#include "functions/formatters/number_input_formatter.h"

#include <QRegularExpression>

// Amount fields: digits grouped by thousands ("1,234,567"), optionally with one decimal separator.
class ThousandsFormatter final : public NumberInputFormatter {
public:
    explicit ThousandsFormatter(bool allowFraction = false, bool isCurrency = false);

    [[nodiscard]] QChar decimalSeparator() const { return m_decimalSeparator; }

protected:
    [[nodiscard]] TextEditingValue formatValue(const TextEditingValue &oldValue,
                                               const TextEditingValue &newValue) override;
    [[nodiscard]] QString formatPattern(const QString &digits) override;
    [[nodiscard]] bool isUserInput(QChar character) const override;

private:
    [[nodiscard]] static QString formatNumber(double value);

    bool m_allowFraction;
    bool m_isCurrency;
    QChar m_decimalSeparator;
    // Built from m_decimalSeparator in the constructor; the two must agree, since formatValue
    // counts the separators that this pattern lets through.
    QRegularExpression m_decimalRegex;
};
