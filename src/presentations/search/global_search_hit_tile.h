#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

// One product hit of the app-wide search: an optional picture, the part code over the one-line
// description (every occurrence of the query marked, cut with an ellipsis), an optional cell of
// the area's own on the trailing side; tinted in the accent colour under the pointer, and picked
// by a click.
class GlobalSearchHitTile final : public QWidget {
    Q_OBJECT
public:
    GlobalSearchHitTile(const QString &code, const QString &description, const QString &query,
                        QWidget *parent = nullptr);

    // The picture before the texts; the tile takes ownership.
    void setLeading(QWidget *leading);
    // The area's cell after the texts; the tile takes ownership.
    void setTrailing(QWidget *trailing);
    void setOnPressed(std::function<void()> onPressed) { m_onPressed = std::move(onPressed); }
    // Picks the hit (what a click does).
    void press();

    [[nodiscard]] QLabel *codeLabel() const { return m_code; }
    [[nodiscard]] QLabel *descriptionLabel() const { return m_description; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString m_codeText;
    QString m_descriptionText;
    QString m_query;
    QLabel *m_code = nullptr;
    QLabel *m_description = nullptr;
    QHBoxLayout *m_row = nullptr;
    QWidget *m_leading = nullptr;
    QWidget *m_trailing = nullptr;
    bool m_hovered = false;
    bool m_pressed = false;
    std::function<void()> m_onPressed;
};
