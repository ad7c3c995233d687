#pragma once

#include <QWidget>

// The root view: everything the user sees lives inside it.
class VantorixDeskApp final : public QWidget {
    Q_OBJECT
public:
    explicit VantorixDeskApp(QWidget *parent = nullptr);
};
