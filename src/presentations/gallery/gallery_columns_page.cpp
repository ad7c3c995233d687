/*
 * Decides on each resize whether the page needs another number of columns, and if so has the
 * subclass rebuild it.
 */
#include "presentations/gallery/gallery_columns_page.h"

#include "presentations/gallery/gallery_style.h"
#include "presentations/products/catalog_page_parts.h"

#include <QVBoxLayout>

GalleryColumnsPage::GalleryColumnsPage(int columnWidth, QWidget *parent)
    : QWidget(parent), m_body(new CatalogBody(this)), m_column(new QVBoxLayout(this)), m_columnWidth(columnWidth)
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_body, 1);
}

void GalleryColumnsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (rebuildsOnResize() && columnsNow() != m_columns)
        rebuild();
}

// The count is stored here, so a rebuild() that skips this call would be asked for again on the
// next resize.
int GalleryColumnsPage::takeColumns()
{
    m_columns = columnsNow();
    return m_columns;
}

int GalleryColumnsPage::columnsNow() const
{
    return GalleryStyle::defaults().columnsFor(window()->width(), m_columnWidth);
}
