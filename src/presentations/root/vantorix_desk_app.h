#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

class QStackedLayout;
class VDNavigator;

// The language's flag country and English name.
struct LanguageClass {
    QString countryCode;
    QString languageName;
    bool operator==(const LanguageClass &) const = default;
};

// The root view: the notification centre, the root navigator with every page of the app, and the
// loading overlay while the app is busy; it sets the language and the text direction.
class VantorixDeskApp final : public QWidget {
    Q_OBJECT
public:
    explicit VantorixDeskApp(const QString &locale = QStringLiteral("en"), QWidget *parent = nullptr);

    // The fonts of the texts the first window shows (the sidebar, the bottom bar and the welcome
    // page), beyond the UI font's own size: start-up opens them while it waits anyway.
    [[nodiscard]] static QList<QFont> firstWindowFonts();
    // The size of the logo the first window shows (the welcome page's).
    [[nodiscard]] static QSize firstWindowLogoSize();
    // The supported languages in their order.
    [[nodiscard]] static const QStringList &supportedLanguages();
    [[nodiscard]] static const QHash<QString, LanguageClass> &languageToCountryCode();
    // Right to left for "ar", "fa", "he", "ps" and "ur" (canonical form).
    [[nodiscard]] static bool isRightToLeft(const QString &languageCode);
    // Applies the language's text direction to the whole application.
    static void applyLanguage(const QString &languageCode);
    // The loading overlay shows: the app-busy flag is set or a sign-in or sign-out runs. A
    // bindable read.
    [[nodiscard]] static bool isAppBusy();

    [[nodiscard]] VDNavigator *rootNavigator() const { return m_root; }
    [[nodiscard]] QWidget *loadingOverlay() const { return m_overlay; }

private:
    VDNavigator *m_root = nullptr;
    QWidget *m_overlay = nullptr;
};
