#pragma once

#include <QString>

#include <QCoroTask>

class QWidget;

// The only way into the guide viewer: each opener reads the product's stored guide (its model id
// is the guide id) and pushes "root-product-guide" with the sections that have a name and a local
// file; a guide that is not stored yet shows why in a notification instead. They complete once
// the page is pushed or the notification handed over; `context` may be null.
QCoro::Task<void> onTapCLIGuide(QWidget *context, QString modelId, QString partcode);
QCoro::Task<void> onTapGUIGuide(QWidget *context, QString modelId, QString partcode);
QCoro::Task<void> onTapDatasheet(QWidget *context, QString modelId, QString partcode);
