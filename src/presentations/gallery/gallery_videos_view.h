#pragma once

#include "data/models/local/gallery/gallery_video_local_model_v2.h"

#include "presentations/gallery/gallery_columns_page.h"

#include <QList>

class FiltersController;
class MasonryGridView;

// The gallery's Videos tab: the videos matching the page's search text and pinned products as a
// grid of video tiles; placeholders while a synchronisation fills an empty list, else "No
// Videos Available" (with the pinned part codes when they found nothing).
class GalleryVideosView final : public GalleryColumnsPage {
    Q_OBJECT
public:
    explicit GalleryVideosView(QWidget *parent = nullptr);

    enum class Shows { loading, empty, noMatch, grid };
    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] MasonryGridView *grid() const;
    [[nodiscard]] const QList<GalleryVideoLocalModelV2> &shownVideos() const { return m_videos; }

    // The words a page's filters search the titles for: the search text (trimmed, lower case,
    // without accents), then the pinned part codes.
    [[nodiscard]] static QStringList wordsOf(const FiltersController &filters);

private:
    void rebuild() override;

    FiltersController *m_filters;
    QList<GalleryVideoLocalModelV2> m_videos;
    Shows m_shows = Shows::loading;
};
