#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;

struct ExpandableSideBarTileStyle {
    QColor accent;
    QColor text;
    QColor muted;
    QColor pageBackground;
    int openMs = 300;
    int closeMs = 200;
    int indent = 14;

    [[nodiscard]] static ExpandableSideBarTileStyle defaults();
};

// One row of a tree-shaped sidebar that folds its child rows in and out behind a guide line.
// A row that is current, or holds the current row below it, opens by itself; nothing closes a row
// but its arrow.
class ExpandableSideBarTile final : public QWidget {
    Q_OBJECT
public:
    ExpandableSideBarTile(QString title, std::function<void()> onTap, QWidget *parent = nullptr,
                          ExpandableSideBarTileStyle style = ExpandableSideBarTileStyle::defaults());

    void addChild(QWidget *child);
    void setTrailing(const QString &text);
    // The owner's rebuild when the current row changes.
    void setSelection(bool isSelected, bool hasSelectedChild);

    // The open share: 0 closed, 1 open.
    [[nodiscard]] qreal openShare() const { return m_share; }
    [[nodiscard]] bool isClosed() const { return m_share == 0.0; }
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] QToolButton *arrow() const { return m_arrow; }
    [[nodiscard]] QWidget *childrenArea() const { return m_childrenArea; }
    // Runs the press of the header (as a click on it does).
    void pressHeader();
    void pressArrow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open();
    void close();
    void applyShare(qreal share);
    void restyle();

    ExpandableSideBarTileStyle m_style;
    std::function<void()> m_onTap;
    bool m_isSelected = false;
    bool m_hasSelectedChild = false;
    qreal m_share = 0;
    bool m_opening = false;
    QWidget *m_header;
    QToolButton *m_arrow;
    QLabel *m_title;
    QLabel *m_trailing;
    QWidget *m_childrenArea;
    QVBoxLayout *m_children;
    QVariantAnimation *m_animation;
};
