#pragma once

#include <QString>
#include <QtCore/qnamespace.h>

#include <optional>

class QColor;
class QFont;
class QLabel;
class QWidget;

// What the catalog's category cards share: the subtitle rule, text heights and their labels.
namespace ProductsCardText {

// A subtitle shows when it is present and not blank.
[[nodiscard]] bool hasSubtitle(const std::optional<QString> &subtitle);
// The height of the text wrapped at the width.
[[nodiscard]] int wrappedHeight(const QFont &font, const QString &text, int width);
// A wrapping, transparent label in the font and colour.
[[nodiscard]] QLabel *label(const QString &text, const QFont &font, const QColor &color, Qt::Alignment alignment,
                            QWidget *parent);

} // namespace ProductsCardText
