#pragma once

#include "widgets/shared/list_page/list_page.h"

// The list page settings of the CRM's paged customer lists (the home list and a label's
// customers): 20 placeholder rows, the next page asked for about 150 px before the end with 10
// placeholder rows under the last, no group heads. A failed first page shows a refusal in the
// back-end's words, anything else as "Something went wrong".
[[nodiscard]] ListPage::Config crmLeadsListConfig(int pageSize);
