#pragma once

#include <QPushButton>

class QLabel;

// A row of the settings dialog's lists: a leading picture (an icon glyph or any widget), the
// caption filling the rest; the selected row is tinted and its icon drawn in the accent colour.
class SettingsTileButton final : public QPushButton {
    Q_OBJECT
public:
    SettingsTileButton(const QString &title, QWidget *leading, QWidget *parent = nullptr);
    // A tile whose leading picture is a glyph of the app's icon font.
    SettingsTileButton(const QString &title, const QString &glyph, QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QString title() const;

private:
    void restyle();

    QLabel *m_title = nullptr;
    QLabel *m_glyph = nullptr;
    bool m_selected = false;
};
