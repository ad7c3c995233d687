// The Windows form only; elsewhere this file is empty.
#ifdef _WIN32
#include "folder_security_win32.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// SetEntriesInAclW and GetNamedSecurityInfoW hand out memory that the caller must release with
// LocalFree, so delete or free would be the wrong way to give it back.
struct LocalDeleter {
    void operator()(void *memory) const { ::LocalFree(memory); }
};

// The user the process runs as, as a copy of the token's user SID.
std::vector<unsigned char> currentUserSid()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    // The first call has no buffer and is expected to fail; it only puts the needed byte count
    // into size. A size still at 0 skips the second call and leaves the result empty, which both
    // callers treat as a refusal.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::vector<unsigned char> sid;
    if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        const PSID user = reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid;
        // The SID lies inside buffer, which dies on return, so its bytes are copied out. A SID
        // with five sub-authorities, for instance, takes 8 + 5 * 4 = 28 bytes.
        sid.assign(static_cast<unsigned char *>(user), static_cast<unsigned char *>(user) + ::GetLengthSid(user));
    }
    ::CloseHandle(token);
    return sid;
}

bool isWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type)
{
    return ::IsWellKnownSid(sid, type) != FALSE;
}

} // namespace

namespace FolderSecurityWin32 {

bool makePrivate(const wchar_t *folder)
{
    std::vector<unsigned char> user = currentUserSid();
    if (user.empty())
        return false;
    EXPLICIT_ACCESS_W access{};
    access.grfAccessPermissions = GENERIC_ALL;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    // The trustee points into user, so that vector has to live until SetEntriesInAclW has built
    // the list.
    access.Trustee.ptstrName = reinterpret_cast<LPWSTR>(user.data());
    PACL list = nullptr;
    // With no old list to merge into, the new list holds this one entry alone.
    if (::SetEntriesInAclW(1, &access, nullptr, &list) != ERROR_SUCCESS)
        return false;
    const std::unique_ptr<void, LocalDeleter> owned(list);
    std::wstring path(folder);
    // The protected flag cuts inheritance from the parent; without it the parent's entries would
    // be added again. The path is copied because the call takes a non-const string.
    return ::SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT,
                                   DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                   list, nullptr)
           == ERROR_SUCCESS;
}

bool isOwnUnshared(const wchar_t *folder)
{
    // A reparse point is refused because it can lead to a folder elsewhere.
    const DWORD attributes = ::GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)
        || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    PSID owner = nullptr;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(folder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                nullptr, &list, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return false;
    // owner and list point into this descriptor, so it must stay allocated until the last entry is
    // read.
    const std::unique_ptr<void, LocalDeleter> owned(descriptor);
    std::vector<unsigned char> user = currentUserSid();
    if (owner == nullptr || user.empty() || !::EqualSid(owner, user.data()))
        return false;
    // No access list at all lets everybody in.
    if (list == nullptr)
        return false;
    // Rights to change the access list or the owner count as writing, since their holder could
    // grant itself the rest. A read-only mask of 0x120089 shares no bit with this set; a generic
    // file write, 0x120116, shares 0x116.
    constexpr ACCESS_MASK kWriting = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES
                                     | FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE
                                     | GENERIC_ALL;
    for (DWORD i = 0; i < list->AceCount; ++i) {
        void *entry = nullptr;
        if (!::GetAce(list, i, &entry))
            return false;
        const auto *header = static_cast<const ACE_HEADER *>(entry);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(entry);
        // The SID is stored in place at the end of the entry, beginning at SidStart.
        const PSID who = &allowed->SidStart;
        if ((allowed->Mask & kWriting) != 0
            && (isWellKnown(who, WinWorldSid) || isWellKnown(who, WinBuiltinUsersSid)
                || isWellKnown(who, WinAuthenticatedUserSid)))
            return false;
    }
    // A list without entries also ends here: unlike a missing list, it lets nobody in.
    return true;
}

} // namespace FolderSecurityWin32
#endif
