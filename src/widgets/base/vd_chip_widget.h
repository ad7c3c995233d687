#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class VDTextButton;

// Colours of a chip; unset ones take the buttons' own defaults.
struct VDChipStyle {
    std::optional<QColor> selectedBackground;
    std::optional<QColor> selectedText;
    std::optional<QColor> unselectedBackground;
    std::optional<QColor> unselectedText;
    qreal fontSize = 13;

    // The full set of one hue: selected fill and unselected text the hue, unselected fill the
    // hue at 0.075, selected text the page background, size 14.
    [[nodiscard]] static VDChipStyle ofHue(const QColor &hue);
};

// A filter chip: drawn as the filled primary button while selected and as the outlined
// secondary button while not. A tap calls back; the caller decides the new selection and
// sets it.
class VDChipWidget final : public QWidget {
    Q_OBJECT
public:
    VDChipWidget(bool selected, std::function<void()> onTap, const QString &label, QWidget *parent = nullptr,
                 VDChipStyle style = {});

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] VDTextButton *button() const { return m_button; }
    [[nodiscard]] QSize sizeHint() const override;

private:
    void rebuild();

    bool m_selected;
    std::function<void()> m_onTap;
    QString m_label;
    VDChipStyle m_style;
    VDTextButton *m_button = nullptr;
};
