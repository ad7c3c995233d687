#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right, wrapping onto further rows as the width requires, each row
// centred (or, with Qt::AlignLeading, starting at the start edge: the right one under a
// right-to-left language); fixed gaps within and between rows.
class CenteredFlowLayout final : public QLayout {
public:
    CenteredFlowLayout(int spacingInRow, int spacingBetweenRows, QWidget *parent = nullptr);
    ~CenteredFlowLayout() override;

    void setRowAlignment(Qt::Alignment alignment) { m_rowAlignment = alignment; }

    void addItem(QLayoutItem *item) override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_inRow;
    int m_betweenRows;
    Qt::Alignment m_rowAlignment = Qt::AlignHCenter;
};
