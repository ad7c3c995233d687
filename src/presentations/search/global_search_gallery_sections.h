#pragma once

#include "global_search_result_section.h"

#include "controllers/global_search/global_search_index.h"
#include "data/models/general/gallery_tab_type.h"

#include <QList>

// The gallery's videos in the app-wide search: by title or description, six shown in three
// columns; "Show more" opens the gallery's videos tab with the query.
class GalleryVideoTabDataWidget final : public GlobalSearchResultSection {
    Q_OBJECT
public:
    // dialogWidth: the width the results are laid out in (the columns share it).
    explicit GalleryVideoTabDataWidget(qreal dialogWidth, QWidget *parent = nullptr);
    void search(const QString &query) override;

    static constexpr int limit = 6;
    static constexpr int columns = 3;
    static constexpr int galleryTabIndex = 1;

private:
    qreal m_dialogWidth;
    QString m_query;
};

// One kind of gallery images in the app-wide search: by part code, series, filter type or
// category, eight shown in four columns; "Show more" opens the kind's gallery tab with the query.
class GalleryImageTabDataWidget final : public GlobalSearchResultSection {
    Q_OBJECT
public:
    GalleryImageTabDataWidget(GlobalSearchImageList list, qreal dialogWidth, QWidget *parent = nullptr);
    void search(const QString &query) override;

    [[nodiscard]] GlobalSearchImageList list() const { return m_list; }
    [[nodiscard]] static GalleryTabType tabTypeOf(GlobalSearchImageList list);
    // The kind's title ("PPT", "Real Images", …) and its gallery tab (2 to 7).
    [[nodiscard]] static QString titleOf(GlobalSearchImageList list);
    [[nodiscard]] static int galleryTabIndexOf(GlobalSearchImageList list);

    static constexpr int limit = 8;
    static constexpr int columns = 4;

private:
    GlobalSearchImageList m_list;
    qreal m_dialogWidth;
    QString m_query;
};

// The seven gallery areas in their order: the videos, then the six image kinds.
[[nodiscard]] QList<GlobalSearchResultSection *> makeGallerySections(qreal dialogWidth, QWidget *parent);
