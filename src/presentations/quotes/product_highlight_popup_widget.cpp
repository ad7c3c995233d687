/*
 * Builds a product card inside a scroll area and opens it in a modal dialog. The constructor lays
 * out the picture, the code with its close button, the description and the highlights; the card
 * knows nothing of the dialog and only emits closeRequested. The static show creates both, sizes
 * the card from the window around the context, and connects that signal to the dialog's reject.
 */
#include "product_highlight_popup_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "l10n/text_accessors.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/product_image_widget.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_highlights_view.h"
#include "widgets/shared/card_ground.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

ProductHighlightPopupWidget::ProductHighlightPopupWidget(const ProductLocalModelV2 &product, QWidget *parent)
    : QWidget(parent)
{
    CardGround::apply(this, QStringLiteral("productHighlightPopup"), QuoteToolStyle::defaults().popupRadius);
    const AppColors &colors = styles().colors();
    setMaximumWidth(QuoteToolStyle::defaults().popupMaxWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    outer->addWidget(m_scroll);
    auto *content = new QWidget(m_scroll);
    auto *column = new QVBoxLayout(content);
    const QuoteToolStyle &style = QuoteToolStyle::defaults();
    column->setContentsMargins(style.popupPadding, style.popupPadding, style.popupPadding, style.popupPadding);
    column->setSpacing(style.popupGap);

    auto *head = new QHBoxLayout;
    head->setSpacing(style.popupGap);
    // Both sides take popupImageHeight, so the picture's box is square.
    ProductImageParams image;
    image.width = QuoteToolStyle::defaults().popupImageHeight;
    image.height = QuoteToolStyle::defaults().popupImageHeight;
    image.fit = ProductImageFit::cover;
    head->addWidget(new ProductImageWidget(product, image, content), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *codeRow = new QHBoxLayout;
    auto *code = PlainLabel::make(product.partcode, content);
    code->setObjectName(QStringLiteral("highlightPopupCode"));
    VDKitPalette::setPixelFont(code, AppTypeScale::sectionTitle, QFont::Medium);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    code->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    codeRow->addWidget(code, 1);
    // The button's callback holds a guarded pointer rather than this, so a press that arrives
    // after the card is gone does nothing.
    QPointer<ProductHighlightPopupWidget> self(this);
    auto *close = new ProductActionIconButton(
        styles().icons().close.glyph(), colors.textColor, Tr::buttonTooltipCloseWithEsc(),
        [self] {
            if (self)
                Q_EMIT self->closeRequested();
        },
        22, content);
    close->setObjectName(QStringLiteral("highlightPopupClose"));
    codeRow->addWidget(close);
    texts->addLayout(codeRow);
    // A missing description and one of only spaces both end up empty here and show the dash.
    const QString description = product.onelineDescription.value_or(QString()).trimmed();
    auto *line = PlainLabel::make(description.isEmpty() ? QStringLiteral("\u2013") : description, content);
    line->setObjectName(QStringLiteral("highlightPopupDescription"));
    VDKitPalette::setPixelSize(line, AppTypeScale::bodyLarge);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
    texts->addWidget(line);
    texts->addStretch(1);
    head->addLayout(texts, 1);
    column->addLayout(head);
    column->addWidget(new ProductHighlightsView(product, m_scroll, content));
    column->addStretch(1);
    // Handed over last, once the content has its layout: a QScrollArea does not show a widget
    // whose layout is added after setWidget. The scroll area owns the content from here on.
    m_scroll->setWidget(content);
}

// This static name hides QWidget::show(), so a call without arguments does not compile through
// this type. Without a context there is no window to measure, and the card keeps only its maximum
// width.
void ProductHighlightPopupWidget::show(const ProductLocalModelV2 &product, QWidget *context)
{
    auto *popup = new ProductHighlightPopupWidget(product);
    auto *dialog = new ShellModalDialog(popup, context);
    if (QWidget *window = context ? context->window() : nullptr) {
        const QuoteToolStyle &style = QuoteToolStyle::defaults();
        // Three quarters of the window high, at least a height.
        const int width = std::min(QuoteToolStyle::defaults().popupMaxWidth, window->width() - style.popupWindowMargin);
        // The minimum wins in a low window. A window 1000 high gives 750, unless popupMinHeight is
        // larger; the width is the window's less the margin, capped at popupMaxWidth.
        const int height = std::max(style.popupMinHeight, window->height() * 3 / 4);
        popup->setFixedSize(width, height);
    }
    connect(popup, &ProductHighlightPopupWidget::closeRequested, dialog, &QDialog::reject);
    dialog->open();
}
