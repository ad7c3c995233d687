#pragma once

#include <QWidget>

class QLabel;
class QVariantAnimation;

// The step indicator of the forgotten-password dialog: three numbered circles joined by two
// connectors that fill as the dialog moves on; it never moves backwards.
class ForgetPassTabsWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ForgetPassTabsWidget(QWidget *parent = nullptr);

    // Whether circle `step` (0 to 2) shows as reached.
    [[nodiscard]] bool isCircleFilled(int step) const;
    // How far connector 0 or 1 has filled, 0 to 1.
    [[nodiscard]] qreal connectorValue(int connector) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onTabIndex(int index);
    [[nodiscard]] QRect circleRect(int step) const;

    QVariantAnimation *m_p1 = nullptr;
    QVariantAnimation *m_p2 = nullptr;
    bool m_done = false;
};
