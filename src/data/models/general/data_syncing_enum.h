#pragma once

#include <QString>

// The stage or outcome of a synchronisation run. The order is the bottom bar's grouping order.
enum class DataSyncingEnum {
    syncing, // before the first run
    fetchingData,
    setupData,
    checkingData,       // records the server no longer serves are removed
    processingProducts, // product images and guides are downloaded
    processingGallery,  // gallery files are downloaded
    loadLocalData,      // the stored data is reloaded at the end of a run
    error,
    allDone,
    noInternetAllDone, // a run that ended on stored data alone; shown like allDone
};

// The value's name as written in code ("fetchingData").
[[nodiscard]] QString dataSyncingEnumName(DataSyncingEnum value);
