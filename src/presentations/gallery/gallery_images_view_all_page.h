#pragma once

#include "data/models/general/gallery_tab_type.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"

#include "presentations/gallery/gallery_columns_page.h"

#include <QPointer>

class FiltersController;
class MasonryGridView;

// Every image of one category section of an images tab, as it was when the page opened,
// narrowed by the page's filters (searched as the tab's home page does) and the view type;
// the back button and Escape return to the tab's home page.
class GalleryImagesViewAllPage final : public GalleryColumnsPage {
    Q_OBJECT
public:
    GalleryImagesViewAllPage(QWidget *pageFocusScope, QString title, GalleryTabType type,
                             QList<GalleryImageLocalModelV2> images, QWidget *parent = nullptr);
    ~GalleryImagesViewAllPage() override;

    static constexpr int placeholderMs = 300;

    enum class Shows { loading, noMatch, noViewType, grid };
    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] const QList<GalleryImageLocalModelV2> &shownImages() const { return m_shown; }
    [[nodiscard]] MasonryGridView *grid() const;
    // The no-result message of a view type.
    [[nodiscard]] static QString noViewTypeMessage(const QString &viewType);

private:
    void rebuild() override;
    // Only once the placeholders had their time.
    [[nodiscard]] bool rebuildsOnResize() const override { return m_ready; }
    void goBack();

    QPointer<QWidget> m_pageFocusScope;
    QString m_title;
    GalleryTabType m_type;
    QList<GalleryImageLocalModelV2> m_images;
    QList<GalleryImageLocalModelV2> m_shown;
    FiltersController *m_filters;
    Shows m_shows = Shows::loading;
    bool m_ready = false;
};
