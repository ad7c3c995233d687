#pragma once

class QString;

// Who may use a folder of the app's own data: made for the current user alone, and checked before
// a folder found in place is trusted. POSIX: the owner's mode 0700 and the owner's id; Windows: an
// access list of the user alone and the folder's owner SID (platform/windows).
class FolderAccess final {
public:
    // Creates the folder with any missing parents and gives it to the current user alone; true when
    // it exists afterwards.
    static bool makePrivate(const QString &folder);
    // True for a real folder (no link) of the current user that nobody else may write to.
    static bool isOwnUnshared(const QString &folder);
};
