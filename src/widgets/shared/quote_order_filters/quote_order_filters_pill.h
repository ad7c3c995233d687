#pragma once

#include <QPushButton>

// A toggle pill of the matrix filters: selected, outlined and tinted in the accent with a check
// mark; otherwise a thin muted outline.
class QuoteOrderFiltersPill final : public QPushButton {
    Q_OBJECT
public:
    QuoteOrderFiltersPill(const QString &label, bool selected, QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }

private:
    QString m_label;
    bool m_selected = false;
};
