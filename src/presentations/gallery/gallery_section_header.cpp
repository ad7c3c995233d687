/*
 * Builds the title row over a gallery section and the view-all button in it, which can also be
 * made on its own. Colours, font and arrow are read once while building, so a later change of
 * theme or layout direction does not reach a header that already exists.
 */
#include "gallery_section_header.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "presentations/gallery/gallery_style.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/products/product_tile_style.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>

VDTertiaryTextButton *makeGalleryViewAllButton(std::function<void()> onPressed, QWidget *parent)
{
    auto *button = new VDTertiaryTextButton(Tr::buttonViewAll(), parent);
    button->setObjectName(QStringLiteral("galleryViewAll"));
    button->setColor(styles().colors().accentColor);
    // The arrow starts as a child of the button's parent and is then handed to the button as its
    // trailing widget.
    auto *arrow = PlainLabel::make(parent);
    // The arrow points the way the text reads.
    const AppIcon &icon = QGuiApplication::layoutDirection() == Qt::RightToLeft ? styles().icons().arrowLeft
                                                                                : styles().icons().arrowRight;
    arrow->setPixmap(icon.pixmap(16, styles().colors().accentColor));
    button->setTrailing(arrow);
    // The callback is moved in, so the button is the one that keeps it and whatever it captured.
    button->setOnPressed(std::move(onPressed));
    return button;
}

GallerySectionHeader::GallerySectionHeader(const QString &title, std::function<void()> onViewAll, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GallerySectionHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(GalleryStyle::defaults().sectionHeaderPadding);
    m_title = PlainLabel::make(title, this);
    m_title->setObjectName(QStringLiteral("gallerySectionTitle"));
    m_title->setFont(ProductTileStyle::tileFont(20, 600));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    row->addWidget(m_title);
    // The stretch takes the spare width and pushes the button to the far end of the row; without
    // it the two widgets would share that width.
    row->addStretch(1);
    m_viewAll = makeGalleryViewAllButton(std::move(onViewAll), this);
    row->addWidget(m_viewAll);
}

QString GallerySectionHeader::title() const
{
    // The label is the one place the title is kept, so this returns what is on screen.
    return m_title->text();
}
