#pragma once

#include <QWidget>

// The title bar of every settings page: 60 high, the title at the start in the page colour.
class SettingsAppbarWidget final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAppbarWidget(const QString &title, QWidget *parent = nullptr);
    [[nodiscard]] QString title() const { return m_title; }

private:
    QString m_title;
};
