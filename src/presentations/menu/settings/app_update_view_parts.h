#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;
class VDPrimaryTextButton;
class VDSecondaryTextButton;

// The texts and buttons that the update page and the installation dialog share.
namespace AppUpdateViewParts {

// A label in the app's font at `size` and `weight`; an invalid colour is the text colour.
[[nodiscard]] QLabel *label(const QString &text, int size, int weight, QWidget *parent, QColor color = {});
// The filled button: accent background, page-coloured text at 16, the given horizontal density.
[[nodiscard]] VDPrimaryTextButton *filledButton(const QString &text, qreal density, QWidget *parent);
// The outlined button: fully rounded, a thin border of `border`, text in the muted colour at 16.
[[nodiscard]] VDSecondaryTextButton *outlinedButton(const QString &text, qreal density, const QColor &border,
                                                    qreal borderWidth, QWidget *parent);

} // namespace AppUpdateViewParts
