#include "quote_matrix_controller.h"

#include "controllers/settings/settings_controller.h"

#include <QPointer>

#include <algorithm>

const QStringList &QuoteMatrixController::tabValues()
{
    static const QStringList tabs{QStringLiteral("all"), QStringLiteral("product"), QStringLiteral("company"),
                                  QStringLiteral("country"), QStringLiteral("am")};
    return tabs;
}

QCoro::Task<void> QuoteMatrixController::ensureAccountManagers()
{
    SettingsController &settings = SettingsController::instance();
    if (!settings.vtxAndChangeAms.isEmpty())
        co_return;
    QPointer<SettingsController> guard(&settings);
    co_await settings.loadVtxAndChangeAms();
    if (!guard)
        co_return;
    std::stable_sort(guard->vtxAndChangeAms.begin(), guard->vtxAndChangeAms.end(),
                     [](const auto &a, const auto &b) { return a.second < b.second; });
}
