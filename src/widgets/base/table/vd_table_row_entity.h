#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

// One row of a VDTableWidget: its cells left to right (the table takes them over), an
// optional fill behind the whole row and the header flag (only the first row's counts).
struct VDTableRowEntity {
    QString key;
    bool isHeader = false;
    std::optional<QColor> decoration;
    QList<QWidget *> cells;
};
