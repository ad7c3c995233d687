#pragma once

#include "data/models/general/gallery_tab_type.h"

#include <QList>
#include <QWidget>

class GallerySectionHeader;
class QScrollArea;
class QVBoxLayout;

// The gallery's Home tab: the first row of each content kind (videos, then the six image
// kinds), each under a header with its count and a "View All" that selects its tab. It shows
// the lists without the page's filters, but with the favourites switch as the tabs apply it; an
// empty kind shows placeholders while a synchronisation may still bring items, then its empty
// state.
class GalleryHomeView final : public QWidget {
    Q_OBJECT
public:
    explicit GalleryHomeView(QWidget *parent = nullptr);

    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] QList<GallerySectionHeader *> headers() const;
    // The tiles a section shows (video tiles or image tiles), placeholders not counted.
    [[nodiscard]] int tileCount(int section) const;
    // A header's text for a section of `count` entries.
    [[nodiscard]] static QString headerText(const QString &title, int count);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *imageSection(const QString &title, int tabIndex, GalleryTabType type, QWidget *parent);
    QWidget *videoSection(QWidget *parent);
    static QWidget *emptyState(const QString &message, QWidget *parent);

    QScrollArea *m_scroll = nullptr;
    QList<QWidget *> m_sections;
    int m_columns = 0;
};
