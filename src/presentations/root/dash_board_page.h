#pragma once

#include <QPointer>
#include <QWidget>

class WelcomePageWidget;

// The dashboard section: always the welcome page.
class DashBoardPage final : public QWidget {
    Q_OBJECT
public:
    explicit DashBoardPage(QWidget *parent = nullptr);
    [[nodiscard]] WelcomePageWidget *welcome() const;

private:
    QPointer<QWidget> m_welcome;
};
