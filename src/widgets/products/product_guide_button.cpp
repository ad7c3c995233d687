/*
 * Turns a document kind into a working button. A lookup picks the icon, tooltip, opener and the
 * two names for the launch; the constructor applies the look at once and hands the opener and
 * names to the click handler. A click then launches that opener detached, with the model id and
 * part code from the button's own product copy.
 */
#include "product_guide_button.h"

#include "constants/app_styles.h"
#include "core/detached_task.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/products/guides_navigation_function.h"

namespace {

using OpenDocument = QCoro::Task<void> (*)(QWidget *context, QString modelId, QString partcode);

// What each kind shows and opens, and the names its failures are reported under.
struct GuideButtonKind {
    // Refers into the style's icon set instead of holding a copy, so it must not outlive that set.
    const AppIcon &icon;
    QString tooltip;
    OpenDocument open;
    QString library;
    QString task;
};

GuideButtonKind guideButtonKind(ProductGuideButton::Kind kind)
{
    const AppIcons &icons = styles().icons();
    switch (kind) {
    case ProductGuideButton::Kind::cliGuide:
        return {icons.guide, Tr::buttonCLIGuide(), &onTapCLIGuide, QStringLiteral("product_cli_guide_button"),
                QStringLiteral("onTapCLIGuide")};
    case ProductGuideButton::Kind::guiGuide:
        return {icons.guide, Tr::buttonGUIGuide(), &onTapGUIGuide, QStringLiteral("product_gui_guide_button"),
                QStringLiteral("onTapGUIGuide")};
    case ProductGuideButton::Kind::datasheet: break;
    }
    // Datasheet leaves the switch and lands here, as would a kind without a case of its own.
    return {icons.document, Tr::buttonDatasheet(), &onTapDatasheet, QStringLiteral("product_datasheet_button"),
            QStringLiteral("onTapDatasheet")};
}

} // namespace

ProductGuideButton::ProductGuideButton(Kind kind, ProductLocalModelV2 product, QWidget *parent)
    : QToolButton(parent), m_kind(kind), m_product(std::move(product))
{
    const GuideButtonKind look = guideButtonKind(kind);
    setIcon(look.icon.icon(iconSize, styles().colors().mutedTextColor));
    setIconSize(QSize(iconSize, iconSize));
    setToolTip(PlainLabel::toolTip(look.tooltip));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // The lambda copies the opener and names because look ends with the constructor.
    connect(this, &QToolButton::clicked, this, [this, open = look.open, library = look.library, task = look.task] {
        launchDetached(open(this, m_product.modelId, m_product.partcode), library, task);
    });
}
