/*
 * Holds the four texts of an error report and gives them as ordered pairs or as a JSON object.
 * toJson is built from toMap, so a key added there appears in both forms.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// One error report as the error-log endpoint takes it.
class ErrorLogRemoteModel final {
public:
    ErrorLogRemoteModel() = default;
    // Takes the texts by value and moves them into the members, so a caller passing temporaries
    // pays for no copy.
    ErrorLogRemoteModel(QString exception, QString stackTrace, QString library, QString context)
        : exception(std::move(exception)), stackTrace(std::move(stackTrace)), library(std::move(library)),
          context(std::move(context))
    {
    }

    // "exception", "stack_trace", "library", "context", in that order; absent values as empty texts.
    [[nodiscard]] QList<QPair<QString, QString>> toMap() const
    {
        return {{QStringLiteral("exception"), exception},
                {QStringLiteral("stack_trace"), stackTrace},
                {QStringLiteral("library"), library},
                {QStringLiteral("context"), context}};
    }
    [[nodiscard]] QJsonObject toJson() const
    {
        // The order of toMap is lost here, because QJsonObject keeps its keys sorted: "context"
        // comes first.
        QJsonObject json;
        for (const auto &[key, value] : toMap())
            json.insert(key, value);
        return json;
    }
    bool operator==(const ErrorLogRemoteModel &) const = default;

    QString exception;
    QString stackTrace;
    QString library;
    QString context;
};
