#pragma once

#include "widgets/base/textfields/vd_text_field_base.h"

#include <optional>

class QFrame;
class QScrollArea;
class QWidget;

// The outlines a screen hands to a kit field; unset ones keep the field's own.
struct VDFieldBorders {
    std::optional<VDFieldBorder> enabled;
    std::optional<VDFieldBorder> focused;
    std::optional<VDFieldBorder> disabled;
    std::optional<VDFieldBorder> error;

    void applyTo(VDTextFieldStyle &style) const;
};

// The look shared by the kit's floating lists (the selector's options, the phone-code
// countries): a raised panel of the page background with corners 14, and a list area that
// scrolls with a thin bar and never takes the focus.
namespace VDPopUpPanel {

void decorate(QFrame *panel, const QString &objectName);
[[nodiscard]] QScrollArea *listScrollArea(QWidget *parent);

} // namespace VDPopUpPanel
