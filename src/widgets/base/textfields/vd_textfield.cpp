#include "widgets/base/textfields/vd_textfield.h"

#include "widgets/base/shared/vd_kit_palette.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

namespace textfields {

VDTextFieldStyle VDTextField::defaultStyle()
{
    VDTextFieldStyle s;
    s.fontSize = 14;
    s.textColor = VDKitPalette::text();
    s.hintColor = VDKitPalette::muted();
    s.labelColor = VDKitPalette::muted();
    s.floatingLabelColor = VDKitPalette::accent();
    s.floatingLabelSize = 14;
    s.fillColor = VDKitPalette::withOpacity(VDKitPalette::lightGrey(), 0.1);
    s.enabledBorder = {VDKitPalette::muted(), 0.35};
    s.disabledBorder = {VDKitPalette::muted(), 0.35};
    s.errorBorder = {VDKitPalette::error(), 0.5};
    s.focusedBorder = {VDKitPalette::accent(), 1.5};
    s.cursorColor = VDKitPalette::withOpacity(VDKitPalette::text(), 0.55);
    s.cursorWidth = 1.5;
    return s;
}

VDTextField::VDTextField(QWidget *parent) : VDTextField(std::nullopt, parent) {}

VDTextField::VDTextField(std::optional<int> maxLines, QWidget *parent)
    : VDTextFieldBase(defaultStyle(), maxLines, parent)
{
    if (textEdit())
        textEdit()->setCursorWidth(2);
}

void VDTextField::setInitialText(const QString &text)
{
    setText(text);
}

void VDTextField::pressClear()
{
    for (auto *button : findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        if (button->isVisible() && button->focusPolicy() == Qt::NoFocus) {
            button->click();
            return;
        }
    }
}

} // namespace textfields
