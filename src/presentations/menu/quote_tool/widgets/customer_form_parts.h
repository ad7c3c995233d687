#pragma once

#include "data/models/general/notification_model.h"
#include "widgets/base/form/vd_form_field.h"

#include <QCoroTask>
#include <QColor>
#include <QString>

#include <exception>
#include <functional>

class ProductActionIconButton;
class VDPrimaryTextButton;
class QHBoxLayout;
class QLabel;
class QWidget;
class WidgetGlow;

namespace textfields {
class VDTextField;
}

// The pieces the customer and sender company dialogs build their forms from, so that both look
// alike: the labelled fields, the title, the required-field glows and the notifications.
namespace CustomerFormParts {

// A labelled field of `lines` lines, without a clear button, named for tests.
[[nodiscard]] textfields::VDTextField *textField(const QString &label, const QString &hint, int lines, const char *name,
                                                 QWidget *parent);
// A form field whose label is its own (inside the field), with a hint of its own.
[[nodiscard]] VDFormField formField(const QString &key, VDFormFieldKind kind, std::function<QString()> label,
                                    std::function<QString()> hint);
// The label of a required field: the text and a star.
[[nodiscard]] std::function<QString()> requiredLabel(QString (*label)());
// The dialog's title in the title size and text colour.
[[nodiscard]] QLabel *title(const QString &text, const char *name, QWidget *parent);
// A dialog's heading: its title (as `title` makes it) and, at the end of the row, a close glyph
// `closeGlyph` large that calls `onClose`, its tooltip naming the Esc key.
struct Heading {
    QHBoxLayout *row = nullptr;
    QLabel *title = nullptr;
    ProductActionIconButton *close = nullptr;
};
[[nodiscard]] Heading heading(const QString &text, const char *name, int closeGlyph, std::function<void()> onClose,
                              QWidget *parent);
// A glow around a required field, transparent and still until `setGlowing` turns it on.
[[nodiscard]] WidgetGlow *restingGlow(QWidget *child, QWidget *parent);
// The glow runs in `colour` while `on`, and rests transparent otherwise.
void setGlowing(WidgetGlow *glow, bool on, const QColor &colour);
void notify(NotificationType type, const QString &text);
// A primary button named `name` on `owner` whose press starts the task `start` gives while the
// owner lives, a failure reported as `step` of `library`.
[[nodiscard]] VDPrimaryTextButton *taskButton(const QString &text, const QString &name, QWidget *owner,
                                              std::function<QCoro::Task<void>()> start, const QString &library,
                                              const QString &step);

} // namespace CustomerFormParts
