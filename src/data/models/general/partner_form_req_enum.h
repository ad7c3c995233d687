#pragma once

// The requirement of the partner application that a section check found unmet; each value
// names one control of one section.
enum class PartnerFormReqEnum {
    selectTypePartnershipLevel,
    distributorTermsPartnershipLevel,
    resellerTermsPartnershipLevel,
    whyChannelPartnerPartnershipLevel,
    companyNameCompanyDetails,
    invalidWebsiteUrlCompanyDetails,
    countryCompanyDetails,
    companyRegistrationCerts,
    companyLogoCerts,
    companyProfileCerts,
    companyPartnerCerts,
    selectPartnersCompanyDetails,
    selectTypeCompanyDetails,
    selectTypeOtherReasonCompanyDetails,
    selectProductsCompanyDetails,
    companyBreifCompanyDetails,
    mainProductCompanyDetails,
    mainServiceCompanyDetails,
    coreExpertiseCompanyDetails,
    topSellingProductCompanyDetails,
    totalEmployeesCompanyDetails,
    totalSalespersonCompanyDetails,
    annualRevenueCompanyDetails,
    annualSalesCompanyDetails,
    nameContactDetails,
    primaryEmailContactDetails,
    whatsAppContactDetails,
    acceptTermsContactDetails,
};
