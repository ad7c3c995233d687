#pragma once

#include "presentations/menu/quote_tool/widgets/customer_info_entity.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// Reading pasted or uploaded text into the bulk customer import's rows: customers are blocks
// of lines separated by blank lines, and each line of a block is sorted by what it looks like
// (an e-mail address, a web address, a phone number, or text).
class AddMultiCustomersReading final {
public:
    // The block separator: a line break, any run of white space, a line break.
    [[nodiscard]] static const QRegularExpression &customersDataRegExp();
    // Every block of the text, trimmed as a whole first, read in text order; none for a text of
    // white space only.
    [[nodiscard]] static QList<CustomerInfoEntity> read(const QString &text,
                                                        const QList<CountryRemoteModel> &countries);
    // One block.
    [[nodiscard]] static CustomerInfoEntity getCustomerInfo(const QString &block,
                                                            const QList<CountryRemoteModel> &countries);
    // The currency choice for a country: the first of the quote tool's choices that names its
    // currency, else the first choice ("USD - $").
    [[nodiscard]] static QString currencyFor(const std::optional<CountryRemoteModel> &country);

    // How a line of a block is read.
    enum class LineKind { email, webAddress, phone, text };
    // The line's kind, and the form it is kept in (phones without their spaces).
    [[nodiscard]] static LineKind kindOf(const QString &line, QString *kept = nullptr);
};
