#pragma once

#include <exception>
#include <memory>

class ObjectStore;

// The app's database instance as looked up once, when a repository object is made. A lookup that
// found no open instance keeps its failure: every later use rethrows it, even after a database
// has been opened since; only a new repository object looks again.
class CatalogDatabaseHandle final {
public:
    CatalogDatabaseHandle();

    // The instance found at construction; throws the lookup's failure when there was none.
    [[nodiscard]] std::shared_ptr<ObjectStore> get() const;

private:
    std::shared_ptr<ObjectStore> m_store;
    std::exception_ptr m_failure;
};
