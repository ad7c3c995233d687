#pragma once

#include <QColor>

// Colours of the bulk product editor that the app's palette does not name.
namespace BulkEditorColors {

// The wavy line under a former product code.
inline QColor formerCodeColor()
{
    return QColor::fromRgb(0xFF, 0x79, 0x00);
}

} // namespace BulkEditorColors
