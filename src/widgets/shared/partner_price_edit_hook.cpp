/*
 * Holds one process-wide callback that setOpener replaces and open calls if present.
 */
#include "partner_price_edit_hook.h"

namespace PartnerPriceEditHook {

namespace {
// The function-local static is built on first use, so it exists however early setOpener runs.
Opener &partnerPriceEditOpener()
{
    static Opener opener;
    return opener;
}
} // namespace

void setOpener(Opener opener)
{
    partnerPriceEditOpener() = std::move(opener);
}

bool isSet()
{
    return static_cast<bool>(partnerPriceEditOpener());
}

void open(QWidget *context, const PartnerProductLocalModel &product)
{
    if (partnerPriceEditOpener())
        partnerPriceEditOpener()(context, product);
}

} // namespace PartnerPriceEditHook
