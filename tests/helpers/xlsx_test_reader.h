#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Reads back a workbook file for tests: the sheets' names and, for the first sheet, every
// cell's text (numbers as written), its number format and whether its font is bold, and the
// frozen rows.
class XlsxTestReader final {
public:
    struct Cell {
        QString text;
        bool isNumber = false;
        QString numberFormat; // "General", "#,##0", "#,##0.00" ...
        bool bold = false;
    };

    // False when the file is no workbook.
    bool open(const QString &path);

    [[nodiscard]] QStringList sheetNames() const { return m_sheets; }
    // Cells by their reference ("A1").
    [[nodiscard]] const QHash<QString, Cell> &cells() const { return m_cells; }
    [[nodiscard]] Cell cell(const QString &reference) const { return m_cells.value(reference); }
    // The texts of one row (1-based), column A onwards, up to the last filled cell.
    [[nodiscard]] QStringList row(int number) const;
    [[nodiscard]] int frozenRows() const { return m_frozenRows; }

private:
    QStringList m_sheets;
    QHash<QString, Cell> m_cells;
    int m_frozenRows = 0;
};
