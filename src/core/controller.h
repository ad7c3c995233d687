#pragma once

#include <QObject>

// Base of every process-wide state holder. Created on first use through its type's instance().
class Controller : public QObject {
    Q_OBJECT
public:
    explicit Controller(QObject *parent = nullptr) : QObject(parent) {}
    ~Controller() override = default;

    // Runs once, right after the controller is registered.
    virtual void onInit() {}
    // Runs once, before the controller is dropped from the registry.
    virtual void onClose() {}
    // Restores per-user defaults at sign-out. Controllers without per-user state keep the default.
    virtual void logout() {}
};
