#include "partner_form_checks.h"

#include "controllers/partner_form_controller.h"
#include "functions/text_conversions.h"
#include "l10n/pre_catalog_texts.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_texts.h"

namespace PartnerFormChecks {

namespace {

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
    return text.trimmed().isEmpty();
}

QString fileSizeText(const CompanyFileData &file)
{
    return Tr::constantFileSizeExcceded() + QStringLiteral("\n") + Tr::constantName() + QStringLiteral(": ") + file.name
           + QStringLiteral("\n") + Tr::constantSize() + QStringLiteral(": ") + file.sizeText;
}

} // namespace

bool isDistributorType(const std::optional<QString> &type)
{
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
    if (isDistributorType(form.partnerType())) {
        for (bool ticked : form.distributorTermsAccepted())
            if (!ticked)
                return finding(R::distributorTermsPartnershipLevel, Tr::constantKindlyAcceptTheDistributorTerms());
    }
    if (isResellerType(form.partnerType()) && !form.resellerTermsAccepted()[0])
        return finding(R::resellerTermsPartnershipLevel, Tr::constantKindlyAcceptTheResellerTerms());
    if (blank(form.message()))
        return finding(R::whyChannelPartnerPartnershipLevel, Tr::constantPleaseTellWhyDoYouWantToJoinUs());
    if (form.message().trimmed().size() < 100)
        return finding(R::whyChannelPartnerPartnershipLevel, Tr::constantPleaseEnterAtLeast100Characters());
    return std::nullopt;
}

std::optional<PartnerFormFinding> companyDetails(const PartnerFormController &form)
{
    using R = PartnerFormReqEnum;
    if (blank(form.companyName()))
        return required(R::companyNameCompanyDetails);
    if (!blank(form.companyWebsite()) && !TextConversions::isValidURL(form.companyWebsite()))
        return finding(R::invalidWebsiteUrlCompanyDetails, PreCatalogTexts::validWebsiteLink());
    // The country is marked required like the other required fields, and checked like them.
    if (!form.country())
        return required(R::countryCompanyDetails);
    if (form.companyCertificateFiles().isEmpty())
        return finding(R::companyRegistrationCerts, Tr::constantPleaseProvideTheCompanyRegistrationCertificate());
    const std::array<std::pair<QList<CompanyFileData>, R>, 4> lists{{
        {form.companyCertificateFiles(), R::companyRegistrationCerts},
        {form.companyLogoFiles(), R::companyLogoCerts},
        {form.companyProfileFiles(), R::companyProfileCerts},
        {form.partnerCertificateFiles(), R::companyPartnerCerts},
    }};
    for (const auto &[list, requirement] : lists)
        for (const CompanyFileData &file : list)
            if (file.isSizeExceeded)
                return finding(requirement, fileSizeText(file));
    if (!form.partnerNoAnyBrand() && form.networkingBrands().isEmpty())
        return required(R::selectPartnersCompanyDetails);
    if (form.specializationOther().isEmpty() && form.companyIs().isEmpty())
        return required(R::selectTypeCompanyDetails);
    for (const QString &type : form.companyIs())
        if (containsOther(type) && form.specializationOther().isEmpty())
            return finding(R::selectTypeOtherReasonCompanyDetails, Tr::constantPleaseSpecifyReasonForOther());
    if (form.categoryInterested().isEmpty())
        return required(R::selectProductsCompanyDetails);
    if (form.about().isEmpty())
        return required(R::companyBreifCompanyDetails);
    if (form.about().trimmed().size() < 100)
        return finding(R::companyBreifCompanyDetails, Tr::constantPleaseEnterAtLeast100Characters());
    if (blank(form.companyBusiness()))
        return required(R::mainProductCompanyDetails);
    if (blank(form.companyMainServices()))
        return required(R::mainServiceCompanyDetails);
    if (blank(form.coreExpertise()))
        return required(R::coreExpertiseCompanyDetails);
    if (blank(form.topSellingBrands()))
        return required(R::topSellingProductCompanyDetails);
    if (!form.totalEmployees())
        return required(R::totalEmployeesCompanyDetails);
    if (!form.totalSalesperson())
        return required(R::totalSalespersonCompanyDetails);
    if (!form.annualRevenue())
        return required(R::annualRevenueCompanyDetails);
    if (!form.annualSales())
        return required(R::annualSalesCompanyDetails);
    return std::nullopt;
}

std::optional<PartnerFormFinding> contactDetails(const PartnerFormController &form)
{
    using R = PartnerFormReqEnum;
    if (blank(form.contactName()))
        return required(R::nameContactDetails);
    if (blank(form.primaryEmail()))
        return required(R::primaryEmailContactDetails);
    if (blank(form.whatsapp()))
        return required(R::whatsAppContactDetails);
    if (!form.termsAccepted())
        return required(R::acceptTermsContactDetails);
    return std::nullopt;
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
