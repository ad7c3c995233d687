#pragma once

#include <QWidget>

class VDNavigator;
class VDNavigatorKey;
struct VDRouteSettings;

// The software downloads section: its navigator ("Navigator Key for Products Softwares") with
// the downloads page. Leaving the section while the "Software Downloader" queue is idle drops the
// queue, so the next visit starts with a fresh one; a running queue keeps running.
class ProductsSoftwaresPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProductsSoftwaresPage(QWidget *parent = nullptr);
    ~ProductsSoftwaresPage() override;

    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }

    static constexpr auto homeRoute = "/download-software-screen-sb";

    [[nodiscard]] static VDNavigatorKey &productsSoftwaresNavigator();
    [[nodiscard]] static QWidget *onGenerateRouteForProductsSoftwares(const VDRouteSettings &settings,
                                                                      QWidget *parent = nullptr);

private:
    VDNavigator *m_navigator;
};
