#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files of the bulk customer import: the text an uploaded ".txt" or ".xlsx" file adds to the
// paste field (a workbook row becomes a block of its non-empty cells), and the templates written
// to the Downloads folder. Failures are AppUnknownException with the text to show.
class AddMultiCustomersFiles final {
public:
    // A larger workbook is refused, as is one with more data rows (below its header row).
    static constexpr qint64 maxWorkbookBytes = 5 * 1024 * 1024;
    static constexpr int maxWorkbookRows = 5000;
    // No part of a workbook is inflated beyond this, however small the file.
    static constexpr qint64 maxInflatedPartBytes = 50 * 1024 * 1024;
    // The failure of a part that inflates beyond it: "File size excceded. Max file size: 50 MB".
    [[nodiscard]] static QString inflatedPartTooLargeText();

    // The text the file adds: a ".txt" file's UTF-8 text, a ".xlsx" file's rows as blocks. Each
    // file it cannot read fails with what is wrong with it: any other kind with "Invalid file
    // format", a file that cannot be opened with "The file could not be opened", text that is not
    // UTF-8 with "The file is not UTF-8 text", a workbook that cannot be read (no archive, no
    // workbook in it, a sheet that does not parse) with "The workbook could not be read", a
    // workbook over the limits with its own text; a missing file with "Something went wrong".
    [[nodiscard]] static QString uploadedText(const QString &path);
    // The rows of the first sheet below its header, each as its non-empty cell texts joined by
    // line breaks and followed by a blank line.
    [[nodiscard]] static QString workbookBlocks(const QString &path);

    // The eleven header texts of the workbook template, always in English.
    [[nodiscard]] static QStringList templateHeaders();
    // The text template's sample customer.
    [[nodiscard]] static QString templateSampleBlock();
    // Writes "vtx_bulk_customers.<kind>" ("xlsx" or "txt") into the folder, as "name (2)" and so
    // on when the name is taken, and gives its full path.
    [[nodiscard]] static QString writeTemplate(const QString &folder, const QString &kind);
};
