#pragma once

#include "controller.h"

#include <QString>

#include <functional>
#include <memory>
#include <typeindex>

// The process-wide registry of controllers by type and optional tag.
class ControllerRegistry final {
public:
    // The instance under the type and tag, created, registered and initialised on first use.
    template<class T>
    static T &instance(const QString &tag = {})
    {
        if (auto *existing = find<T>(tag))
            return *existing;
        return put<T>(std::make_unique<T>(), tag);
    }

    // Registers a controller. A type and tag already registered keeps its first instance.
    template<class T>
    static T &put(std::unique_ptr<T> controller, const QString &tag = {})
    {
        return static_cast<T &>(putImpl(typeid(T), tag, std::move(controller)));
    }

    template<class T>
    [[nodiscard]] static T *find(const QString &tag = {})
    {
        return static_cast<T *>(findImpl(typeid(T), tag));
    }

    template<class T>
    [[nodiscard]] static bool isRegistered(const QString &tag = {})
    {
        return findImpl(typeid(T), tag) != nullptr;
    }

    // Drops and deletes the controller; its onClose runs first. Unknown keys are ignored.
    template<class T>
    static void remove(const QString &tag = {})
    {
        removeImpl(typeid(T), tag);
    }

    // Every registered controller, in registration order.
    static void forEach(const std::function<void(Controller &)> &visit);
    // Drops every controller, newest first (tests and shutdown).
    static void clear();

private:
    static Controller &putImpl(std::type_index type, const QString &tag, std::unique_ptr<Controller> controller);
    static Controller *findImpl(std::type_index type, const QString &tag);
    static void removeImpl(std::type_index type, const QString &tag);
};

// Gives a controller class its static instance() accessor.
#define VTX_CONTROLLER_INSTANCE(Type)                                                                                  \
public:                                                                                                                \
    static Type &instance(const QString &tag = {})                                                                     \
    {                                                                                                                  \
        return ControllerRegistry::instance<Type>(tag);                                                                \
    }
