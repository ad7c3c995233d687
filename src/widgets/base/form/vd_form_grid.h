#pragma once

#include "widgets/base/form/vd_form_field.h"
#include "widgets/base/form/vd_form_style.h"

#include <QString>
#include <QWidget>

#include <optional>

class AppTabBarWidget;
class QGridLayout;
class QLabel;
class QScrollArea;
class VDTabController;
class QVBoxLayout;

// The body of a form: sections, each a heading over a grid of labelled fields whose column
// count follows the width (one column per the style's column width, at least one) or is the
// section's own, the columns in the shares of the first row's fields.
class VDFormGrid final : public QWidget {
    Q_OBJECT
public:
    explicit VDFormGrid(QWidget *parent = nullptr, const VDFormStyle &style = VDFormStyle::defaults());
    ~VDFormGrid() override;

    // A section under that title (none for an empty one); `columns` fixes its column count (none:
    // the columns the width takes); `spare` is the share of its one row left empty at the end.
    void addSection(const QString &title, std::optional<int> columns = std::nullopt, int spare = 0);
    // A labelled field in the current section; `wide` spans every column; `stretch` is its
    // column's share of the width when it is in the section's first row. Returns its cell.
    QWidget *addField(const QString &label, QWidget *field, bool wide = false, int stretch = 1);
    // The same, placed as its style says: spanning, by its share, narrow, or with the field
    // before it when that one is paired.
    QWidget *addField(const QString &label, QWidget *field, const VDFormFieldStyle &style);
    // A tab bar of the sections' titles; a tab scrolls its section into view in `scroll` (the
    // style's scroll time, its top at a tenth of the view). Scrolling by hand leaves the tab as it is.
    [[nodiscard]] AppTabBarWidget *makeTabBar(QScrollArea *scroll, QWidget *parent);
    // Scrolls the section of that index into view.
    void showSection(QScrollArea *scroll, int index);
    [[nodiscard]] int sectionCount() const { return int(m_sections.size()); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Cell {
        QWidget *cell;
        bool wide;
        int stretch;
        bool narrow;
    };
    struct Section {
        QLabel *heading;
        QGridLayout *grid;
        QList<Cell> cells;
        std::optional<int> columns;
        // The share of the row left empty at its end; such a section holds one row.
        int spare = 0;
        // The last cell holds a paired field: the next field joins it.
        bool pairOpen = false;
    };
    [[nodiscard]] QWidget *makeCell(const QString &label, QWidget *field);
    [[nodiscard]] int rowGap() const;
    void layOut(Section &section, int columns);
    void relayout();
    void updateSpares();

    VDFormStyle m_style;
    QVBoxLayout *m_column = nullptr;
    QList<Section> m_sections;
    int m_columns = 0;
};
