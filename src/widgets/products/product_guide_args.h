#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The guide viewer's route arguments: the kind label ("CLI Guide", "GUI Guide", "Data Sheet"),
// the product's model id (the guide id) and part code, and the section titles with their local
// files, two parallel lists in stored order.
struct ProductGuideArgs {
    QString title;
    QString modelId;
    QString partcode;
    QStringList contents;
    QStringList htmlData;
    bool operator==(const ProductGuideArgs &) const = default;
};

Q_DECLARE_METATYPE(ProductGuideArgs)
