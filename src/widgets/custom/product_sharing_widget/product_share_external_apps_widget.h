#pragma once

#include <QString>
#include <QWidget>

struct AppIcon;

// The share targets for a composed text: WhatsApp, Twitter and the system share sheet, as three
// tiles; a tap closes the panel and hands the text over.
class ProductShareExternalAppsWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ProductShareExternalAppsWidget(QString text, QWidget *parent = nullptr);

    // Shows the panel over the window of `context`; returns at once.
    static void open(QWidget *context, const QString &text);

    [[nodiscard]] const QString &text() const { return m_text; }

private:
    QWidget *tile(const AppIcon &image, const QString &label, int type);

    QString m_text;
};
