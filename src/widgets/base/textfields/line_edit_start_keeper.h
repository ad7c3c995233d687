#pragma once

#include <QObject>

class QLineEdit;

// Keeps a one-line field that does not have the focus showing its text from the first letter:
// a name longer than the field is cut at its end, never at its start, and the whole name is the
// field's tooltip. While the field has the focus it scrolls as usual.
class LineEditStartKeeper final : public QObject {
    Q_OBJECT
public:
    // Owned by the field.
    static LineEditStartKeeper *attach(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LineEditStartKeeper(QLineEdit *field);
    void showStart();

    QLineEdit *m_field = nullptr;
};
