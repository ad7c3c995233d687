#pragma once

#include <QWidget>

// The dashboard section: always the welcome page.
class DashBoardPage final : public QWidget {
    Q_OBJECT
public:
    explicit DashBoardPage(QWidget *parent = nullptr);
};
