#include "order_matrix_controller.h"

#include "controllers/settings/settings_controller.h"
#include "data/models/remote/params/order_matrix_params_models.h"

#include <QJsonObject>


const QStringList &OrderMatrixController::tabValues()
{
    return OrderMatrixTabEnum::values();
}

void OrderMatrixController::fillAccountManagers(const QJsonArray &userList)
{
    IdNameList managers;
    for (const QJsonValue &entry : userList) {
        const QJsonObject user = entry.toObject();
        const QJsonValue id = user.value(QStringLiteral("id"));
        const QJsonValue name = user.value(QStringLiteral("name"));
        if (!name.isString() || !(id.isString() || id.isDouble()))
            continue;
        managers.append({id.isString() ? id.toString() : QString::number(id.toInteger()), name.toString()});
    }
    mergeAccountManagers(managers);
}
