#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class FiltersGlyphButton;
class QHBoxLayout;
class WidgetGlow;

// The filter button of the search bars: the filter glyph, muted while idle and red inside a
// pulsing glow while filters are on. Its owner tells it when it is active, what its tooltip
// reads and what a press does; the glyph, its glow and their placing are this class's.
class FiltersGlowButton : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] QString tooltipText() const;
    [[nodiscard]] QWidget *button() const;

protected:
    FiltersGlowButton(const QString &name, qreal iconSize, std::function<void()> onPressed, QWidget *parent);

    // Turns the glyph active or idle, inside its glow or out of it; false when it already was.
    bool setActive(bool active);
    // Plain text, shown as typed.
    void setTooltipText(const QString &text);

private:
    void placeGlow();

    std::function<void()> m_onPressed;
    QHBoxLayout *m_box = nullptr;
    FiltersGlyphButton *m_button = nullptr;
    QPointer<WidgetGlow> m_glow;
};
