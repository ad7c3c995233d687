/*
 * Turns the answers of the partner application into one form post. apply() drops oversized files
 * from the four document lists, has a worker read the rest as Base64, joins them into a JSON text
 * and hands that to buildParams(), which cleans the typed answers and adds the chosen place. The
 * repository then posts the form. Every ending becomes a PartnerApplicationResult, and
 * AuthController's busy flag stays raised from the start of apply() until then.
 */
#include "partner_form_controller.h"

#include "core/app_workers.h"
#include "core/failure_report.h"
#include "core/app_exception.h"
#include "controllers/auth_controller.h"
#include "data/models/remote/params/auth_partner_signup_form_params_model.h"
#include "data/repositories/remote/auth_remote_repository.h"
#include "platform/http_client.h"

#include <QCoroFuture>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// What the worker read of the files to send: their Base64 texts in order, or the name of the
// first file it could not read.
struct ReadDocuments {
    QStringList base64;
    QString unreadable;
};

// Stops at the first file that fails to open, leaving base64 shorter than the input, so the caller
// has to look at unreadable before indexing the texts.
ReadDocuments readDocuments(const QList<CompanyFileData> &files)
{
    ReadDocuments result;
    for (const CompanyFileData &file : files) {
        QFile input(file.path);
        if (!input.open(QIODevice::ReadOnly)) {
            result.unreadable = file.name;
            return result;
        }
        result.base64 << QString::fromLatin1(input.readAll().toBase64());
    }
    return result;
}

// Cuts at the first space after trimming: "25+ Employees" gives "25+". A missing answer gives an
// empty string.
QString firstWord(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed().section(QLatin1Char(' '), 0, 0).trimmed();
}

QString trimmedOr(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed();
}

} // namespace

const QStringList PartnerFormController::partnerTypes{QStringLiteral("Distributor"), QStringLiteral("Reseller"),
                                                      QStringLiteral("Any")};
const QStringList PartnerFormController::networkingBrandOptions{
    QStringLiteral("Cisco"),   QStringLiteral("HPE"),     QStringLiteral("Juniper"),  QStringLiteral("Arista"),
    QStringLiteral("Huawei"),  QStringLiteral("Netgear"), QStringLiteral("Ubiquiti"), QStringLiteral("D-Link"),
    QStringLiteral("TP-Link"), QStringLiteral("MikroTik")};
const QStringList PartnerFormController::companyIsOptions{
    QStringLiteral("Distributor"), QStringLiteral("Reseller"),
    QStringLiteral("End User"),    QStringLiteral("System Integrator"),
    QStringLiteral("ISP"),         QStringLiteral("Data Center"),
    QStringLiteral("Installer"),   QStringLiteral("Retailer"),
    QStringLiteral("E-Commerce"),  QStringLiteral("Other")};
const QStringList PartnerFormController::categoryOptions{QStringLiteral("Switching"), QStringLiteral("Routing"),
                                                         QStringLiteral("Wireless"), QStringLiteral("Gateway"),
                                                         QStringLiteral("Accessories")};
// buildParams() sends only the text before the first space, so "100+ Employees" goes out as
// "100+". A new entry here or in salespersonOptions has to keep its figure first, followed by a
// space.
const QStringList PartnerFormController::employeesOptions{
    QStringLiteral("\u226410 Employees"), QStringLiteral("10+ Employees"),  QStringLiteral("25+ Employees"),
    QStringLiteral("50+ Employees"),      QStringLiteral("100+ Employees"), QStringLiteral("500+ Employees"),
    QStringLiteral("1000+ Employees")};
const QStringList PartnerFormController::salespersonOptions{
    QStringLiteral("\u22645 Salesperson"), QStringLiteral("5+ Salesperson"),  QStringLiteral("10+ Salesperson"),
    QStringLiteral("25+ Salesperson"),     QStringLiteral("50+ Salesperson"), QStringLiteral("100+ Salesperson")};
const QStringList PartnerFormController::annualRevenueOptions{QStringLiteral("\u2264$100K"), QStringLiteral("$100K+"),
                                                              QStringLiteral("$1M+"), QStringLiteral("$5M+"),
                                                              QStringLiteral("$10M+")};
const QStringList PartnerFormController::annualSalesOptions{QStringLiteral("\u2264$50K"), QStringLiteral("$100K+"),
                                                            QStringLiteral("$1M+"), QStringLiteral("$5M+")};

PartnerFormController::PartnerFormController() : m_repository(std::make_unique<AuthRemoteRepository>()) {}

// Defined here because the header only forward-declares AuthRemoteRepository, and unique_ptr needs
// the complete type to delete it.
PartnerFormController::~PartnerFormController() = default;

PartnerFormController &PartnerFormController::instance()
{
    return ControllerRegistry::instance<PartnerFormController>(QString::fromLatin1(tag));
}

void PartnerFormController::remove()
{
    ControllerRegistry::remove<PartnerFormController>(QString::fromLatin1(tag));
}

std::array<QBindable<QList<CompanyFileData>>, 4> PartnerFormController::documentLists()
{
    // apply() pairs these lists with its JSON keys by position, so a change of order here must be
    // made there too.
    return {bindableCompanyCertificateFiles(), bindableCompanyLogoFiles(), bindableCompanyProfileFiles(),
            bindablePartnerCertificateFiles()};
}

bool PartnerFormController::isWellFormedEmail(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(?:[^\s@"<>()\[\]\\.,;:]+(?:\.[^\s@"<>()\[\]\\.,;:]+)*|".+")@)"
                       R"((?:\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\]|(?:[a-zA-Z0-9-]+\.)+[a-zA-Z]{2,})$)"));
    return pattern.match(text).hasMatch();
}

QString PartnerFormController::validEmailsOf(const QString &text)
{
    QStringList valid;
    for (const QString &piece : text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (isWellFormedEmail(piece))
            valid << piece;
    return valid.join(QLatin1Char(';'));
}

QString PartnerFormController::phoneValue(const std::optional<QString> &code, const std::optional<QString> &number)
{
    const QString digits = trimmedOr(number);
    if (digits.isEmpty())
        return {};
    // A number without a dial code is sent alone; with code "+49" and number " 151 " the result is
    // "+49 151".
    if (!code || code->isEmpty())
        return digits;
    return *code + QLatin1Char(' ') + digits;
}

AuthPartnerSignupFormParamsModel PartnerFormController::buildParams(const QString &docList) const
{
    if (!m_answers.partnerType)
        throw std::logic_error("the partner application has no partner type");
    const std::optional<CountryRemoteModel> chosenCountry = m_country.value();
    if (!chosenCountry)
        throw std::logic_error("the partner application has no country");

    // The last word becomes the last name and the words before it the first name: "Ana Maria
    // Silva" gives "Ana Maria" and "Silva". A single word fills only the first name, and a blank
    // answer sets neither.
    QStringList names = m_answers.contactName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    AuthPartnerSignupFormParamsModel params;
    if (names.size() == 1) {
        params.firstName = names.first();
    } else if (names.size() > 1) {
        params.lastName = names.takeLast();
        params.firstName = names.join(QLatin1Char(' '));
    }
    params.partnerType = m_answers.partnerType->trimmed();
    params.message = m_answers.message.trimmed();
    params.companyName = m_answers.companyName.trimmed();
    params.companyWebsite = m_answers.companyWebsite.trimmed();
    params.country = chosenCountry->countryName.trimmed();
    params.countryCode = chosenCountry->phonecode;
    params.countryIso2 = chosenCountry->iso2;
    if (const auto chosen = m_state.value())
        params.state = chosen->stateName;
    if (const auto chosen = m_city.value())
        params.city = chosen->cityName;
    params.docList = docList;
    // Assigns just the company profile base of params, so the fields set one by one around it keep
    // their values.
    static_cast<PartnerCompanyProfileFields &>(params) = m_answers.trimmed();
    params.numEmployees = firstWord(m_answers.totalEmployees);
    params.totalSales = firstWord(m_answers.totalSalesperson);
    params.annualTurnover = trimmedOr(m_answers.annualRevenue);
    params.annualSales = trimmedOr(m_answers.annualSales);
    params.email1 = m_answers.primaryEmail.trimmed();
    params.email2 = validEmailsOf(m_answers.secondaryEmails);
    params.whatsapp = phoneValue(m_answers.whatsappPhoneCode, m_answers.whatsapp);
    params.mobile = phoneValue(m_answers.mobilePhoneCode, m_answers.mobile);
    params.companyTel = phoneValue(m_answers.companyTelPhoneCode, m_answers.companyTel);
    return params;
}

QCoro::Task<PartnerApplicationResult> PartnerFormController::apply()
{
    auto &auth = AuthController::instance();
    // Raised before the first suspension; each return below has to lower it, since no guard object
    // does so.
    auth.setBusy(true);
    // The controller can be destroyed while the coroutine is suspended, and this pointer then
    // turns null.
    QPointer<PartnerFormController> self(this);
    try {
        // Files over the limit are never read nor sent.
        const std::array<const char *, 4> keys{"company_certificate", "company_logo", "company_profile",
                                               "partner_certificate"};
        QList<CompanyFileData> toSend;
        QList<int> counts;
        for (QBindable<QList<CompanyFileData>> list : documentLists()) {
            QList<CompanyFileData> kept;
            for (const CompanyFileData &file : list.value())
                if (!file.isSizeExceeded)
                    kept << file;
            // Writes through the bindable into the controller's own property, so the dropped files
            // also vanish from the answers; untouched lists are not set again.
            if (kept.size() != list.value().size())
                list.setValue(kept);
            toSend << kept;
            counts << int(kept.size());
        }
        // Checked before any file is read. The throw lands in the catch-all below, so it is
        // reported and ends as the unexpected outcome.
        if (!m_answers.partnerType || !m_country.value())
            throw std::logic_error("the partner application is incomplete");

        QFuture<ReadDocuments> reading = AppWorkers::run(readDocuments, toSend);
        const ReadDocuments read = co_await reading;
        // Tested before any member is used again; auth is a separate object, so the flag can still
        // be lowered.
        if (!self) {
            auth.setBusy(false);
            co_return PartnerApplicationResult{PartnerApplicationResult::Outcome::abandoned, {}};
        }
        if (!read.unreadable.isEmpty()) {
            auth.setBusy(false);
            co_return PartnerApplicationResult{PartnerApplicationResult::Outcome::unreadableFile, read.unreadable};
        }
        QString docList = QStringLiteral("{");
        // Runs on across all four lists, because toSend and read.base64 are flat. With counts 2,
        // 0, 1, 0 the third list takes index 2, and the empty lists still appear as "key":[].
        int next = 0;
        for (int list = 0; list < 4; ++list) {
            QStringList entries;
            for (int i = 0; i < counts[list]; ++i, ++next)
                entries << toSend[next].toJson(read.base64[next]);
            if (list > 0)
                docList += QLatin1Char(',');
            // Both arguments go into one arg() call, which substitutes in a single pass; chained
            // calls would also replace a "%2" occurring inside a file's entry.
            docList += QStringLiteral("\"%1\":[%2]")
                           .arg(QString::fromLatin1(keys[std::size_t(list)]), entries.join(QLatin1Char(',')));
        }
        docList += QLatin1Char('}');

        HttpForm form;
        // Reads the answers as they stand after the file reading, not as they were when apply()
        // began, and checks partner type and country afresh.
        buildParams(docList).toMap().addTo(form);
        AuthRemoteRepository *repository = m_repository.get();
        const QString reply = co_await repository->partnerApplicationFormSave(form);
        auth.setBusy(false);
        co_return PartnerApplicationResult{PartnerApplicationResult::Outcome::sent, reply};
    } catch (const AppException &e) {
        auth.setBusy(false);
        co_return PartnerApplicationResult{PartnerApplicationResult::Outcome::refused, e.message()};
    } catch (...) {
        auth.setBusy(false);
        reportUnexpectedError(std::current_exception(), {}, QStringLiteral("partner application"));
    }
    // Reached only after the catch-all; the default result carries the unexpected outcome and an
    // empty text.
    co_return PartnerApplicationResult{};
}
