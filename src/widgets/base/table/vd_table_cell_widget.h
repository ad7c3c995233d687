#pragma once

#include "widgets/base/table/vd_table_types.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// What a table cell may set for itself.
struct VDTableCellOptions {
    std::optional<VDTableVerticalAlignment> verticalAlignment;
    std::optional<qreal> horizontalPadding;
    std::optional<QMargins> padding;
    std::optional<QMargins> margin;
    std::function<void()> onTap;
    std::optional<QColor> hoverColor;
    bool center = true;
};

// One table cell: pads and aligns its content and gives it the table's header or value text
// style (the content's own styles still win). Outside a table it uses the kit's defaults.
class VDTableCellWidget final : public QWidget {
    Q_OBJECT
public:
    using Options = VDTableCellOptions;

    VDTableCellWidget(bool isHeader, QWidget *child, Options options = {}, QWidget *parent = nullptr);
    // A cell holding a text.
    VDTableCellWidget(bool isHeader, const QString &text, Options options = {}, QWidget *parent = nullptr);

    [[nodiscard]] static VDTableTextStyle kTableValueStyle();
    [[nodiscard]] static VDTableTextStyle kTableHeaderStyle();
    [[nodiscard]] static QMargins kTablePadding();

    [[nodiscard]] bool isHeader() const { return m_isHeader; }
    [[nodiscard]] QWidget *child() const { return m_child; }
    // What the cell uses after reading its table (or none).
    [[nodiscard]] QMargins effectivePadding() const;
    [[nodiscard]] bool isCentered() const;
    [[nodiscard]] VDTableTextStyle effectiveTextStyle() const;
    [[nodiscard]] VDTableVerticalAlignment effectiveVerticalAlignment() const;
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    // Reads the enclosing table again (the table calls it when its defaults change).
    void applyScope();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QMargins outer() const;
    void placeChild();

    bool m_isHeader = false;
    QPointer<QWidget> m_child;
    Options m_options;
    bool m_hovered = false;
};
