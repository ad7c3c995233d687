#pragma once

#include "widgets/base/vd_hover_flag.h"

#include "constants/app_type_scale.h"

#include <QAbstractButton>
#include <QColor>
#include <QStringList>
#include <QVariant>

class QPainter;

#include <functional>
#include <optional>

// One entry of a pop-up or drop-down menu: an optional icon, a caption and an optional trailing
// view, with the app's hover, press and selection looks. A click hands `value` to `onTap`.
class PopUpTile final : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        QString iconGlyph{}; // drawn in the icon font when set
        int iconSize = 20;
        std::optional<QString> title{};
        QString richTitle{}; // used when there is no title
        std::optional<QColor> textColor{};
        std::optional<QColor> hoverColor{};
        std::optional<QColor> iconColor{};
        std::optional<QColor> selectedColor{};
        std::optional<QColor> overlayColor{};
        QVariant value{};
        int fontSize = AppTypeScale::body;
        QString trailing{};
        bool isSelected = false;
        // Paints the icon (a check mark, a check box) into its slot in the given colour; used
        // when there is no icon glyph.
        std::function<void(QPainter &painter, const QRectF &slot, const QColor &color)> paintIcon;
        // Width of the icon slot when it differs from the icon size (an icon and its space).
        std::optional<int> iconSlotWidth{};
        // Rich title marks: the query highlighted in the title by the search highlight.
        QString highlightQuery{};
    };

    // The callback is required.
    PopUpTile(std::function<void(const QVariant &value)> onTap, Options options, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] const Options &options() const { return m_options; }
    void setOptions(const Options &options);

    // The looks for a state: fill (selected), wash (pressed / hovered or focused), caption, icon.
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QColor washColor(bool pressed, bool hovered) const;
    [[nodiscard]] QColor captionColor(bool hovered) const;
    [[nodiscard]] QColor iconColorFor(bool hovered) const;
    // Shown as hovered (the keyboard highlight of a list walks rows without the pointer).
    void setHighlighted(bool highlighted);
    [[nodiscard]] bool isHovered() const { return m_hover->isOn(); }

    // The titles of a menu's entries, in order (an entry without one gives an empty text).
    [[nodiscard]] static QStringList titlesOf(const QList<PopUpTile *> &entries);
    // The first of the entries with that title, or nullptr.
    [[nodiscard]] static PopUpTile *withTitle(const QList<PopUpTile *> &entries, const QString &title);

signals:
    void hoverChanged(bool hovered);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QString caption() const;
    // The caption's and the icon's colour: faded while disabled, the hover colour when hovered
    // and one is set, else `resting` or the text colour at 80 %.
    [[nodiscard]] QColor foregroundFor(bool hovered, const std::optional<QColor> &resting) const;
    [[nodiscard]] bool hasIcon() const { return !m_options.iconGlyph.isEmpty() || m_options.paintIcon; }
    [[nodiscard]] int iconSlot() const { return m_options.iconSlotWidth.value_or(m_options.iconSize); }

    std::function<void(const QVariant &)> m_onTap;
    Options m_options;
    VDHoverFlag *m_hover = nullptr;
    bool m_highlighted = false;
};
