#pragma once

#include <memory>

class ObjectStore;

// A local repository's hold on the app's database instance: looked up once, when the repository
// is made. Every operation of a repository made while no instance was open fails.
class StoreLookup final {
public:
    StoreLookup();
    // The instance; throws ObjectStoreError when none was open at the look-up or it has closed.
    [[nodiscard]] std::shared_ptr<ObjectStore> get() const;

private:
    std::shared_ptr<ObjectStore> m_store;
};
