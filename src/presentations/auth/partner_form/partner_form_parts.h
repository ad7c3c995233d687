#pragma once

#include "data/models/general/partner_form_req_enum.h"

#include <QStringList>

#include <functional>
#include <optional>

class PartnerFormController;
class QLabel;
class QWidget;
namespace custom {
class VDTextField;
}

// Building blocks the partner application's sections share.
namespace PartnerFormParts {

// A label in `size` px, the text colour at `opacity`, followed by a red "*" when `required`.
[[nodiscard]] QLabel *label(const QString &text, int size, bool required, qreal opacity = 0.75, bool wrap = true);
// The check of a required text field: the general text for a blank text.
[[nodiscard]] std::optional<QString> requiredText(const QString &trimmed);
// A one-line field that writes every change through `onChanged`.
[[nodiscard]] custom::VDTextField *textField(const QString &label, const QString &hint, const QString &initial,
                                             std::function<void(const QString &)> onChanged, QWidget *parent);
// A multi-line field with a rounded-rectangle outline.
[[nodiscard]] custom::VDTextField *textArea(const QString &hint, const QString &initial, int maxLines, int maxLength,
                                            int height, std::function<void(const QString &)> onChanged,
                                            QWidget *parent);
// A written answer of 100 to 1,000 characters in a text area `height` high: its hint says so, and
// it refuses no text (`emptyMessage`) and a shorter one.
[[nodiscard]] custom::VDTextField *longAnswer(const QString &emptyMessage, const QString &initial, int height,
                                              std::function<void(const QString &)> onChanged, QWidget *parent);
// Whether the form's current error is `requirement`: a field's frame glows while it is.
[[nodiscard]] std::function<bool()> showsError(PartnerFormController *form, PartnerFormReqEnum requirement);
// Removable pills for the chosen entries; `onRemove` gets the entry's position.
[[nodiscard]] QWidget *chips(const QStringList &shown, std::function<void(int)> onRemove, QWidget *parent);

} // namespace PartnerFormParts
