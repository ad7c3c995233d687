#pragma once

#include <QColor>
#include <QObject>

class QLabel;
class QLineEdit;

// Keeps a one-line field that does not have the focus showing its text from the first letter:
// a name longer than the field is cut at its end with an ellipsis, never at its start, and the
// whole name is the field's tooltip. While the field has the focus it shows and scrolls its own
// text as usual, and a name put in by the program (not typed) shows from its first letter too.
class LineEditStartKeeper final : public QObject {
    Q_OBJECT
public:
    // Owned by the field.
    static LineEditStartKeeper *attach(QLineEdit *field);

    // The text shown over the field while it is cut and has no focus; empty otherwise.
    [[nodiscard]] QString shownCut() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LineEditStartKeeper(QLineEdit *field);
    void showStart();
    void showStartLater();
    // The field's own text colour, or clear while the cut text stands in for it.
    void setOwnTextShown(bool shown);

    QLineEdit *m_field = nullptr;
    QLabel *m_cut = nullptr;
    QColor m_textColor;
    bool m_hidingOwnText = false;
    bool m_settingPalette = false;
    // Since the last check: the text was replaced, and whether by the user's typing.
    bool m_textReplaced = false;
    bool m_typed = false;
};
