#pragma once

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// JSON text of an object whose keys keep the given order (a QJsonObject sorts them).
using OrderedJsonPairs = QList<QPair<QString, QJsonValue>>;
[[nodiscard]] QString orderedJsonObject(const OrderedJsonPairs &pairs);
// JSON text of an array of objects already written as text.
[[nodiscard]] QString jsonArrayOfTexts(const QStringList &objects);
