#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class VDTertiaryTextButton;

// The tags or labels of a customer as wrapping chips, collapsed to one line's height when they
// overflow it, with a "Show More" / "Show Less" toggle. A label chip carries a dot of its colour.
// The viewer measures itself after its first frame and again after every change of the window's
// size; a new set of chips changes neither the overflow nor the expansion.
class CrmDetailsChipsViewer final : public QWidget {
    Q_OBJECT
public:
    struct Chip {
        QString text;
        std::optional<QColor> dot; // labels only
    };

    CrmDetailsChipsViewer(QList<Chip> chips, bool oddRow, QWidget *parent = nullptr);

    [[nodiscard]] bool hasOverflow() const { return m_overflow; }
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    // The toggle's action.
    void toggleExpanded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void expandToMeasure();
    void measure();
    void apply();

    QWidget *m_chips = nullptr;
    VDTertiaryTextButton *m_toggle = nullptr;
    QPointer<QWidget> m_window;
    bool m_overflow = false;
    bool m_expanded = true;
    bool m_measured = false;
};
