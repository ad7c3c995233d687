#pragma once

#include "widgets/base/textfields/vd_text_field_base.h"

namespace textfields {

// The compact kit field (font 14, hairline borders) with an optional clear button.
class VDTextField final : public VDTextFieldBase {
    Q_OBJECT
public:
    explicit VDTextField(QWidget *parent = nullptr);
    // maxLines none (the default) gives a multi-line input that grows with its text.
    explicit VDTextField(std::optional<int> maxLines, QWidget *parent = nullptr);

    [[nodiscard]] static VDTextFieldStyle defaultStyle();

    void setInitialText(const QString &text);
    void setShowClearButton(bool show) { enableClearButton(show); }
    void setReadOnly(bool readOnly) { setReadOnlyInput(readOnly); }
    [[nodiscard]] bool isClearButtonShown() const { return clearButtonVisible(); }
    // Presses the clear button (what a click on it does).
    void pressClear();
};

} // namespace textfields
