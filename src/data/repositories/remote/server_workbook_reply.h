#pragma once

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/server_workbook_name.h"
#include "data/repositories/remote/signed_in_request.h"

// A workbook the back-end made, read from its reply: the HTTP status must be OK (`what` names
// the operation), the reply's "file" must be a text (`record` names it in a format error), and
// the file is named after `prefix` and the clock's reading now. Result has `file` and `fileName`.
template<class Result>
[[nodiscard]] Result serverWorkbookOf(const ReadReply &read, const char *what, const char *record,
                                      const QString &prefix, const ServerWorkbookName::Clock &clock)
{
    const QJsonObject object = read.object();
    requireOk(read.http, what);
    Result result;
    result.file = ReplyReader::requiredText(object, QStringLiteral("file"), record);
    result.fileName = ServerWorkbookName::at(prefix, clock());
    return result;
}
