#include "global_search_gallery_sections.h"

#include "global_search_navigation.h"

#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/gallery_controller.h"
#include "l10n/text_accessors.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int kVideoTileHeight = 115;
constexpr int kImageTileHeight = 120;

// Stands in for the gallery's own tiles: the item's name on a framed card of the tile's height.
QWidget *galleryStandInTile(const QString &text, int height, QWidget *parent)
{
    const AppColors &colors = styles().colors();
    auto *tile = new QLabel(text, parent);
    tile->setObjectName(QStringLiteral("searchGalleryTile"));
    tile->setFixedHeight(height);
    tile->setWordWrap(true);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFont(AppFonts::uiPixelFont(AppTypeScale::note, 500));
    tile->setMargin(AppSpacing::gap);
    tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    tile->setStyleSheet(QStringLiteral("#searchGalleryTile { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; }")
                            .arg(AppColors::toCss(colors.textColor), AppColors::toCss(AppColors::withOpacity(colors.accentColor, 0.05)),
                                 AppColors::toCss(colors.themeDividerColor)));
    return tile;
}

QString galleryCountedSubtitle(const QString &kind, int count)
{
    return kind + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

FiltersController &galleryFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::gallery));
}

} // namespace

GalleryVideoTabDataWidget::GalleryVideoTabDataWidget(QWidget *parent) : GlobalSearchResultSection(parent)
{
    setObjectName(QStringLiteral("searchSection_galleryVideos"));
}

void GalleryVideoTabDataWidget::search(const QString &query)
{
    m_query = query.trimmed();
    GlobalSearchIndex &index = GlobalSearchIndex::instance();
    const QList<qsizetype> hits = index.videoHits(GlobalSearchIndex::fold(m_query));
    if (hits.isEmpty()) {
        showNothing();
        return;
    }
    const int count = int(hits.size());
    showResult(Tr::sidebarTileGallery(), galleryCountedSubtitle(Tr::constantVideos(), count), count, limit,
               [this] {
                   FiltersController &filters = galleryFilters();
                   filters.fromGlobalSearch = true;
                   filters.setSearchText(m_query);
                   GalleryController::instance().setTabIndex(galleryTabIndex);
                   GlobalSearchNavigation::closeSearch(this);
                   GlobalSearchNavigation::goToPage(SideBarEnum::gallery);
                   QTimer::singleShot(GlobalSearchNavigation::waits().fromGlobalSearchMark, qApp,
                                      [] { galleryFilters().fromGlobalSearch = false; });
               },
               [hits](int i, QWidget *parent) {
                   const GalleryVideoLocalModelV2 video = GlobalSearchIndex::instance().video(hits.at(i));
                   return galleryStandInTile(video.title.value_or(QString()), kVideoTileHeight, parent);
               },
               3);
}

GalleryImageTabDataWidget::GalleryImageTabDataWidget(GlobalSearchImageList list, QWidget *parent)
    : GlobalSearchResultSection(parent), m_list(list)
{
    setObjectName(QStringLiteral("searchSection_galleryImages%1").arg(galleryTabIndexOf(list)));
}

QString GalleryImageTabDataWidget::titleOf(GlobalSearchImageList list)
{
    // The gallery's own names of its kinds, the same in every language.
    switch (list) {
    case GlobalSearchImageList::ppt:
        return QStringLiteral("PPT");
    case GlobalSearchImageList::realImages:
        return QStringLiteral("Real Images");
    case GlobalSearchImageList::eCommerce:
        return QStringLiteral("eCommerce");
    case GlobalSearchImageList::whatsApp:
        return QStringLiteral("WhatsApp");
    case GlobalSearchImageList::socialMedia:
        return QStringLiteral("Social Media");
    case GlobalSearchImageList::emailer:
        break;
    }
    return QStringLiteral("Emailer");
}

int GalleryImageTabDataWidget::galleryTabIndexOf(GlobalSearchImageList list)
{
    return int(list) + 2;
}

void GalleryImageTabDataWidget::search(const QString &query)
{
    m_query = query.trimmed();
    GlobalSearchIndex &index = GlobalSearchIndex::instance();
    const QList<qsizetype> hits = index.imageHits(m_list, GlobalSearchIndex::fold(m_query));
    if (hits.isEmpty()) {
        showNothing();
        return;
    }
    const int count = int(hits.size());
    showResult(Tr::sidebarTileGallery(), galleryCountedSubtitle(titleOf(m_list), count), count, limit,
               [this] {
                   GlobalSearchNavigation::closeSearch(this);
                   GlobalSearchNavigation::goToPage(SideBarEnum::gallery);
                   QTimer::singleShot(0, qApp, [query = m_query, tab = galleryTabIndexOf(m_list)] {
                       galleryFilters().setSearchText(query);
                       GalleryController::instance().setTabIndex(tab);
                   });
               },
               [this, hits](int i, QWidget *parent) {
                   const GalleryImageLocalModelV2 &image = GlobalSearchIndex::instance().images(m_list).at(hits.at(i));
                   const QString name = image.partCode.value_or(image.fileTitle.value_or(image.series.value_or(QString())));
                   return galleryStandInTile(name, kImageTileHeight, parent);
               },
               4);
}

QList<GlobalSearchResultSection *> makeGallerySections(QWidget *parent)
{
    QList<GlobalSearchResultSection *> sections{new GalleryVideoTabDataWidget(parent)};
    for (GlobalSearchImageList list : {GlobalSearchImageList::ppt, GlobalSearchImageList::realImages,
                                       GlobalSearchImageList::eCommerce, GlobalSearchImageList::whatsApp,
                                       GlobalSearchImageList::socialMedia, GlobalSearchImageList::emailer})
        sections.append(new GalleryImageTabDataWidget(list, parent));
    return sections;
}
