#pragma once

// The data folder's access rules with the Windows security API, free of Qt so that the same code
// runs in the tests' Windows programs. Paths are full, null-terminated UTF-16.
namespace FolderSecurityWin32 {

// Gives the folder an access list of the current user alone (full control, inherited by what it
// holds), no longer taken from its parent; true when set.
bool makePrivate(const wchar_t *folder);
// True when the current user owns the folder and neither Everyone, Users nor Authenticated Users
// may write to it (no allowing entry with a right to add or change what it holds).
bool isOwnUnshared(const wchar_t *folder);

} // namespace FolderSecurityWin32
