#include "failure_reason.h"

#include "core/app_exception.h"
#include "l10n/text_accessors.h"

QString FailureReason::textFor(const std::exception_ptr &error, const QString &connectionText)
{
    const FailureReason reason = of(error);
    return reason.kind == Kind::connection ? connectionText : reason.message;
}

FailureReason FailureReason::of(const std::exception_ptr &error)
{
    FailureReason reason{Kind::unexpected, Tr::messageBannerSomethingWentWrong()};
    if (!error)
        return reason;
    try {
        std::rethrow_exception(error);
    } catch (const AppHttpException &failure) {
        // The client's failures carry the reply's HTTP status where a reply came (a refused one)
        // and 404 where none did.
        if (failure.statusCode() != 404 && !failure.message().trimmed().isEmpty())
            reason = {Kind::refusal, failure.message().trimmed()};
        else
            reason = {Kind::connection, failure.message()};
    } catch (const AppNoInternetConnectionException &failure) {
        reason = {Kind::connection, failure.message()};
    } catch (const AppException &failure) {
        if (!failure.message().trimmed().isEmpty())
            reason = {Kind::refusal, failure.message().trimmed()};
        else
            reason.kind = Kind::refusal;
    } catch (...) {
        // Anything else is unexpected: the general text.
    }
    return reason;
}
