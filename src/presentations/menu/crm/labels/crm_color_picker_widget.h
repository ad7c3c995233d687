#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QFrame;
class VDTertiaryTextButton;

// A pill button showing a label colour that opens, just below it, a palette of the label
// colours (five to a row, the shown one ticked). A choice closes the palette and is reported;
// a tap outside closes it too.
class CrmColorPickerWidget final : public QWidget {
    Q_OBJECT
public:
    CrmColorPickerWidget(bool enabled, QColor color, QList<QColor> colors,
                         std::function<void(const QColor &)> onChanged, QWidget *parent = nullptr);
    ~CrmColorPickerWidget() override;

    // The parent's rebuild: a different colour or enabled flag resets the colour shown.
    void setInputs(bool enabled, const QColor &color);
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] bool isPaletteOpen() const { return m_palette != nullptr; }
    [[nodiscard]] QFrame *palette() const { return m_palette; }
    // Whether two colours are the same label colour: every fraction equal to ten places.
    [[nodiscard]] static bool sameColor(const QColor &a, const QColor &b);

    void showPalette();
    void hidePalette();
    void choose(const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintTrigger();

    bool m_enabled;
    QColor m_color;
    QColor m_given;
    QList<QColor> m_colors;
    std::function<void(const QColor &)> m_onChanged;
    VDTertiaryTextButton *m_trigger = nullptr;
    QPointer<QWidget> m_barrier;
    QPointer<QFrame> m_palette;
};
