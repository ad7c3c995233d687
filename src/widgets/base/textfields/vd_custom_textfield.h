#pragma once

#include "widgets/base/textfields/vd_text_field_base.h"

class QHBoxLayout;

namespace custom {

// The larger kit field (font 16, 1-wide borders) of the sign-in, registration and profile
// screens; able to obscure its text.
class VDTextField final : public VDTextFieldBase {
    Q_OBJECT
public:
    explicit VDTextField(QWidget *parent = nullptr);
    // maxLines 1 (the default) gives a single-line input; anything else a multi-line one.
    explicit VDTextField(std::optional<int> maxLines, QWidget *parent = nullptr);

    // fontSize none gives 16 for text and label and 18 for the floating label.
    [[nodiscard]] static VDTextFieldStyle defaultStyle(std::optional<qreal> fontSize = std::nullopt);

    void setInitialText(const QString &text);
    void setObscureText(bool obscure);
    // Removes the built-in padding; only the content padding pads the text.
    void setCollapsed(bool collapsed);
    [[nodiscard]] bool isCollapsed() const { return m_collapsed; }

signals:
    void tappedOutside();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_collapsed = false;
    bool m_watchingApp = false;
};

// A prefix for a custom field: a gap of 4 + spacing, the icon, a gap of spacing, a vertical
// line 1 wide and `height` high, and a gap of spacing.
[[nodiscard]] QWidget *buildVDTextFieldPrefixIcon(QWidget *icon, int spacing, int height = 24);

} // namespace custom
