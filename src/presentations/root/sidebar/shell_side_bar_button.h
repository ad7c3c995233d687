#pragma once

#include <QAbstractButton>

// One sidebar entry: an icon glyph with its label under it; marked while selected.
class ShellSideBarButton final : public QAbstractButton {
    Q_OBJECT
public:
    ShellSideBarButton(const QString &glyph, const QString &label, QWidget *parent = nullptr);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;

    static constexpr int buttonWidth = 102;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_glyph;
    bool m_selected = false;
    bool m_hovered = false;
};
