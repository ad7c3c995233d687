/*
 * Decides whether a partner application is complete and, if not, which requirement to report
 * first. The checks only read the PartnerFormController and keep no state, so they can be called
 * at any time and in any number. firstFinding() runs the three section checks in turn, and an
 * empty optional means that nothing is missing. The order of the tests matters, since it decides
 * which message the applicant sees when several answers are wrong.
 */
#include "partner_form_checks.h"

#include "controllers/partner_form_controller.h"
#include "functions/text_conversions.h"
#include "l10n/pre_catalog_texts.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_texts.h"

#include <initializer_list>
#include <utility>

namespace PartnerFormChecks {

namespace {

// The result always holds a value; the optional type just lets the checks return it directly.
std::optional<PartnerFormFinding> finding(PartnerFormReqEnum requirement, const QString &message)
{
    return PartnerFormFinding{requirement, message};
}

std::optional<PartnerFormFinding> required(PartnerFormReqEnum requirement)
{
    return finding(requirement, Tr::constantKindlyProvideTheRequiredInformation());
}

bool blank(const QString &text)
{
    // Text made only of spaces or line breaks counts as not given.
    return text.trimmed().isEmpty();
}

// The first of the answers, in the form's order, that is missing.
std::optional<PartnerFormFinding> firstMissing(std::initializer_list<std::pair<bool, PartnerFormReqEnum>> answers)
{
    // The order in the braces sets the priority. If the name is given but e-mail and WhatsApp are
    // both missing, the e-mail is reported. The conditions have all been evaluated before the loop
    // starts, so none may depend on an earlier one having passed.
    for (const auto &[missing, requirement] : answers)
        if (missing)
            return required(requirement);
    return std::nullopt;
}

QString fileSizeText(const CompanyFileData &file)
{
    // Three lines of text: the error, the file's name and its size, so the applicant can tell
    // which of several files is meant.
    return Tr::constantFileSizeExcceded() + QStringLiteral("\n") + Tr::constantName() + QStringLiteral(": ") + file.name
           + QStringLiteral("\n") + Tr::constantSize() + QStringLiteral(": ") + file.sizeText;
}

} // namespace

bool isDistributorType(const std::optional<QString> &type)
{
    // No chosen type becomes an empty string and answers false. The match ignores case and accepts
    // the word anywhere in the text; "Any" satisfies this test and isResellerType() alike.
    const QString lower = type.value_or(QString()).toLower();
    return lower.contains(QLatin1String("distributor")) || lower.contains(QLatin1String("any"));
}

bool isResellerType(const std::optional<QString> &type)
{
    const QString lower = type.value_or(QString()).toLower();
    return lower.contains(QLatin1String("reseller")) || lower.contains(QLatin1String("any"));
}

bool containsOther(const QString &text)
{
    return text.toLower().contains(QLatin1String("other"));
}

std::optional<PartnerFormFinding> partnershipLevel(const PartnerFormController &form)
{
    using R = PartnerFormReqEnum;
    if (!form.partnerType())
        return required(R::selectTypePartnershipLevel);
    // For a type that needs both sets of statements, the distributor terms are reported before the
    // reseller ones. All distributor boxes must be ticked, whereas only the first reseller entry
    // is looked at.
    if (isDistributorType(form.partnerType())) {
        for (bool ticked : form.distributorTermsAccepted())
            if (!ticked)
                return finding(R::distributorTermsPartnershipLevel, Tr::constantKindlyAcceptTheDistributorTerms());
    }
    if (isResellerType(form.partnerType()) && !form.resellerTermsAccepted()[0])
        return finding(R::resellerTermsPartnershipLevel, Tr::constantKindlyAcceptTheResellerTerms());
    if (blank(form.message()))
        return finding(R::whyChannelPartnerPartnershipLevel, Tr::constantPleaseTellWhyDoYouWantToJoinUs());
    // Counted after trimming, so 98 characters with four spaces around them are still too short.
    // The blank test above comes first to give an empty answer its own message.
    if (form.message().trimmed().size() < 100)
        return finding(R::whyChannelPartnerPartnershipLevel, Tr::constantPleaseEnterAtLeast100Characters());
    return std::nullopt;
}

std::optional<PartnerFormFinding> companyDetails(const PartnerFormController &form)
{
    using R = PartnerFormReqEnum;
    if (blank(form.companyName()))
        return required(R::companyNameCompanyDetails);
    // The website is optional: a blank one passes, and only a filled one must be a valid address.
    if (!blank(form.companyWebsite()) && !TextConversions::isValidURL(form.companyWebsite()))
        return finding(R::invalidWebsiteUrlCompanyDetails, PreCatalogTexts::validWebsiteLink());
    // The country is marked required like the other required fields, and checked like them.
    if (!form.country())
        return required(R::countryCompanyDetails);
    // Uses the same requirement as an oversized certificate below. The documents panel tells the
    // two apart by whether the list is empty.
    if (form.companyCertificateFiles().isEmpty())
        return finding(R::companyRegistrationCerts, Tr::constantPleaseProvideTheCompanyRegistrationCertificate());
    const std::array<std::pair<QList<CompanyFileData>, R>, 4> lists{{
        {form.companyCertificateFiles(), R::companyRegistrationCerts},
        {form.companyLogoFiles(), R::companyLogoCerts},
        {form.companyProfileFiles(), R::companyProfileCerts},
        {form.partnerCertificateFiles(), R::companyPartnerCerts},
    }};
    // The other three lists may be empty and then pass. The first oversized file in list order is
    // reported, so a logo comes before a profile.
    for (const auto &[list, requirement] : lists)
        for (const CompanyFileData &file : list)
            if (file.isSizeExceeded)
                return finding(requirement, fileSizeText(file));
    // Either the statement that there is no brand or at least one chosen brand is enough.
    if (!form.partnerNoAnyBrand() && form.networkingBrands().isEmpty())
        return required(R::selectPartnersCompanyDetails);
    // Free text alone is accepted in place of a chosen type.
    if (form.specializationOther().isEmpty() && form.companyIs().isEmpty())
        return required(R::selectTypeCompanyDetails);
    // Choosing "Other" demands the free text even when further types are chosen: "Reseller" plus
    // "Other" without text is reported.
    for (const QString &type : form.companyIs())
        if (containsOther(type) && form.specializationOther().isEmpty())
            return finding(R::selectTypeOtherReasonCompanyDetails, Tr::constantPleaseSpecifyReasonForOther());
    if (form.categoryInterested().isEmpty())
        return required(R::selectProductsCompanyDetails);
    // Not trimmed here, so an answer of spaces passes this line and is caught by the length test
    // below with its message about 100 characters.
    if (form.about().isEmpty())
        return required(R::companyBreifCompanyDetails);
    if (form.about().trimmed().size() < 100)
        return finding(R::companyBreifCompanyDetails, Tr::constantPleaseEnterAtLeast100Characters());
    // Text answers must not be blank, while the choices among them only need to hold a value.
    return firstMissing({{blank(form.companyBusiness()), R::mainProductCompanyDetails},
                         {blank(form.companyMainServices()), R::mainServiceCompanyDetails},
                         {blank(form.coreExpertise()), R::coreExpertiseCompanyDetails},
                         {blank(form.topSellingBrands()), R::topSellingProductCompanyDetails},
                         {!form.totalEmployees(), R::totalEmployeesCompanyDetails},
                         {!form.totalSalesperson(), R::totalSalespersonCompanyDetails},
                         {!form.annualRevenue(), R::annualRevenueCompanyDetails},
                         {!form.annualSales(), R::annualSalesCompanyDetails}});
}

std::optional<PartnerFormFinding> contactDetails(const PartnerFormController &form)
{
    using R = PartnerFormReqEnum;
    // WhatsApp is the only phone number required here; mobile and landline are not looked at.
    return firstMissing({{blank(form.contactName()), R::nameContactDetails},
                         {blank(form.primaryEmail()), R::primaryEmailContactDetails},
                         {blank(form.whatsapp()), R::whatsAppContactDetails},
                         {!form.termsAccepted(), R::acceptTermsContactDetails}});
}

std::optional<PartnerFormFinding> firstFinding(const PartnerFormController &form)
{
    if (auto found = partnershipLevel(form))
        return found;
    if (auto found = companyDetails(form))
        return found;
    return contactDetails(form);
}

} // namespace PartnerFormChecks
