/*
 * Builds the title bar of an editor form from left to right: title, document number, date column,
 * then save and close. titleBarRow installs the layout on the bar, and the two add functions
 * append to the row they are given, so the order of calls is the order on screen; numberField
 * returns its field for the caller to place. Labels and buttons needed later are handed back
 * through pointer-to-pointer parameters, which are written without a check and must not be null.
 */
#include "order_matrix_editor_form_parts.h"

#include "widgets/base/plain_label.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "constants/app_type_scale.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace OrderMatrixEditorFormParts {

QHBoxLayout *titleBarRow(QWidget *bar, const QString &title, QLabel **titleLabel, const OrderMatrixEditorStyle &style)
{
    bar->setFixedHeight(style.titleBarHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(style.titleInset, 0, style.titleInset, 0);
    auto *label = PlainLabel::make(title, bar);
    label->setFont(VDKitPalette::font(AppTypeScale::pageTitle, 500, 0.5));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    row->addWidget(label);
    row->addSpacing(style.titleGap);
    *titleLabel = label;
    return row;
}

textfields::VDTextField *numberField(VDTextController *controller, const QString &label,
                                     std::function<QString()> emptyMessage, QWidget *bar,
                                     const OrderMatrixEditorStyle &style)
{
    auto *field = new textfields::VDTextField(1, bar);
    field->setController(controller);
    field->setLabelText(label);
    field->setHintText(label);
    field->setFixedWidth(style.numberWidth);
    // Returning nullopt accepts the text. The message is produced anew for each refusal instead of
    // being stored as a string, so emptyMessage has to hold a callable: invoking an empty
    // std::function throws.
    field->setValidator([emptyMessage = std::move(emptyMessage)](const QString &trimmed) -> std::optional<QString> {
        if (trimmed.isEmpty())
            return emptyMessage();
        return std::nullopt;
    });
    return field;
}

void addDateColumn(QHBoxLayout *row, const QString &caption, QWidget *bar, QLabel **captionLabel, QLabel **dateLabel,
                   const OrderMatrixEditorStyle &style)
{
    auto *dateColumn = new QVBoxLayout;
    auto *captionText = PlainLabel::make(caption, bar);
    captionText->setFont(VDKitPalette::font(AppTypeScale::iconCaption, 400, 1));
    captionText->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    auto *dateText = PlainLabel::make(bar);
    dateText->setFont(VDKitPalette::font(AppTypeScale::note, 500));
    dateColumn->addWidget(captionText);
    dateColumn->addWidget(dateText);
    row->addSpacing(style.dateGap);
    row->addLayout(dateColumn);
    // The stretch takes the row's spare width, which pushes whatever is appended afterwards to the
    // right edge. The date column therefore has to be added before the save and close buttons.
    row->addStretch();
    *captionLabel = captionText;
    *dateLabel = dateText;
}

void addSaveAndClose(QHBoxLayout *row, VDPrimaryTextButton *save, QWidget *bar, std::function<void()> onClose,
                     QToolButton **closeButton, const OrderMatrixEditorStyle &style)
{
    save->setStyle(VDPrimaryTextButtonStyle::success());
    row->addWidget(save);
    row->addSpacing(style.closeGap);
    QToolButton *close =
        iconButton(styles().icons().close, style.closeIcon, OrderMatrixPOEditorTexts::closeTooltip(), bar);
    // With the bar as context, the connection ends when the bar is destroyed. An empty onClose is
    // allowed and makes the click do nothing.
    QObject::connect(close, &QToolButton::clicked, bar, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    row->addWidget(close);
    *closeButton = close;
}

} // namespace OrderMatrixEditorFormParts
