#pragma once

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/server_workbook_name.h"
#include "data/repositories/remote/signed_in_request.h"

#include <functional>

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

// Asks the back-end for a workbook it makes, inside the failure block of `variant`: the request
// `build` makes is sent, the reply's file read by serverWorkbookFile(), and the workbook named
// after `prefix` at the clock's reading once the file came.
template<class Result>
QCoro::Task<Result> fetchServerWorkbook(std::function<HttpRequest()> build, RemoteFailureVariant variant,
                                        const char *what, const char *record, QString prefix,
                                        ServerWorkbookName::Clock clock)
{
    auto body = [&]() -> QCoro::Task<Result> {
        HttpRequest request = build();
        const auto reader = [what, record](const ReadReply &read) { return serverWorkbookFile(read, what, record); };
        QString file = co_await SignedInRequest::readWith<QString>(request, reader);
        co_return serverWorkbookOf<Result>(std::move(file), prefix, clock);
    };
    auto result = co_await guardRemote<Result>(variant, body);
    co_return result;
}
