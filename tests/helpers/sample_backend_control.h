#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Tells the running sample back-end how to answer from now on: a form posted to the control
// address of one area, e.g. post("crm", {{"action", "fail"}}) or post("pace", {{"ms", "3000"}}).
namespace SampleBackendControl {

using Fields = QList<std::pair<QString, QString>>;

// The data of the back-end's answer; none when the post did not reach it or it refused the
// control (an unknown action, a missing field).
[[nodiscard]] std::optional<QJsonValue> post(const QString &area, const Fields &fields);
// The same for the one field most areas take.
[[nodiscard]] bool action(const QString &area, const QString &action);

} // namespace SampleBackendControl
