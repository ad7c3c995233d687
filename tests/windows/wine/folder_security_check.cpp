// Runs the data folder's Windows access rules (platform/windows/folder_security_win32) on one
// prepared folder and answers through its exit code: 0 when the folder counts as the user's own
// and unshared, 1 when not, 2 when the case could not be prepared, 3 when the system did not keep
// what was prepared (Wine keeps of an access list only what Unix modes can say, and no other
// owner).
//   folder_security_check.exe <case> <folder>
// Cases: private (made the user's alone), everyone-writes, users-write, authenticated-write (one
// more entry allowing writing), everyone-reads (one allowing reading), other-owner (owned by the
// administrators), open (no access list at all), missing (no such folder), file (a file there).
#include "folder_security_win32.h"

#include <windows.h>

#include <aclapi.h>

#include <string>

namespace {

bool allow(const wchar_t *folder, WELL_KNOWN_SID_TYPE who, DWORD rights)
{
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof(sid);
    if (!::CreateWellKnownSid(who, nullptr, sid, &size))
        return false;
    PACL current = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(folder, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &current, nullptr,
                                &descriptor)
        != ERROR_SUCCESS)
        return false;
    EXPLICIT_ACCESS_W access{};
    access.grfAccessPermissions = rights;
    access.grfAccessMode = GRANT_ACCESS;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.ptstrName = reinterpret_cast<LPWSTR>(sid);
    PACL updated = nullptr;
    const bool made = ::SetEntriesInAclW(1, &access, current, &updated) == ERROR_SUCCESS;
    std::wstring path(folder);
    const bool set = made
                     && ::SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                                nullptr, updated, nullptr)
                            == ERROR_SUCCESS;
    ::LocalFree(updated);
    ::LocalFree(descriptor);
    return set;
}

// Whether the folder's access list holds an entry for `who`, or its owner is `who`.
bool kept(const wchar_t *folder, WELL_KNOWN_SID_TYPE who, bool asOwner)
{
    PSID owner = nullptr;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(folder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                nullptr, &list, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return false;
    bool found = asOwner && owner != nullptr && ::IsWellKnownSid(owner, who);
    for (DWORD i = 0; !asOwner && list != nullptr && i < list->AceCount && !found; ++i) {
        void *entry = nullptr;
        if (::GetAce(list, i, &entry) && static_cast<ACE_HEADER *>(entry)->AceType == ACCESS_ALLOWED_ACE_TYPE)
            found = ::IsWellKnownSid(&static_cast<ACCESS_ALLOWED_ACE *>(entry)->SidStart, who) != FALSE;
    }
    ::LocalFree(descriptor);
    return found;
}

bool prepare(const std::wstring &kind, const wchar_t *folder)
{
    if (kind == L"missing")
        return true;
    if (kind == L"file") {
        const HANDLE file =
            ::CreateFileW(folder, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        return file != INVALID_HANDLE_VALUE && ::CloseHandle(file);
    }
    if (!::CreateDirectoryW(folder, nullptr) || !FolderSecurityWin32::makePrivate(folder))
        return false;
    std::wstring path(folder);
    if (kind == L"private")
        return true;
    if (kind == L"everyone-writes")
        return allow(folder, WinWorldSid, FILE_GENERIC_WRITE);
    if (kind == L"users-write")
        return allow(folder, WinBuiltinUsersSid, FILE_ADD_FILE);
    if (kind == L"authenticated-write")
        return allow(folder, WinAuthenticatedUserSid, GENERIC_ALL);
    if (kind == L"everyone-reads")
        return allow(folder, WinWorldSid, FILE_GENERIC_READ);
    if (kind == L"other-owner") {
        BYTE sid[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof(sid);
        return ::CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size)
               && ::SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, sid, nullptr,
                                          nullptr, nullptr)
                      == ERROR_SUCCESS;
    }
    if (kind == L"open")
        return ::SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                       nullptr, nullptr)
               == ERROR_SUCCESS;
    return false;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3 || !prepare(argv[1], argv[2]))
        return 2;
    const std::wstring kind = argv[1];
    if ((kind == L"users-write" && !kept(argv[2], WinBuiltinUsersSid, false))
        || (kind == L"authenticated-write" && !kept(argv[2], WinAuthenticatedUserSid, false))
        || (kind == L"other-owner" && !kept(argv[2], WinBuiltinAdministratorsSid, true)))
        return 3;
    return FolderSecurityWin32::isOwnUnshared(argv[2]) ? 0 : 1;
}
