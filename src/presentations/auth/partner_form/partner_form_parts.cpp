/*
 * Builds the labels, text fields, answer areas and chips of a form's sections, handing each back
 * as a ready widget. The functions keep no state of their own: stored text comes in as `initial`,
 * and later changes leave through `onChanged` or `onRemove`. longAnswer is textArea plus a length
 * check, while showsError returns a predicate that asks the form afresh at each call.
 */
#include "partner_form_parts.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/partner_form_controller.h"
#include "constants/app_spacing.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "presentations/auth/auth_texts.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/shared/centered_flow_layout.h"
#include "presentations/auth/partner_form/partner_form_style.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace PartnerFormParts {

QLabel *label(const QString &text, int size, bool required, qreal opacity, bool wrap)
{
    const auto &colors = styles().colors();
    // The text is escaped before the star's markup joins it, so "R&D <new>" appears as written
    // instead of being read as tags. The order matters because the finished label is set to rich
    // text.
    QString html = text.toHtmlEscaped();
    if (required)
        html += QStringLiteral("<span style=\"color:%1;\">*</span>").arg(AppColors::toCss(colors.errorColor));
    auto *shown = PlainLabel::make(html);
    shown->setTextFormat(Qt::RichText);
    shown->setWordWrap(wrap);
    VDKitPalette::setPixelSize(shown, size);
    // The faded colour applies to the base text; the star keeps the error colour from its own
    // span.
    shown->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, opacity))));
    return shown;
}

// nullopt means the text passed, a string is the message to show. Spaces count as text here, so
// the caller has to trim first.
std::optional<QString> requiredText(const QString &trimmed)
{
    if (trimmed.isEmpty())
        return Tr::constantKindlyProvideTheRequiredInformation();
    return std::nullopt;
}

custom::VDTextField *textField(const QString &label, const QString &hint, const QString &initial,
                               std::function<void(const QString &)> onChanged, QWidget *parent)
{
    auto *field = new custom::VDTextField(parent);
    field->setLabelText(label);
    // With an empty hint the field keeps whatever hint it has by default.
    if (!hint.isEmpty())
        field->setHintText(hint);
    // The initial text goes in before the connection below, so filling the field is not reported
    // as an edit.
    field->setInitialText(initial);
    QObject::connect(field, &VDTextFieldBase::changed, field, std::move(onChanged));
    return field;
}

custom::VDTextField *textArea(const QString &hint, const QString &initial, int maxLines, int maxLength, int height,
                              std::function<void(const QString &)> onChanged, QWidget *parent)
{
    auto *field = new custom::VDTextField(maxLines, parent);
    field->setHintText(hint);
    field->setMaxLength(maxLength);
    // This is a copy of the field's style, so the new radius and padding take effect only when
    // setFieldStyle hands it back.
    auto style = field->fieldStyle();
    const PartnerFormStyle &sizes = PartnerFormStyle::defaults();
    style.borderRadius = sizes.textAreaRadius;
    style.contentPadding =
        QMargins(sizes.textAreaPadding, sizes.textAreaPadding, sizes.textAreaPadding, sizes.textAreaPadding);
    field->setFieldStyle(style);
    field->setFixedHeight(height);
    field->setInitialText(initial);
    QObject::connect(field, &VDTextFieldBase::changed, field, std::move(onChanged));
    return field;
}

custom::VDTextField *longAnswer(const QString &emptyMessage, const QString &initial, int height,
                                std::function<void(const QString &)> onChanged, QWidget *parent)
{
    custom::VDTextField *field =
        textArea(Tr::constantWriteInAbout1001000Characters(), initial, 10, 1000, height, std::move(onChanged), parent);
    // The empty case comes first so that a blank answer gets its own message and not the one about
    // length. With 99 characters the second test still refuses, with 100 it passes; the upper end
    // is the 1000 given to textArea.
    field->setValidator([emptyMessage](const QString &trimmed) -> std::optional<QString> {
        if (trimmed.isEmpty())
            return emptyMessage;
        if (trimmed.size() < 100)
            return Tr::constantPleaseEnterAtLeast100Characters();
        return std::nullopt;
    });
    return field;
}

// Each remove button keeps its own copy of `onRemove` and the index its entry had when the row was
// built. For A, B, C the button on B calls onRemove(1), and C's button still holds 2 afterwards,
// so the caller needs a new row after a removal. An empty list gives an empty holder.
QWidget *chips(const QStringList &shown, std::function<void(int)> onRemove, QWidget *parent)
{
    const auto &colors = styles().colors();
    auto *holder = new QWidget(parent);
    auto *row = new CenteredFlowLayout(10, 10, holder);
    row->setRowAlignment(Qt::AlignLeading); // chips start at the start edge
    for (int i = 0; i < shown.size(); ++i) {
        auto *chip = new QWidget(holder);
        chip->setObjectName(QStringLiteral("chip"));
        chip->setAttribute(Qt::WA_StyledBackground);
        // The #chip selector keeps the border on the pill itself; a bare rule would also reach the
        // label and the button inside.
        chip->setStyleSheet(QStringLiteral("QWidget#chip { border: 1px solid %1; border-radius: %2px; }")
                                .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.6)),
                                     QString::number(PartnerFormStyle::defaults().chipRadius)));
        auto *chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(AppSpacing::groupGap, AppSpacing::inlineGap, AppSpacing::itemGap,
                                    AppSpacing::inlineGap);
        chipRow->setSpacing(AppSpacing::inlineGap);
        auto *text = PlainLabel::make(shown[i], chip);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
        chipRow->addWidget(text);
        // Its press is deferred by a timer with `holder` as context, so a row deleted before the
        // timer fires drops the call.
        auto *remove = new VDTertiaryTextButton({}, chip);
        remove->setObjectName(QStringLiteral("removeChip"));
        AuthFields::colorFlatButton(remove, colors.errorColor);
        remove->setIconGlyph(styles().icons().close.glyph());
        remove->setIconSize(PartnerFormStyle::defaults().chipRemoveIcon);
        // The section rebuilds on removal; let the press finish first.
        remove->setOnPressed([holder, onRemove, i] { QTimer::singleShot(0, holder, [onRemove, i] { onRemove(i); }); });
        chipRow->addWidget(remove);
        row->addWidget(chip);
    }
    return holder;
}

} // namespace PartnerFormParts

// The requirement is fixed when the predicate is made, but the form's error is read at every call.
// The pointer is a bare one, so the form must outlive the predicate.
std::function<bool()> PartnerFormParts::showsError(PartnerFormController *form, PartnerFormReqEnum requirement)
{
    return [form, requirement] { return form->formError() == requirement; };
}
