/*
 * Maps each synchronisation stage to its enumerator's spelling through one switch, which has no
 * default case so that the compiler can warn when a new stage has no name.
 */
#include "data_syncing_enum.h"

QString dataSyncingEnumName(DataSyncingEnum value)
{
    switch (value) {
    case DataSyncingEnum::syncing: return QStringLiteral("syncing");
    case DataSyncingEnum::fetchingData: return QStringLiteral("fetchingData");
    case DataSyncingEnum::setupData: return QStringLiteral("setupData");
    case DataSyncingEnum::checkingData: return QStringLiteral("checkingData");
    case DataSyncingEnum::processingProducts: return QStringLiteral("processingProducts");
    case DataSyncingEnum::processingGallery: return QStringLiteral("processingGallery");
    case DataSyncingEnum::loadLocalData: return QStringLiteral("loadLocalData");
    case DataSyncingEnum::error: return QStringLiteral("error");
    case DataSyncingEnum::allDone: return QStringLiteral("allDone");
    case DataSyncingEnum::noInternetAllDone: return QStringLiteral("noInternetAllDone");
    }
    // Reached only by a number cast to the enum that matches no enumerator; the result is a null
    // string.
    return {};
}
