#include "crm_leads_list_config.h"

#include "functions/failure_reason.h"
#include "l10n/text_accessors.h"

ListPage::Config crmLeadsListConfig(int pageSize)
{
    ListPage::Config config;
    config.failureMessage = Tr::messageBannerSomethingWentWrong();
    // A refusal in the back-end's own words; anything else is "Something went wrong".
    config.failureText = [](std::exception_ptr error) {
        return FailureReason::textFor(error, Tr::messageBannerSomethingWentWrong());
    };
    config.retryCaption = Tr::constantRetry();
    config.emptyMessage = Tr::noResultFoundNoDataAvailable();
    config.loaderRows = 20;
    config.pageSize = pageSize;
    // About 150 px before the end.
    config.pageAhead = 3;
    config.pageLoaderRows = 10;
    config.headRows = false;
    return config;
}
