#pragma once

#include <QLayout>
#include <QList>

// Lays chips out in reading order from the start edge, wrapping onto further lines as the width
// requires; under a right-to-left language the lines start at the right edge. Fixed gaps between
// chips and between lines.
class PartnerFormChipsLayout final : public QLayout {
public:
    explicit PartnerFormChipsLayout(int gap, QWidget *parent = nullptr);
    ~PartnerFormChipsLayout() override;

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
    // Places the items inside `area` (when `place`) and returns the height they take.
    int flow(const QRect &area, bool place) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
};
