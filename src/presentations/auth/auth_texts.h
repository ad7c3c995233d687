#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// The sign-in section's texts: the current catalog's text, the English one when no catalog is
// set. A read inside Reactive::watch follows language changes.
namespace AuthTexts {

#define VTX_AUTH_TEXT(fn, key, english)                                                             \
    inline QString fn()                                                                             \
    {                                                                                               \
        const AppLocalizations *l10n = AppLocalizations::current();                                 \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

VTX_AUTH_TEXT(login, sidebarTileLogin, "Login")
VTX_AUTH_TEXT(guestSignup, constantGuestSignup, "Guest Signup")
VTX_AUTH_TEXT(welcome, sidebarTileWelcome, "Welcome")
VTX_AUTH_TEXT(hello, constantHello, "Hello")
VTX_AUTH_TEXT(email, constantEmail, "Email")
VTX_AUTH_TEXT(password, constantPassword, "Password")
VTX_AUTH_TEXT(confirmPassword, constantConfirmPassword, "Confirm Password")
VTX_AUTH_TEXT(enterPasswordAgain, constantEnterPasswordAgain, "Enter password again")
VTX_AUTH_TEXT(forgetPassword, constantForgetPassword, "Forget Password")
VTX_AUTH_TEXT(submit, constantSubmit, "Submit")
VTX_AUTH_TEXT(becomeAPartner, constantBecomeAPartner, "Become a partner")
VTX_AUTH_TEXT(join, constantJoin, "Join")
VTX_AUTH_TEXT(guest, constantGuest, "Guest")
VTX_AUTH_TEXT(backToLogin, constantBackToLogin, "Back to Login")
VTX_AUTH_TEXT(validEmail, constantPleaseProvideTheValidEmailAddress, "Please provide the valid Email Address")
VTX_AUTH_TEXT(passwordNotEmpty, constantPasswordMustNotBeEmpty, "Password must not be empty")
VTX_AUTH_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
VTX_AUTH_TEXT(error, constantError, "Error")
VTX_AUTH_TEXT(info, constantInfo, "Info")
VTX_AUTH_TEXT(signupSuccessful, constantSignupSuccessful, "Signup Successful")
VTX_AUTH_TEXT(confirmationSentTo, constantConfirmationEmailHasBeenSentToYouOn,
               "Confirmation email has been sent to you on")
VTX_AUTH_TEXT(alreadyRegisteredSentTo, constantEmailAccountAlreadyRegisteredConfirmationEmailHasBeenSentToYouOn,
               "Email account already registered, Confirmation email has been sent to you on")
VTX_AUTH_TEXT(confirmAndLogin, constantConfirmYourEmailAndLoginIntoTheApp, "Confirm your email and Login into the app.")
VTX_AUTH_TEXT(emailAlreadyExists, constantEmailAlreadyExistsTryLogin, "Email already exists. Try Login")
VTX_AUTH_TEXT(continueText, constantContinue, "Continue")

// Forgotten-password dialog.
VTX_AUTH_TEXT(fillEmail, constantFillEmail, "Fill Email")
VTX_AUTH_TEXT(otpVerification, constantOTPVerification, "OTP Verification")
VTX_AUTH_TEXT(changePassword, constantChangePassword, "Change Password")
VTX_AUTH_TEXT(enterEmailForCode, constantPleaseEnterYourEmailAddressToRecieceAVerificationCode,
               "Please Enter Your Email Address To Reciece a Verification Code.")
VTX_AUTH_TEXT(emailNotEmpty, constantEmailMustNotBeEmpty, "Email must not be empty")
VTX_AUTH_TEXT(send, constantSend, "Send")
VTX_AUTH_TEXT(otpSent, constantOTPHasBeenSentToYourRegisteredEmailAddress,
               "OTP has been sent to your registered email address")
VTX_AUTH_TEXT(serverErrorTryLater, constantServerErrorPleaseTryAfterSomeTime, "Server Error, Please Try after some time")
VTX_AUTH_TEXT(emailNotRegistered, constantEmailNotRegisteredTrySignup, "Email not registered. Try Signup")
VTX_AUTH_TEXT(closeWithEsc, buttonTooltipCloseWithEsc, "Close")
VTX_AUTH_TEXT(clear, buttonClear, "Clear")
VTX_AUTH_TEXT(enterCodeSentTo, constantPleaseEnterThe4DigitCodeSentTo, "Please Enter The 4 Digit Code Sent To")
VTX_AUTH_TEXT(verify, constantVerify, "Verify")
VTX_AUTH_TEXT(otpEmpty, constantOTPIsEmpty, "OTP is empty")
VTX_AUTH_TEXT(incorrectOtp, constantIncorrectOTP, "Incorrect OTP")
VTX_AUTH_TEXT(update, constantUpdate, "Update")
VTX_AUTH_TEXT(passwordsMismatch, constantPasswordsMismatch, "Password Mismatch")
VTX_AUTH_TEXT(passwordUpdated, constantPasswordUpdated, "Password Updated")
VTX_AUTH_TEXT(unableToUpdatePasswords, constantUnableToUpdatePasswords, "Unable to update passwords")

// Partner application.
VTX_AUTH_TEXT(partnershipLevel, constantPartnershipLevel, "Partnership Level")
VTX_AUTH_TEXT(companyDetails, constantCompanyDetails, "Company Details")
VTX_AUTH_TEXT(contactDetails, constantContactDetails, "Contact Details")
VTX_AUTH_TEXT(requiredInformation, constantKindlyProvideTheRequiredInformation,
               "Kindly Provide the \u2731 Required Information")
VTX_AUTH_TEXT(acceptDistributorTerms, constantKindlyAcceptTheDistributorTerms, "Kindly Accept the Distributor Terms")
VTX_AUTH_TEXT(acceptResellerTerms, constantKindlyAcceptTheResellerTerms, "Kindly Accept the Reseller Terms")
VTX_AUTH_TEXT(tellWhyJoin, constantPleaseTellWhyDoYouWantToJoinUs, "Please tell why do you want to join us")
VTX_AUTH_TEXT(atLeast100, constantPleaseEnterAtLeast100Characters, "Please enter at least 100 characters")
VTX_AUTH_TEXT(validWebsite, constantPleaseProvideAValidWebsiteLink, "Please provide the a valid Website Link")
VTX_AUTH_TEXT(provideRegistrationCertificate, constantPleaseProvideTheCompanyRegistrationCertificate,
               "Please provide the Company Registration Certificate")
VTX_AUTH_TEXT(specifyOtherReason, constantPleaseSpecifyReasonForOther, "Please specify reason for other")
VTX_AUTH_TEXT(fileSizeExceeded, constantFileSizeExcceded, "File size excceded")
VTX_AUTH_TEXT(name, constantName, "Name")
VTX_AUTH_TEXT(size, constantSize, "Size")
VTX_AUTH_TEXT(partnerApplication, constantPartnerApplication, "Partner Application")
VTX_AUTH_TEXT(alreadyAPartner, constantAlreadyAPartner, "Already a Partner")
VTX_AUTH_TEXT(cancel, buttonCancel, "Cancel")
VTX_AUTH_TEXT(apply, constantApply, "Apply")
VTX_AUTH_TEXT(interestedInApplyingFor, constantIAmInterestedInApplyingFor, "I am interested in applying for")
VTX_AUTH_TEXT(selectType, constantSelectType, "Select Type")
VTX_AUTH_TEXT(distributor, constantDistributor, "Distributor")
VTX_AUTH_TEXT(reseller, constantReseller, "Reseller")
VTX_AUTH_TEXT(any, constantAny, "Any")
VTX_AUTH_TEXT(asADistributor, constantIUnderstandThatAsADistributor, "I understand that as a Distributor")
VTX_AUTH_TEXT(asAReseller, constantIUnderstandThatAsAReseller, "I understand that as a Reseller")
VTX_AUTH_TEXT(distributorP1, constantDistributorP1, "My company will have yearly sales targets")
VTX_AUTH_TEXT(distributorP2, constantDistributorP2, "My company has financial capacity to buy in bulk and stock sufficiently")
VTX_AUTH_TEXT(distributorP3, constantDistributorP3,
               "My company has existing distribution network and resources to justify being Distributor")
VTX_AUTH_TEXT(resellerP1, constantResellerP1, "My company will buy from Distributors locally (if available)")
VTX_AUTH_TEXT(whyDoYouWantToBe, constantWhyDoYouWantToBe, "Why do you want to be")
VTX_AUTH_TEXT(channelPartner, constantChannelPartner, "Channel Partner")
VTX_AUTH_TEXT(write100To1000, constantWriteInAbout1001000Characters, "Write in about 100-1000 characters")
VTX_AUTH_TEXT(companyName, constantCompanyName, "Company Name")
VTX_AUTH_TEXT(nameAsOnTradeLicense, constantNameAsOnTradeLicense, "Name as on Trade License")
VTX_AUTH_TEXT(registrationCertificate, constantRegistrationCertificate, "Registration Certificate")
VTX_AUTH_TEXT(legalName, constantLegalName, "Legal Name")
VTX_AUTH_TEXT(companyWebsite, constantCompanyWebsite, "Company Website")
VTX_AUTH_TEXT(ifOtherSpecify, constantIfOtherPleaseSpecify, "If Other, Please Specify*")
VTX_AUTH_TEXT(mainProduct, constantCompanysMainProduct, "Company\u2019s Main Product")
VTX_AUTH_TEXT(mainService, constantCompanysMainService, "Company\u2019s Main Service")
VTX_AUTH_TEXT(coreExpertise, constantCompanysCoreExpertise, "Company\u2019s Core Expertise")
VTX_AUTH_TEXT(topSellingBrands, constantCompanysTopSellingBrandsCurrently, "Company\u2019s Top Selling Brands Currently")
VTX_AUTH_TEXT(youtube, buttonYoutube, "Youtube")
VTX_AUTH_TEXT(facebook, constantFacebook, "Facebook")
VTX_AUTH_TEXT(twitter, constantTwitter, "Twitter")
VTX_AUTH_TEXT(socialMedia, constantSocialMedia, "Social Media")
VTX_AUTH_TEXT(maxFileSize, constantMaxFileSize, "Max file size")
VTX_AUTH_TEXT(each, constanteach, "each")
VTX_AUTH_TEXT(andText, constantAnd, "and")
VTX_AUTH_TEXT(fileFormat, constantFileFormat, "File format")
VTX_AUTH_TEXT(authorizedPartnerWith, constantMyCompanyIsAuthorizedChannelPartnerWith,
               "My company is authorized channel partner with")
VTX_AUTH_TEXT(uncheckNoBrand, constantUncheckTheBelowCheckboxOfNotChannelPartnerWithAnyBrand,
               "Uncheck the below checkbox of not channel partner with any brand")
VTX_AUTH_TEXT(noBrand, constantMyCompanyIsNotChannelPartnerWithAnyBrand, "My company is not channel partner with any brand")
VTX_AUTH_TEXT(myCompanyIs, constantMyCompanyIs, "My company is")
VTX_AUTH_TEXT(mainlyInterestedIn, constantMyCompanyIsMainlyInterestedIn, "My company is mainly interested in")
VTX_AUTH_TEXT(selectPartners, constantSelectPartners, "Select Partners")
VTX_AUTH_TEXT(selectProducts, constantSelectProducts, "Select Products")
VTX_AUTH_TEXT(companyBrief, constantCompanyBrief, "Company Brief")
VTX_AUTH_TEXT(totalEmployees, constantTotalEmployees, "Total Employees")
VTX_AUTH_TEXT(employees, constantEmployees, "Employees")
VTX_AUTH_TEXT(totalSalesperson, constantTotalSalesperson, "Total Salesperson")
VTX_AUTH_TEXT(salesperson, constantSalesperson, "Salesperson")
VTX_AUTH_TEXT(approximateAnnualRevenue, constantApproximateAnnualRevenue, "Approximate Annual Revenue")
VTX_AUTH_TEXT(revenue, constantRevenue, "Revenue")
VTX_AUTH_TEXT(approximateAnnualSales, constantApproximateAnnualSalesOfNetworkingEquipment,
               "Approximate Annual Sales of Networking Equipment")
VTX_AUTH_TEXT(annualSales, constantAnnualSales, "Annual Sales")
VTX_AUTH_TEXT(companyRegistrationCertificates, constantCompanyRegistrationCertificates, "Company Registration Certificates")
VTX_AUTH_TEXT(companyLogo, constantCompanyLogo, "Company Logo")
VTX_AUTH_TEXT(companyProfile, constantCompanyProfile, "Company Profile")
VTX_AUTH_TEXT(partnerCertificate, constantPartnerCertificate, "Partner Certificate")
VTX_AUTH_TEXT(upload, constantUpload, "Upload")
VTX_AUTH_TEXT(clearAll, buttonClearAll, "Clear All")
VTX_AUTH_TEXT(actions, constantActions, "Actions")
VTX_AUTH_TEXT(view, buttonView, "view")
VTX_AUTH_TEXT(remove, constantRemove, "Remove")
VTX_AUTH_TEXT(fileOver5MB, constantFileSizeIsGreaterThan5MBTryCompressingTheFileOrReduceTheFileSize,
               "File size is greater than 5MB. Try compressing the file or reduce the file size")
VTX_AUTH_TEXT(enterFullName, constantEnterYourFullName, "Enter your full name")
VTX_AUTH_TEXT(primaryEmail, constantPrimaryEmail, "Primary Email")
VTX_AUTH_TEXT(secondaryEmail, constantSecondaryEmail, "Secondary Email")
VTX_AUTH_TEXT(mobile, constantMobile, "Mobile")
VTX_AUTH_TEXT(landline, constantLandline, "Landline")
VTX_AUTH_TEXT(acceptPoint, constantPartnershipFormAcceptPoint,
               "I verify that I am an authorized representative of this company and have the right to act on its "
               "behalf to apply for channel partnership")
VTX_AUTH_TEXT(selectAll, constantSelectAll, "Select All")
VTX_AUTH_TEXT(search, textFieldHintTextSearch, "Search")
VTX_AUTH_TEXT(other, constantOther, "Other")
VTX_AUTH_TEXT(endUser, constantEndUser, "End User")
VTX_AUTH_TEXT(systemIntegrator, constantSystemIntegrator, "System Integrator")
VTX_AUTH_TEXT(isp, constantISP, "ISP")
VTX_AUTH_TEXT(dataCenter, constantDataCenter, "Data Center")
VTX_AUTH_TEXT(installer, constantInstaller, "Installer")
VTX_AUTH_TEXT(retailer, constantRetailer, "Retailer")
VTX_AUTH_TEXT(eCommerce, constantECommerce, "E-Commerce")
VTX_AUTH_TEXT(switching, constantSwitching, "Switching")
VTX_AUTH_TEXT(routing, constantRouting, "Routing")
VTX_AUTH_TEXT(wireless, constantWireless, "Wireless")
VTX_AUTH_TEXT(gateway, constantGateway, "Gateway")
VTX_AUTH_TEXT(accessories, constantAccessories, "Accessories")
VTX_AUTH_TEXT(country, constantCountry, "Country")
VTX_AUTH_TEXT(state, constantState, "State")
VTX_AUTH_TEXT(city, constantCity, "City")
VTX_AUTH_TEXT(selectState, constantSelectState, "Select State")
VTX_AUTH_TEXT(selectCity, constantSelectCity, "Select City")
VTX_AUTH_TEXT(retry, constantRetry, "Retry")

#undef VTX_AUTH_TEXT

// No catalog text says this yet.
inline QString fileUnreadable(const QString &name)
{
    return QStringLiteral("The file %1 could not be read").arg(name);
}

} // namespace AuthTexts
