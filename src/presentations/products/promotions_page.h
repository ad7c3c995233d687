#pragma once

#include <QWidget>

// The promotions section: its title in the middle of the page.
class PromotionsPage final : public QWidget {
    Q_OBJECT
public:
    explicit PromotionsPage(QWidget *parent = nullptr);
};
