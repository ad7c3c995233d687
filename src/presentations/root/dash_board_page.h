#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class WelcomePageWidget;

// The dashboard section: always the welcome page, made when the page is first shown or polished
// while not hidden, to show with its window (the dashboard route under the current section may
// never be), and again after a language change.
class DashBoardPage final : public QWidget {
    Q_OBJECT
public:
    explicit DashBoardPage(QWidget *parent = nullptr);
    // None until the page has been shown.
    [[nodiscard]] WelcomePageWidget *welcome() const;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;

private:
    void makeWelcome();

    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_welcome;
    bool m_welcomeStale = true;
};
