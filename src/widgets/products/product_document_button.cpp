/*
 * Creates and paints the document buttons of a product and predicts the height they need in a
 * tile. documentKindsOf() decides which buttons exist and in what order, for both buttonsFor() and
 * tileRowsHeight(), so the reserved height matches the buttons built. Likewise
 * documentButtonWidth() serves both the real size and the prediction. A click starts the opener
 * for the button's kind as a detached task.
 */
#include "product_document_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "core/detached_task.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "l10n/text_accessors.h"
#include "widgets/products/guides_navigation_function.h"
#include "widgets/products/product_tile_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

namespace {
constexpr int kDocumentIconSize = 22;
constexpr int kDocumentLabelSize = AppTypeScale::bodyLarge;
constexpr int kDocumentPaddingX = 14;
constexpr int kDocumentIconGap = 8;

QString documentGlyph(ProductDocumentButton::Kind kind)
{
    const AppIcons &icons = styles().icons();
    return kind == ProductDocumentButton::Kind::datasheet ? icons.document.glyph() : icons.guide.glyph();
}

int documentButtonWidth(ProductDocumentButton::Form form, const QString &label)
{
    // The compact form holds the icon only: 22 + 2 * 14 = 50. The other forms add the gap and the
    // caption, so a caption 80 wide gives 28 + 22 + 8 + 80 = 138.
    if (form == ProductDocumentButton::Form::compactRow)
        return kDocumentIconSize + 2 * kDocumentPaddingX;
    // Must be the font paintContent() draws the caption with, or the text would not fit the
    // measured width.
    const QFontMetrics metrics(ProductTileStyle::tileFont(kDocumentLabelSize));
    return 2 * kDocumentPaddingX + kDocumentIconSize + kDocumentIconGap + metrics.horizontalAdvance(label);
}

QString documentLabel(ProductDocumentButton::Kind kind)
{
    switch (kind) {
    case ProductDocumentButton::Kind::datasheet: return Tr::buttonDatasheet();
    case ProductDocumentButton::Kind::cliGuide: return Tr::buttonCLIGuide();
    case ProductDocumentButton::Kind::guiGuide: return Tr::buttonGUIGuide();
    }
    // Reached only by a value outside the enum.
    return {};
}

QList<ProductDocumentButton::Kind> documentKindsOf(const ProductLocalModelV2 &product)
{
    QList<ProductDocumentButton::Kind> kinds;
    if (product.hasDatasheet)
        kinds.append(ProductDocumentButton::Kind::datasheet);
    if (product.hasCLI)
        kinds.append(ProductDocumentButton::Kind::cliGuide);
    if (product.hasGUI)
        kinds.append(ProductDocumentButton::Kind::guiGuide);
    return kinds;
}
} // namespace

ProductDocumentButton::ProductDocumentButton(Kind kind, Form form, QWidget *parent)
    : VDButtonBase(parent), m_kind(kind), m_form(form)
{
    // A radius of half the height makes the ends full half circles.
    setCorners(VDButtonCorners::All, buttonHeight / 2.0);
    // The button can be reached with the Tab key, but a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    if (form == Form::compactRow)
        setToolTip(PlainLabel::toolTip(label()));
    // Depends on the kind and form already being stored. The size is fixed here and not measured
    // again by this class.
    setFixedSize(sizeHint());
}

QString ProductDocumentButton::label() const
{
    return documentLabel(m_kind);
}

QSize ProductDocumentButton::sizeHint() const
{
    return {documentButtonWidth(m_form, label()), buttonHeight};
}

QList<ProductDocumentButton *> ProductDocumentButton::buttonsFor(const ProductLocalModelV2 &product, Form form,
                                                                 QWidget *parent)
{
    QList<ProductDocumentButton *> buttons;
    // The click handler holds copies of both strings because `product` is only a reference and may
    // be gone by the time of a click.
    const QString modelId = product.modelId;
    const QString partcode = product.partcode;
    for (const Kind kind : documentKindsOf(product)) {
        auto *button = new ProductDocumentButton(kind, form, parent);
        QPointer<ProductDocumentButton> guard(button);
        // The button is also the connection's receiver, so the handler is dropped together with
        // it.
        connect(button, &QAbstractButton::clicked, button, [guard, kind, modelId, partcode] {
            QWidget *context = guard.data();
            switch (kind) {
            case Kind::datasheet:
                launchDetached(onTapDatasheet(context, modelId, partcode), QStringLiteral("documents"),
                               QStringLiteral("onTapDatasheet"));
                break;
            case Kind::cliGuide:
                launchDetached(onTapCLIGuide(context, modelId, partcode), QStringLiteral("documents"),
                               QStringLiteral("onTapCLIGuide"));
                break;
            case Kind::guiGuide:
                launchDetached(onTapGUIGuide(context, modelId, partcode), QStringLiteral("documents"),
                               QStringLiteral("onTapGUIGuide"));
                break;
            }
        });
        buttons.append(button);
    }
    return buttons;
}

int ProductDocumentButton::tileRowsHeight(const ProductLocalModelV2 &product, int width)
{
    const QList<Kind> kinds = documentKindsOf(product);
    if (kinds.isEmpty())
        return 0;
    // Simulates the wrapping row by row. Widths of 130, 120 and 140 in 300: the first two end at
    // 130 + 14 + 120 = 264, the third would reach 278 + 140 = 418 and opens a second row, giving 2
    // * 40 + 14 = 94.
    int rows = 1;
    int x = 0;
    for (const Kind kind : kinds) {
        const int w = documentButtonWidth(Form::tile, documentLabel(kind));
        // The test for x > 0 lets a button wider than the tile stay on its own row instead of
        // leaving an empty row before it.
        if (x > 0 && x + w > width) {
            ++rows;
            x = 0;
        }
        x += w + spacing;
    }
    return rows * buttonHeight + (rows - 1) * spacing;
}

VDButtonLook ProductDocumentButton::resolveLook(const VDButtonState &state) const
{
    const AppColors &colors = styles().colors();
    VDButtonLook look;
    const bool active = state.hovered || state.pressed || state.focused;
    look.background = Qt::transparent;
    look.border = active ? colors.accentColor : colors.mutedTextColor;
    look.borderWidth = 1;
    look.foreground = colors.mutedTextColor;
    look.icon = colors.mutedTextColor;
    // Only the tile form gets a solid fill. Keyboard focus alone fills it too but leaves icon and
    // caption muted; the other forms get a faint tint.
    if (m_form == Form::tile && active) {
        look.background = colors.accentColor;
        if (state.hovered || state.pressed) {
            look.foreground = colors.backgroundColor;
            look.icon = colors.backgroundColor;
        }
    } else if (active) {
        look.tint = AppColors::withOpacity(colors.accentColor, 0.08);
    }
    return look;
}

void ProductDocumentButton::paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look)
{
    painter.save();
    const QRect inner = rect.adjusted(kDocumentPaddingX, 0, -kDocumentPaddingX, 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRect iconRect(inner.left(), inner.top(), kDocumentIconSize, inner.height());
    if (rtl)
        iconRect.moveRight(inner.right());
    painter.setFont(AppFonts::iconFont(kDocumentIconSize));
    painter.setPen(look.icon);
    painter.drawText(iconRect, Qt::AlignCenter, documentGlyph(m_kind));
    if (m_form != Form::compactRow) {
        QRect textRect = inner;
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1: an icon at 14
        // and 22 wide ends at 35, and the caption starts at 44. In right-to-left layouts the icon
        // sits at the right end and the caption ends before it.
        if (rtl)
            textRect.setRight(iconRect.left() - kDocumentIconGap);
        else
            textRect.setLeft(iconRect.right() + 1 + kDocumentIconGap);
        painter.setFont(ProductTileStyle::tileFont(kDocumentLabelSize));
        painter.setPen(look.foreground);
        painter.drawText(textRect, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), label());
    }
    painter.restore();
}
