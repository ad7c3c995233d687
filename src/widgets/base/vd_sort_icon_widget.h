#pragma once

#include "vd_sort_direction.h"

#include <QWidget>

#include <optional>

// The sort-direction mark beside a sortable column title: neutral without a direction, an
// up arrow for ascending, a down arrow for descending; 15 high in the muted colour.
class VDSortIconWidget final : public QWidget {
    Q_OBJECT
public:
    explicit VDSortIconWidget(std::optional<Sort> direction, QWidget *parent = nullptr);

    void setDirection(std::optional<Sort> direction);
    [[nodiscard]] std::optional<Sort> direction() const { return m_direction; }
    // The glyph drawn for the current direction.
    [[nodiscard]] QString glyph() const;
    [[nodiscard]] QSize sizeHint() const override { return {15, 15}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<Sort> m_direction;
};
