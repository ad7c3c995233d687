#pragma once

#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "data/models/remote/quote_tool/quote_tool_single_customer_validation_remote_model.h"
#include "presentations/menu/quote_tool/widgets/customer_info_entity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One finding of the bulk import's checks: the row, its kind and, for the "already exists"
// kinds, the existing account and the countries the company name is known in.
struct CustomerDataErrorEntry {
    std::optional<QStringList> countries;
    std::optional<CustomerRemoteModel> customer;
    int index = 0;
    CustomerDataErrorEnum value = CustomerDataErrorEnum::companyNameInvalid;
    bool operator==(const CustomerDataErrorEntry &) const = default;
};

// The rules of the bulk import's checks and save request: the local tests of each row, the
// entries the back-end's answer codes add, the texts the cells show for them, and the rows as
// the two requests send them.
class AddMultiCustomersChecks final {
public:
    static constexpr int companyNameMinLength = 4;
    static constexpr int personNameMinLength = 3;

    // Company name and primary e-mail of every row, in row order.
    [[nodiscard]] static QList<CustomerDataErrorEntry> localEntries(const QList<CustomerInfoEntity> &rows);
    // The local entries of all rows, then per row the entries of its answer row (when the answer
    // is not empty), its country and its contact person; each entry once, in that order.
    [[nodiscard]] static QList<CustomerDataErrorEntry>
    entries(const QList<CustomerInfoEntity> &rows, const QList<QuoteToolSingleCustomerValidationRemoteModel> &answer);
    // The entries one answer row adds for table row `index`.
    [[nodiscard]] static QList<CustomerDataErrorEntry>
    serverEntries(int index, const QuoteToolSingleCustomerValidationRemoteModel &answer);
    // The column an entry belongs to.
    [[nodiscard]] static CustomerColumnEnum columnOf(CustomerDataErrorEnum kind);
    // The first entry of the row in the column, in list order.
    [[nodiscard]] static std::optional<CustomerDataErrorEntry> firstOf(const QList<CustomerDataErrorEntry> &entries,
                                                                       int index, CustomerColumnEnum column);
    // The text a cell shows for an entry.
    [[nodiscard]] static QString message(const CustomerDataErrorEntry &entry);

    [[nodiscard]] static QuoteToolMultiCustomersValidationParamsModel
    validationRequest(const QList<CustomerInfoEntity> &rows);
    [[nodiscard]] static QuoteToolSingleCustomerRemoteModel saveRow(const CustomerInfoEntity &row);

    // "1st", "2nd", "3rd", "4th", "11th", "21st", "22nd", "112th".
    [[nodiscard]] static QString ordinal(int number);
};
