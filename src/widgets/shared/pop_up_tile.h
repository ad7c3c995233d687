#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QVariant>

#include <functional>
#include <optional>

// One entry of a pop-up or drop-down menu: an optional icon, a caption and an optional trailing
// view, with the app's hover, press and selection looks. A click hands `value` to `onTap`.
class PopUpTile final : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        QString iconGlyph;           // drawn in the icon font when set
        int iconSize = 20;
        std::optional<QString> title;
        QString richTitle;           // used when there is no title
        std::optional<QColor> textColor;
        std::optional<QColor> hoverColor;
        std::optional<QColor> iconColor;
        std::optional<QColor> selectedColor;
        std::optional<QColor> overlayColor;
        QVariant value;
        int fontSize = 14;
        QString trailing;
        bool isSelected = false;
    };

    // The callback is required.
    PopUpTile(std::function<void(const QVariant &value)> onTap, Options options, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] const Options &options() const { return m_options; }

    // The looks for a state: fill (selected), wash (pressed / hovered or focused), caption, icon.
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QColor washColor(bool pressed, bool hovered) const;
    [[nodiscard]] QColor captionColor(bool hovered) const;
    [[nodiscard]] QColor iconColorFor(bool hovered) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    [[nodiscard]] QString caption() const;

    std::function<void(const QVariant &)> m_onTap;
    Options m_options;
    bool m_hovered = false;
};
