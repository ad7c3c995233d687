#pragma once

#include <QWidget>

class VDPrimaryTextButton;

// "New Quote": starts an empty working quote (asking first while a reopened quote has unsaved
// changes).
class NewQuoteButton final : public QWidget {
    Q_OBJECT
public:
    explicit NewQuoteButton(QWidget *parent = nullptr);
    [[nodiscard]] VDPrimaryTextButton *button() const { return m_button; }

private:
    VDPrimaryTextButton *m_button = nullptr;
};
