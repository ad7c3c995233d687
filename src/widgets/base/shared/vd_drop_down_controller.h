#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <optional>

// Opens and closes one pop-up menu from code; a screen keeps one per menu.
class VDDropDownController final : public QObject {
    Q_OBJECT
public:
    explicit VDDropDownController(QObject *parent = nullptr) : QObject(parent) {}

    // With `context` the menu opens under that component; with `details` (the global position
    // of a pointer-down) at the click; with neither under the menu's own fallback anchor.
    // Arguments not given are stored as none.
    void show(QWidget *context = nullptr, std::optional<QPoint> details = std::nullopt);
    void hide();
    void dispose();

    [[nodiscard]] QWidget *context() const { return m_context; }
    [[nodiscard]] std::optional<QPoint> details() const { return m_details; }
    [[nodiscard]] bool showSignal() const { return m_showSignal; }
    [[nodiscard]] bool hideSignal() const { return m_hideSignal; }

    // Set by a suggestion field's arrow keys; read and reset by the highlighted row.
    bool scrollToHighlighted = false;

signals:
    void showRequested();
    void hideRequested();

private:
    QPointer<QWidget> m_context;
    std::optional<QPoint> m_details;
    bool m_showSignal = false;
    bool m_hideSignal = false;
    bool m_disposed = false;
};
