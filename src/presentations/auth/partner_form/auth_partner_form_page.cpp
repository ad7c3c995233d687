/*
 * Lays out the partner application page as a title bar over a PartnerPageBody. The bar holds the
 * heading at one end and the question with the login link at the other; the page keeps no answers
 * itself.
 */
#include "auth_partner_form_page.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/partner_form/partner_page_body.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

AuthPartnerFormPage::AuthPartnerFormPage(QWidget *parent) : QWidget(parent)
{
    const auto &colors = styles().colors();
    auto *layout = VDLayoutItems::tight(new QVBoxLayout(this));

    QHBoxLayout *bar = CatalogPageParts::rowOverDivider(
        layout, {AppSpacing::pagePadding, AppSpacing::cardPadding, AppSpacing::blockGap, AppSpacing::cardPadding},
        std::nullopt);
    auto *title = PlainLabel::make(Tr::constantPartnerApplication(), this);
    VDKitPalette::setPixelFont(title, AppTypeScale::heroTitle, QFont::DemiBold);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    bar->addWidget(title);
    // The stretch pushes the question and the link to the far end of the bar.
    bar->addStretch(1);
    auto *already = PlainLabel::make(Tr::constantAlreadyAPartner() + QStringLiteral("? "), this);
    VDKitPalette::setPixelSize(already, AppTypeScale::subtitle);
    bar->addWidget(already);
    m_login = AuthFields::link(this);
    m_login->setText(Tr::sidebarTileLogin());
    m_login->setFontSize(AppTypeScale::subtitle);
    // leavePage is called without an object, so the handler captures nothing and does not depend
    // on m_body, which is created further down.
    m_login->setOnPressed([] { PartnerPageBody::leavePage(); });
    bar->addWidget(m_login);

    m_body = new PartnerPageBody(this);
    // The stretch factor gives the body all the height the bar leaves.
    layout->addWidget(m_body, 1);
}
