/*
 * Turns reply objects into sender branches and parent companies. Each reader copies its keys one
 * by one through ReplyReader, which gives none for a missing or null optional text and fails the
 * record on a value of another type. A branch cannot be read without its company name and parent
 * company id, while a parent has no required key.
 */
#include "from_company_branch_remote_model.h"

#include "data/models/remote/customer/customer_lenient_date.h"
#include "data/models/remote/reply_reader.h"

namespace {
// Opens the error message, as in: The sender branch: "company_name" is missing.
constexpr const char *kBranch = "The sender branch";
constexpr const char *kParent = "The parent company";
} // namespace

FromCompanyBranchRemoteModel FromCompanyBranchRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::requiredText;
    using ReplyReader::text;
    FromCompanyBranchRemoteModel m;
    m.branchCompanyId = text(map, QStringLiteral("branch_company_id"), kBranch);
    m.companyName = requiredText(map, QStringLiteral("company_name"), kBranch);
    m.country = text(map, QStringLiteral("country"), kBranch);
    m.iso = text(map, QStringLiteral("iso"), kBranch);
    m.state = text(map, QStringLiteral("state"), kBranch);
    m.city = text(map, QStringLiteral("city"), kBranch);
    m.address = text(map, QStringLiteral("address"), kBranch);
    m.email = text(map, QStringLiteral("email"), kBranch);
    m.companyTel = text(map, QStringLiteral("company_tel"), kBranch);
    m.mobile = text(map, QStringLiteral("mobile"), kBranch);
    m.branch = text(map, QStringLiteral("branch"), kBranch);
    m.phoneCode = text(map, QStringLiteral("phone_code"), kBranch);
    m.parentCompanyId = requiredText(map, QStringLiteral("parent_company_id"), kBranch);
    // Read leniently: anything unreadable is no date.
    const QJsonValue created = map.value(QLatin1String("created_at"));
    // The type test comes first because text() would fail the whole branch on, say, a numeric
    // created_at.
    if (created.isString())
        m.createdAt = customerLenientDate(created.toString());
    m.createdBy = text(map, QStringLiteral("created_by"), kBranch);
    return m;
}

FromCompanyParentRemoteModel FromCompanyParentRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::text;
    FromCompanyParentRemoteModel m;
    // The using-declaration above hides the struct's own member `text`, so this calls the reader.
    m.id = text(map, QStringLiteral("id"), kParent);
    m.text = text(map, QStringLiteral("text"), kParent);
    m.value = text(map, QStringLiteral("value"), kParent);
    m.type = text(map, QStringLiteral("type"), kParent);
    m.country = text(map, QStringLiteral("country"), kParent);
    return m;
}
