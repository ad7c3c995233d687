/*
 * Builds a fixed-height strip that mirrors the text of a bulk editor and acts on it. The editor's
 * textChanged signal drives recount(), which rewrites the count label and shows or hides the clear
 * button, so edits from the keyboard and from code reach the strip by the same path. Of the two
 * buttons, one opens the bulk addition dialog and the other empties the editor, then moves the
 * focus target to it.
 */
#include "bulk_text_field_toolbar_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "functions/quote_tool/quote_bulk_addition.h"
#include "l10n/text_accessors.h"
#include "presentations/quotes/bulk_products_text_field_widget.h"
#include "presentations/quotes/bulk_text_field_filters_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

// The editor is kept as a plain pointer and read by recount() before the constructor ends, so it
// must be non-null and fully built.
BulkTextFieldToolbarWidget::BulkTextFieldToolbarWidget(BulkProductsTextFieldWidget *editor, QWidget *parent)
    : QWidget(parent), m_editor(editor)
{
    const QuoteToolStyle &style = QuoteToolStyle::defaults();
    setFixedHeight(style.toolbarHeight);
    const AppColors &colors = styles().colors();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(style.toolbarPadding);
    row->setSpacing(0);
    m_count = PlainLabel::make(this);
    m_count->setObjectName(QStringLiteral("bulkLineCount"));
    VDKitPalette::setPixelSize(m_count, AppTypeScale::bodyLarge);
    m_count->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.75))));
    row->addWidget(m_count);
    row->addSpacing(style.toolbarCountGap);
    row->addStretch(1);
    // Both callbacks hold a guarded pointer, so a press delivered after the strip is gone does
    // nothing.
    QPointer<BulkTextFieldToolbarWidget> self(this);
    m_bulkAddition = new ProductActionIconButton(
        styles().icons().filter.glyph(), colors.mutedTextColor, Tr::constantBulkAddition(),
        [self] {
            if (self)
                BulkTextFieldFiltersWidget::open(self);
        },
        18, this);
    m_bulkAddition->setObjectName(QStringLiteral("bulkAdditionButton"));
    row->addWidget(m_bulkAddition);
    m_clear = new ProductActionIconButton(
        styles().icons().deleteIcon.glyph(), colors.errorColor, Tr::buttonClear(),
        [self] {
            if (!self)
                return;
            self->m_editor->editor()->clear();
            QuoteToolController::instance().setFocusTarget(QTFocusNodesEnum::productsEditorFocusNode);
        },
        20, this);
    m_clear->setObjectName(QStringLiteral("bulkClearButton"));
    row->addWidget(m_clear);
    connect(editor->editor(), &QPlainTextEdit::textChanged, this, &BulkTextFieldToolbarWidget::recount);
    // The signal reports later edits only; this call covers the text already present.
    recount();
}

QString BulkTextFieldToolbarWidget::countText() const
{
    return m_count->text();
}

void BulkTextFieldToolbarWidget::recount()
{
    const QString text = m_editor->text();
    const int count = QuoteBulkAddition::lineCount(text);
    const QString word = count == 1 ? Tr::constantLine() : Tr::constantLines();
    // A count of 3 gives "3 " and the plural word, 1 the singular, and 0 an empty label. The clear
    // button follows the text instead, so it stays available when a non-empty text counts as 0
    // lines.
    m_count->setText(count >= 1 ? QString::number(count) + QLatin1Char(' ') + word : QString());
    m_clear->setVisible(!text.isEmpty());
}
