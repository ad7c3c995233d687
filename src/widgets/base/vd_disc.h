#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// A dot of one colour filling its fixed box, laid out by that box: a presence, status or stock
// mark. Without a colour the box stays empty.
class VDDisc final : public QWidget {
public:
    VDDisc(QSize size, std::optional<QColor> colour, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_size;
    std::optional<QColor> m_colour;
};
