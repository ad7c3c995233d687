#pragma once

#include <QWidget>

// The app logo at a square size: the logo image when the assets carry one, else the drawn mark.
class ShellLogoWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ShellLogoWidget(double size, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
};
