/*
 * Holds the keys of the editors' side-column fields as inline constants, so the files that include
 * this header share one QString object per key instead of repeating the literals.
 */
#pragma once

#include <QString>

// The keys of the order-matrix editors' side-column fields.
namespace OrderMatrixEditorKeys {
inline const QString exworks = QStringLiteral("exworks");
inline const QString currency = QStringLiteral("currency");
inline const QString payment = QStringLiteral("payment");
inline const QString am = QStringLiteral("am");
inline const QString emailTo = QStringLiteral("emailTo");
inline const QString emailCc = QStringLiteral("emailCc");
inline const QString remarks = QStringLiteral("remarks");
inline const QString orderDetails = QStringLiteral("orderDetails");
} // namespace OrderMatrixEditorKeys
