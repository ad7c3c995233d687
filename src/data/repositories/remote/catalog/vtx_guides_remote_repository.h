#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

struct VTXGuideRemoteModel;

// A product's command-line guide, web-interface guide and datasheet, and their section files.
class VTXGuidesRemoteRepository final {
public:
    // `kind` is "cli" or "gui"; none when the reply holds no section.
    QCoro::Task<std::optional<VTXGuideRemoteModel>> getCliGuiGuide(QString kind, QString modelId);
    // None when the server answers JSON null.
    QCoro::Task<std::optional<VTXGuideRemoteModel>> getDatasheet(QString modelId);
    // Downloads the web server's file at relativePath to savePath.
    QCoro::Task<void> downloadGuideData(std::function<void(double)> onProgress, QString savePath, QString relativePath);
};
