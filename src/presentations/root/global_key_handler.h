#pragma once

#include <QObject>

class QKeyEvent;

// The app-wide keys: Ctrl+Shift with a letter opens a section, Ctrl+F asks for the global
// search, Ctrl+comma for the settings, Alt with a digit opens a top-level product category.
// Installed on the application while the root page exists, so it sees every key before the
// focused view. While a modal dialog or editor is open over the page, every key goes to it.
class GlobalKeyHandler final : public QObject {
    Q_OBJECT
public:
    explicit GlobalKeyHandler(QObject *parent = nullptr);
    ~GlobalKeyHandler() override;

    // True when the key was acted on (it then goes no further).
    static bool onGlobalKeyPressed(const QKeyEvent &event);
    // Opens the top-level product category under the number (1 to 9) in the catalog; false when
    // the catalog tree is not loaded or has no category under it.
    static bool toProductsCategory(int number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
