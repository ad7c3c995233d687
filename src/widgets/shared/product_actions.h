#pragma once

#include "constants/app_enumerations.h"

#include <QList>
#include <QString>

#include <QCoroTask>

class QWidget;
struct ProductLocalModelV2;

// The actions every product tile, row, menu and page header offers. Callers pass the part code as
// the title ("Product" when there is none) and the one-line description (empty when absent).

// Copies "title\ndescription\n" as plain text and reports "Copied" or "Failed to Copy".
QCoro::Task<void> onProductCopyIconPress(QString title, QString description);
// Opens the product's share dialog over the window of `context`; completes when it closes.
QCoro::Task<void> onProductShareIconPress(QWidget *context, ProductLocalModelV2 product);
// Opens "Add to Quote" with this one product; completes when it closes.
QCoro::Task<void> onProductQuoteIconPress(QWidget *context, ProductLocalModelV2 product);
// Opens "Add to Quote" with these products; completes when it closes.
QCoro::Task<void> onProductsQuoteIconPress(QWidget *context, QList<ProductLocalModelV2> products);
// Hands `text` to the chosen target: the messaging and micro-blog share addresses get it
// URL-encoded, the share sheet (`more`, anchored at `context`) as it is; `facebook` does nothing.
QCoro::Task<void> shareText(QWidget *context, QString text, ShareTypeEnum type);
