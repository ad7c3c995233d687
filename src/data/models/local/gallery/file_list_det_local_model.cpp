/*
 * Describes how one attached file is stored: three optional texts under fixed names, in a schema
 * built on first use and shared afterwards.
 */
#include "file_list_det_local_model.h"

const RecordSchema<FileListDetLocalModel> &FileListDetLocalModel::storeSchema()
{
    using T = FileListDetLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("FileListDetLocalModel"), storeProperty("fileExt", &T::fileExt),
                                        storeProperty("filePath", &T::filePath),
                                        storeProperty("fileSize", &T::fileSize));
    return schema;
}
