#pragma once

#include <QWidget>

class CatalogBody;
class QVBoxLayout;

// A gallery page laid out in columns of `columnWidth` across the window: it is rebuilt when a
// resize brings another number of columns, and tells when it has shown another body. The body
// fills the page's column, under whatever the page puts above it.
class GalleryColumnsPage : public QWidget {
    Q_OBJECT
public:
    GalleryColumnsPage(int columnWidth, QWidget *parent);

Q_SIGNALS:
    void bodyChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

    // Lays the page out again for the columns `takeColumns()` gives.
    virtual void rebuild() = 0;
    // Whether a resize may rebuild the page yet.
    [[nodiscard]] virtual bool rebuildsOnResize() const { return true; }
    // The columns the window's width gives now, kept as the page's.
    int takeColumns();

    int m_columns = 0;
    CatalogBody *m_body;
    QVBoxLayout *m_column;

private:
    [[nodiscard]] int columnsNow() const;

    int m_columnWidth;
};
