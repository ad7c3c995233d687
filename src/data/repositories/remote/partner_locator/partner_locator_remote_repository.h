#pragma once

#include "data/models/remote/partner_locator/partner_locator_remote_model.h"

#include <QCoroTask>

// The partner-list call: needs no sign-in, so it carries no token, no role fields and no body.
class PartnerLocatorRemoteRepository final {
public:
    // The partners with their filter choices. A client failure (a status outside 200 to 299
    // among them) is an AppHttpException with the reply's status ("No Service Found" without a
    // message of its own), a socket failure AppNoInternetConnectionException; a reply of another
    // shape fails as a whole (ReplyFormatError), a malformed entry in it is only dropped.
    [[nodiscard]] QCoro::Task<PartnerLocatorRemoteModel> getPartners() const;
};
