/*
 * Keeps one process-wide reader with its owner and asks it anew on each current() call, so no
 * record is stored here.
 */
#include "signed_in_record.h"

namespace SignedInRecord {

namespace {
struct Installed {
    const void *owner = nullptr;
    Reader reader;
};

Installed &installed()
{
    static Installed value;
    return value;
}
} // namespace

std::optional<LoginLocalModel> current()
{
    const Installed &i = installed();
    return i.reader ? i.reader() : std::nullopt;
}

void setReader(const void *owner, Reader reader)
{
    installed() = Installed{owner, std::move(reader)};
}

void clearReader(const void *owner)
{
    // A former owner that clears late must not remove its successor's reader.
    if (installed().owner == owner)
        installed() = Installed{};
}

} // namespace SignedInRecord
