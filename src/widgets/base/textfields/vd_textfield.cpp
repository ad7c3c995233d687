/*
 * Gives the shared field its compact look and adds small entry points for setting text and
 * pressing the clear button. The style is built before the base constructor runs and is handed to
 * it.
 */
#include "widgets/base/textfields/vd_textfield.h"

#include "widgets/base/shared/vd_kit_palette.h"
#include "constants/app_styles.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

namespace textfields {

VDTextFieldStyle VDTextField::defaultStyle()
{
    // Colours are read at the time of the call, so after a palette change a field needs a fresh
    // style through setFieldStyle().
    VDTextFieldStyle s;
    s.fontSize = 14;
    s.textColor = styles().colors().textColor;
    s.hintColor = styles().colors().mutedTextColor;
    s.labelColor = styles().colors().mutedTextColor;
    s.floatingLabelColor = styles().colors().accentColor;
    s.floatingLabelSize = 14;
    s.fillColor = AppColors::withOpacity(styles().colors().hoverColor, 0.1);
    s.enabledBorder = {styles().colors().mutedTextColor, 0.35};
    s.disabledBorder = {styles().colors().mutedTextColor, 0.35};
    s.errorBorder = {styles().colors().errorColor, 0.5};
    s.focusedBorder = {styles().colors().accentColor, 1.5};
    s.cursorColor = AppColors::withOpacity(styles().colors().textColor, 0.55);
    s.cursorWidth = 1.5;
    return s;
}

VDTextField::VDTextField(QWidget *parent) : VDTextField(std::nullopt, parent) {}

VDTextField::VDTextField(std::optional<int> maxLines, QWidget *parent)
    : VDTextFieldBase(defaultStyle(), maxLines, parent)
{
    // Null in a single-line field. The width is in whole pixels here.
    if (textEdit())
        textEdit()->setCursorWidth(2);
}

void VDTextField::setInitialText(const QString &text)
{
    setText(text);
}

void VDTextField::pressClear()
{
    // The base gives its clear button the NoFocus policy, which serves as its mark here. A hidden
    // button is passed over, as in an empty field.
    for (auto *button : findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        if (button->isVisible() && button->focusPolicy() == Qt::NoFocus) {
            button->click();
            return;
        }
    }
}

} // namespace textfields
