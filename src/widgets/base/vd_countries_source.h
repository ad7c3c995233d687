#pragma once

#include "data/models/remote/country_remote_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>

// Where the kit's country widgets read the countries list. The kit loads nothing itself: the
// app hands in the source that serves the shared list (setShared); until it does, the widgets
// see an empty, idle list.
class VDCountriesSource : public QObject {
    Q_OBJECT
public:
    enum class State { idle, loading, loaded, failed };

    using QObject::QObject;

    [[nodiscard]] virtual State state() const = 0;
    // The loaded list; empty unless loaded.
    [[nodiscard]] virtual QList<CountryRemoteModel> list() const = 0;
    // The last load's failure while failed, else none.
    [[nodiscard]] virtual std::exception_ptr failure() const { return {}; }
    // The list, waiting for the pending load and starting one when none is pending. Throws the
    // load's failure.
    virtual QCoro::Task<QList<CountryRemoteModel>> countries() = 0;
    // Starts a load unless one is pending or the list is loaded.
    virtual void ensureLoaded() = 0;
    // Starts a new load that replaces the pending one (the widgets' Retry).
    virtual void reload() = 0;

    // The source every country widget reads; never null.
    [[nodiscard]] static VDCountriesSource &shared();
    // Hands in the source (not owned; it must outlive the widgets). Null restores the empty one.
    static void setShared(VDCountriesSource *source);

Q_SIGNALS:
    // A load started after none was pending.
    void loadStarted();
    // The current load ended, with the list or a failure.
    void settled();
};
