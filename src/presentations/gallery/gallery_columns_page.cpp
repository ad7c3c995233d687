#include "presentations/gallery/gallery_columns_page.h"

#include "presentations/gallery/gallery_style.h"

GalleryColumnsPage::GalleryColumnsPage(int columnWidth, QWidget *parent) : QWidget(parent), m_columnWidth(columnWidth)
{
}

void GalleryColumnsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (rebuildsOnResize() && columnsNow() != m_columns)
        rebuild();
}

int GalleryColumnsPage::takeColumns()
{
    m_columns = columnsNow();
    return m_columns;
}

int GalleryColumnsPage::columnsNow() const
{
    return GalleryStyle::defaults().columnsFor(window()->width(), m_columnWidth);
}
