/*
 * Keeps the process's controllers in one list, in order of registration, and owns them. A
 * controller is found by type and tag together. It is listed before onInit() runs and unlisted
 * before onClose() runs, so either may use the registry.
 */
#include "controller_registry.h"

#include <vector>

namespace {

struct Entry {
    std::type_index type;
    QString tag;
    std::unique_ptr<Controller> controller;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

std::vector<Entry>::iterator locate(std::type_index type, const QString &tag)
{
    auto &list = entries();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->type == type && it->tag == tag)
            return it;
    }
    return list.end();
}

} // namespace

Controller &ControllerRegistry::putImpl(std::type_index type, const QString &tag,
                                        std::unique_ptr<Controller> controller)
{
    // The first registration wins: the controller passed in is destroyed without onInit().
    if (auto it = locate(type, tag); it != entries().end())
        return *it->controller;
    Controller *raw = controller.get();
    entries().push_back(Entry{type, tag, std::move(controller)});
    // Called through the raw pointer, as onInit() may register others and move the entries.
    raw->onInit();
    return *raw;
}

Controller *ControllerRegistry::findImpl(std::type_index type, const QString &tag)
{
    const auto it = locate(type, tag);
    return it == entries().end() ? nullptr : it->controller.get();
}

void ControllerRegistry::removeImpl(std::type_index type, const QString &tag)
{
    auto it = locate(type, tag);
    if (it == entries().end())
        return;
    std::unique_ptr<Controller> controller = std::move(it->controller);
    entries().erase(it);
    controller->onClose();
}

void ControllerRegistry::forEach(const std::function<void(Controller &)> &visit)
{
    // Copy the pointers: a visitor may register or remove controllers.
    std::vector<Controller *> snapshot;
    for (const auto &e : entries())
        snapshot.push_back(e.controller.get());
    // A controller removed by an earlier visit is skipped; one added meanwhile is not visited. The
    // break matters, since a visit may invalidate the inner iterators.
    for (Controller *c : snapshot) {
        for (const auto &e : entries()) {
            if (e.controller.get() == c) {
                visit(*c);
                break;
            }
        }
    }
}

void ControllerRegistry::clear()
{
    // Closes the newest first, including those an onClose() registers.
    while (!entries().empty()) {
        std::unique_ptr<Controller> controller = std::move(entries().back().controller);
        entries().pop_back();
        controller->onClose();
    }
}
