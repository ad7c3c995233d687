#pragma once

#include "data/models/remote/crm/crm_import_remote_models.h"
#include "data/models/remote/params/crm_params_models.h"

#include <optional>

// The one lead import that is ready to submit or running. It outlives the import dialog: the
// CRM home shows its progress, and every entry point refuses a new file while one exists.
struct CRMImportLeadsBackgroundUploadEntity final {
    CrmImportBulkLeadsParamsModel params;
    bool started = false;
    qint64 sent = 0;
    qint64 sendTotal = -1;
    qint64 received = 0;
    qint64 receiveTotal = -1;
    std::optional<CrmImportBulkLeadsResponseModel> result;
    std::optional<QString> error;
    bool operator==(const CRMImportLeadsBackgroundUploadEntity &) const = default;
};
