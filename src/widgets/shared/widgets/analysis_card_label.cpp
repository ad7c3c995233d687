/*
 * Makes a plain text label with the given font, colour and alignment. The reading direction is
 * taken from the settings at creation, so a label made before a change of direction keeps its
 * side.
 */
#include "analysis_card_label.h"

#include "controllers/settings/settings_controller.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QLabel>

namespace AnalysisCardLabel {

QLabel *make(const QString &text, const QColor &color, int pixelSize, int weight, std::optional<qreal> letterSpacing,
             Selection selection)
{
    auto *label = PlainLabel::make(text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    label->setFont(font);
    if (selection == Selection::byMouse)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    VDKitPalette::setTextColor(label, color);
    // Qt mirrors left and right in right-to-left layouts; AlignAbsolute stops that, else the right
    // side chosen here would be turned back to the left.
    label->setAlignment((SettingsController::instance().isRtl() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute
                        | Qt::AlignVCenter);
    return label;
}

} // namespace AnalysisCardLabel
