#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Saving server-made files to the Downloads folder and opening files and web addresses.
class FileOperations final {
public:
    // The Downloads folder, or none when the platform has none.
    [[nodiscard]] static std::optional<QString> getFileDownloadsDirectory();
    // Replaces the Downloads folder (tests); std::nullopt restores the platform's, an empty text
    // stands for a platform without one.
    static void setDownloadsDirectoryOverride(std::optional<QString> path);

    // The bytes of a data address: the Base64 text after the last ";base64," (the whole text
    // when the marker is missing).
    [[nodiscard]] static QByteArray decodeDataAddress(const QString &dataAddress);

    // A name safe to save under, from one that came from outside: only its last part (after
    // any "/" or "\\"), characters a file system reads as paths or devices replaced by "_", no
    // leading dots, with `extension` ("pdf") in place of its own when one is given, and
    // `fallbackStem` when nothing is left.
    [[nodiscard]] static QString safeFileName(const QString &name, const QString &extension = {},
                                              const QString &fallbackStem = QStringLiteral("file"));
    // `name` when the folder holds nothing of that name, else the first free "stem (n).ext" from 2.
    [[nodiscard]] static QString freeFileName(const QString &folder, const QString &name);

    // Writes the bytes into the Downloads folder under safeFileName(fileName, extension), or the
    // next free name when that is taken: never replacing a file, never following a link, never
    // leaving the folder. The name appears only once every byte is written (a save cut off leaves
    // at most a hidden part file). Gives the full path. Throws AppUnknownException.
    [[nodiscard]] static QString saveFile(const QByteArray &bytes, const QString &fileName,
                                          const QString &extension = {});

    // The steps of saveFile() for bytes that arrive in pieces (a download). A new, empty hidden
    // part file in `folder` (created when missing), never a link and never outside the folder;
    // throws AppUnknownException.
    [[nodiscard]] static QString createPartFile(const QString &folder);
    // Gives a part its name, safeFileName(fileName, extension) or the next free one in the part's
    // folder: never replacing a file, never following a link. The part is removed on failure.
    // Gives the full path; throws AppUnknownException.
    [[nodiscard]] static QString commitPartFile(const QString &partPath, const QString &fileName,
                                                const QString &extension = {});
    // Removes the part files that saves cut off (a killed app) left in the folder and in its direct
    // sub-folders (the packs of a download run); how many.
    static int removeLeftoverPartFiles(const QString &folder);
    // What every part file's name begins with.
    [[nodiscard]] static QString partFilePrefix();

    // The one way features hand over a server-made file: decodes the data address, saves it as
    // saveFile() does and announces "Download Complete" with an "Open" button; a failure (of
    // saving now or of opening later) is announced as an error with its message. Gives the path.
    static std::optional<QString> saveServerFile(const QString &dataAddress, const QString &fileName,
                                                 const QString &extension = {});

    // Shows the Downloads folder. Throws AppUnknownException without message when it cannot.
    static void openDownloadsDirectory();

    // Web addresses beginning with "http" open in the browser; saved files, after the Downloads
    // folder is shown, open in their default applications when they are documents or images, and
    // are shown in their folder otherwise. Throws AppUnknownException.
    static void open(const QStringList &targets);

    // Shows the folder of each saved file in the file manager; never opens or runs the files.
    // Throws AppUnknownException ("Unable to open the file\nCheck in Downloads Folder").
    static void showInFolder(const QStringList &files);

    [[nodiscard]] static bool isSafeFileName(const QString &fileName);
    // Whether Windows reads a file name as a device: "CON", "PRN", "AUX", "NUL", "COM0" to "COM9" and
    // "LPT0" to "LPT9" in any letter case, also before an extension ("nul.txt").
    [[nodiscard]] static bool isDeviceName(const QString &segment);
    [[nodiscard]] static bool isOpenableFileType(const QString &path);

private:
    static void openPlatformAppFiles(const QStringList &files);
};
