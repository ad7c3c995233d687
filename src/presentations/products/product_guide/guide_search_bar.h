#pragma once

#include <QFrame>

class QLineEdit;
class QLabel;
class QProgressBar;
class QToolButton;

// The guide viewer's floating search bar: close, the query field with the hit counter, the
// previous and next buttons, and a busy line while a search runs.
class GuideSearchBar final : public QFrame {
    Q_OBJECT
public:
    explicit GuideSearchBar(QLineEdit *field, QWidget *parent = nullptr);

    // "current + 1/count", or "0/0" without hits; the step buttons only with hits.
    void showHits(int current, int count);
    void setSearching(bool searching);

    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] QLabel *counter() const { return m_counter; }
    [[nodiscard]] QToolButton *closeButton() const { return m_close; }
    [[nodiscard]] QToolButton *previousButton() const { return m_previous; }
    [[nodiscard]] QToolButton *nextButton() const { return m_next; }

Q_SIGNALS:
    void closeRequested();
    void previousRequested();
    void nextRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_field;
    QLabel *m_counter;
    QToolButton *m_close;
    QToolButton *m_previous;
    QToolButton *m_next;
    QProgressBar *m_busy;
};
