#pragma once

#include <QObject>
#include <QString>

// The text of a field, shareable between the screen and the field: the screen reads and
// writes it, the field follows it. A field that is given none creates and owns its own.
class VDTextController final : public QObject {
    Q_OBJECT
public:
    explicit VDTextController(const QString &text = {}, QObject *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    // Replaces the text and puts the caret after its last character.
    void setText(const QString &text);
    void clear() { setText({}); }
    [[nodiscard]] int cursorPosition() const { return m_cursor; }
    void setCursorPosition(int position);

signals:
    void textChanged(const QString &text);
    void cursorPositionChanged(int position);

private:
    QString m_text;
    int m_cursor = 0;
};
