#pragma once

#include "data/models/general/gallery_tab_type.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"
#include "presentations/gallery/gallery_columns_page.h"

#include <QList>
#include <QMap>
#include <QPointer>

class FiltersController;
class GalleryImagesTabController;
class QScrollArea;

// One section of an images tab: a category index (-1 for "Others"), its name and its images.
struct GalleryImagesCategoryBasedModel {
    int index = -1;
    QString name;
    QList<GalleryImageLocalModelV2> images;
    bool operator==(const GalleryImagesCategoryBasedModel &) const = default;
};

// An images tab's home page: one section per catalog category that has images after the page's
// filters and the favourites switch ("Others" last), each with a pinned header, two rows of
// tiles and "View All"; placeholders while the grouping runs or a synchronisation fills an
// empty tab; an empty panel with the reload tip otherwise.
class GalleryImagesTabHomePage final : public GalleryColumnsPage {
    Q_OBJECT
public:
    explicit GalleryImagesTabHomePage(GalleryTabType tab, QWidget *parent = nullptr);

    enum class Shows { loading, empty, noMatch, sections };
    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] const QList<GalleryImagesCategoryBasedModel> &sections() const { return m_sections; }
    // The header held at the list's top while a section scrolls under it (none at the top).
    [[nodiscard]] QWidget *pinnedHeader() const
    {
        return m_pinned && m_pinned->isVisible() ? m_pinned.data() : nullptr;
    }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] QList<QWidget *> sectionWidgets() const { return m_sectionWidgets; }
    // The view type the page filter chooses for this tab ("all" on tabs without view types).
    [[nodiscard]] QString viewType() const;
    // The images of a section that the view type keeps.
    [[nodiscard]] static QList<GalleryImageLocalModelV2> ofViewType(const QList<GalleryImageLocalModelV2> &images,
                                                                    const QString &viewType);
    // The category titles of the catalog tree by index.
    [[nodiscard]] static QStringList categoryTitles();
    // Pushes the view-all page of a section.
    void viewAll(const GalleryImagesCategoryBasedModel &section);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild() override;
    // The parts rebuild shows: the empty tab with its reload tip; the sections with images of
    // the view type, the others last; the scrolled sections.
    [[nodiscard]] QWidget *emptyView(bool favouritesOnly);
    [[nodiscard]] QList<GalleryImagesCategoryBasedModel>
    visibleSections(const QMap<int, QList<GalleryImageLocalModelV2>> &shown) const;
    void showSections();
    QWidget *sectionWidget(const GalleryImagesCategoryBasedModel &section, QWidget *parent);
    QWidget *loader();
    void updatePinnedHeader();

    GalleryTabType m_tab;
    FiltersController *m_filters;
    GalleryImagesTabController *m_controller;
    QStringList m_titles;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_pinned;
    int m_pinnedIndex = -1;
    QList<QWidget *> m_sectionWidgets;
    QList<GalleryImagesCategoryBasedModel> m_sections;
    Shows m_shows = Shows::loading;
};
