#pragma once

#include "widgets/shared/list_page/list_page.h"

// The list page settings of the CRM's paged customer lists (the home list and a label's
// customers): 20 placeholder rows, the next page asked for about 150 px before the end with 10
// placeholder rows under the last, no group heads.
[[nodiscard]] ListPage::Config crmLeadsListConfig(int pageSize);
