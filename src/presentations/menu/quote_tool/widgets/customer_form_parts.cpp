/*
 * Creates the labelled fields, titles, headings, glows and buttons that dialogs put into their own
 * layouts. Colours and fonts are read from the current styles when a piece is made, so an existing
 * piece keeps what it was given. `heading` uses `title` for its text, and `restingGlow` makes the
 * glow that `setGlowing` later switches. `taskButton` ties a press to a detached coroutine whose
 * failures are reported under the names passed in.
 */
#include "presentations/menu/quote_tool/widgets/customer_form_parts.h"

#include "constants/app_colors.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "functions/show_notification.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/widget_glow.h"
#include "widgets/products/product_action_icon_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {
constexpr int kCustomerFormTitleSize = AppTypeScale::pageTitle;
} // namespace

namespace CustomerFormParts {

textfields::VDTextField *textField(const QString &label, const QString &hint, int lines, const char *name,
                                   QWidget *parent)
{
    auto *field = new textfields::VDTextField(lines, parent);
    field->setObjectName(QLatin1String(name));
    field->setLabelText(label);
    field->setHintText(hint);
    field->setShowClearButton(false);
    // A one-line field keeps the minimum it was built with; only a taller one gets a minimum
    // height in lines.
    if (lines > 1)
        field->setMinLines(lines);
    return field;
}

VDFormField formField(const QString &key, VDFormFieldKind kind, std::function<QString()> label,
                      std::function<QString()> hint)
{
    VDFormField field;
    field.key = key;
    field.kind = kind;
    field.label = std::move(label);
    field.hint = std::move(hint);
    field.style.labelInside = true;
    return field;
}

std::function<QString()> requiredLabel(QString (*label)())
{
    // `label` is called each time the caption is asked for, not once here, so the star is put
    // around the text valid at that moment.
    return [label] { return CaptionWordOrder::required(label()); };
}

QLabel *title(const QString &text, const char *name, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(VDKitPalette::font(kCustomerFormTitleSize, 600));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    return label;
}

Heading heading(const QString &text, const char *name, int closeGlyph, std::function<void()> onClose, QWidget *parent)
{
    Heading made;
    made.row = new QHBoxLayout;
    made.title = title(text, name, parent);
    // The stretch of 1 gives the title the spare width, which pushes the close button to the end
    // of the row.
    made.row->addWidget(made.title, 1);
    made.close = new ProductActionIconButton(styles().icons().close.glyph(), styles().colors().textColor,
                                             Tr::buttonTooltipCloseWithEsc(), std::move(onClose), closeGlyph, parent);
    made.row->addWidget(made.close);
    return made;
}

WidgetGlow *restingGlow(QWidget *child, QWidget *parent)
{
    // Transparent at rest: the rings lie under fields that draw no background of their own.
    WidgetGlowParams glow;
    glow.glowColor = Qt::transparent;
    glow.animate = false;
    return new WidgetGlow(child, glow, parent);
}

void setGlowing(WidgetGlow *glow, bool on, const QColor &colour)
{
    // Colour and animation change together: switching off also goes back to transparent, or a
    // still ring would stay visible.
    glow->setGlowColor(on ? colour : QColor(Qt::transparent));
    glow->setAnimate(on);
}

void notify(NotificationType type, const QString &text)
{
    showNotification(NotificationModel(type, {.body = text}));
}

VDPrimaryTextButton *taskButton(const QString &text, const QString &name, QWidget *owner,
                                std::function<QCoro::Task<void>()> start, const QString &library, const QString &step)
{
    auto *button = new VDPrimaryTextButton(text, owner);
    button->setObjectName(name);
    QPointer<QWidget> guard(owner);
    // `start` is kept in the button's handler and called anew for each press, so it must be able
    // to run more than once. The guard is checked at the press only: a task that suspends must
    // itself check that what it uses still lives.
    button->setOnPressed([guard, start = std::move(start), library, step] {
        if (guard)
            launchDetached(start(), library, step);
    });
    return button;
}

} // namespace CustomerFormParts
