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

    // Writes the bytes under the name (a name or a relative path of folders and a name) inside the
    // Downloads folder, replacing a file of that name, and gives its full path. A name that would
    // leave the folder is refused. Throws AppUnknownException.
    [[nodiscard]] static QString saveFile(const QByteArray &bytes, const QString &fileName);

    // The one way features hand over a server-made file: decodes the data address, saves it under
    // the name and announces "Download Complete" with an "Open" button; a failure (of saving now
    // or of opening later) is announced as an error with its message. Gives the saved path.
    static std::optional<QString> saveServerFile(const QString &dataAddress,
                                                 const QString &fileName);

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
    [[nodiscard]] static bool isOpenableFileType(const QString &path);

private:
    static void openPlatformAppFiles(const QStringList &files);
};
