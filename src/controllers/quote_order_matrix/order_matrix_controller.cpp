#include "order_matrix_controller.h"

#include "controllers/settings/settings_controller.h"

#include <QJsonObject>

#include <algorithm>

const QStringList &OrderMatrixController::tabValues()
{
    static const QStringList tabs{QStringLiteral("po"),      QStringLiteral("continent"), QStringLiteral("country"),
                                  QStringLiteral("company"), QStringLiteral("product"),   QStringLiteral("am")};
    return tabs;
}

void OrderMatrixController::fillAccountManagers(const QJsonArray &userList)
{
    SettingsController &settings = SettingsController::instance();
    if (!settings.vtxAndChangeAms.isEmpty())
        return;
    IdNameList managers;
    for (const QJsonValue &entry : userList) {
        const QJsonObject user = entry.toObject();
        const QJsonValue id = user.value(QStringLiteral("id"));
        const QJsonValue name = user.value(QStringLiteral("name"));
        if (!name.isString() || !(id.isString() || id.isDouble()))
            continue;
        managers.append({id.isString() ? id.toString() : QString::number(id.toInteger()), name.toString()});
    }
    std::stable_sort(managers.begin(), managers.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    settings.vtxAndChangeAms = managers;
}
