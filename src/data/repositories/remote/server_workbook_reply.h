#pragma once

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/server_workbook_name.h"
#include "data/repositories/remote/signed_in_request.h"

// The file of a workbook the back-end made, read from its reply where the reply is read: the HTTP
// status must be OK (`what` names the operation) and the reply's "file" must be a text (`record`
// names it in a format error).
[[nodiscard]] inline QString serverWorkbookFile(const ReadReply &read, const char *what, const char *record)
{
    const QJsonObject object = read.object();
    requireOk(read.http, what);
    return ReplyReader::requiredText(object, QStringLiteral("file"), record);
}

// The workbook of that file, named after `prefix` and the clock's reading now. Result has `file`
// and `fileName`.
template<class Result>
[[nodiscard]] Result serverWorkbookOf(QString file, const QString &prefix, const ServerWorkbookName::Clock &clock)
{
    Result result;
    result.file = std::move(file);
    result.fileName = ServerWorkbookName::at(prefix, clock());
    return result;
}
