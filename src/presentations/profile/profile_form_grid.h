#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

// The body of the profile forms: sections, each a heading over a grid of labelled fields
// whose column count follows the width (one column per 560, at least one).
class ProfileFormGrid final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileFormGrid(QWidget *parent = nullptr);
    ~ProfileFormGrid() override;

    void addSection(const QString &title);
    // A labelled field in the current section; `wide` spans every column.
    void addField(const QString &label, QWidget *field, bool wide = false);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Cell {
        QWidget *cell;
        bool wide;
    };
    struct Section {
        QGridLayout *grid;
        QList<Cell> cells;
    };
    void relayout();

    QVBoxLayout *m_column = nullptr;
    QList<Section> m_sections;
    int m_columns = 0;
};
